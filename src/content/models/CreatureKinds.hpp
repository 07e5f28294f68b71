#pragma once
// Every creature and animal kind the game knows, each made by its own builder.

#include <span>
#include <string_view>

#include "content/models/CreatureModel.hpp"

namespace wr {

struct CreatureKind {
  std::string_view name;      // the kind name levels and creature lists use
  CreatureModel (*make)();    // builds a fresh model
};

// In a fixed order: the player's creatures first, then the animals of the levels.
std::span<const CreatureKind> CreatureKinds();

// The builders, grouped by family in their own files.
CreatureModel MakeLion();
CreatureModel MakeLioness();
CreatureModel MakeCub();
CreatureModel MakeDragon();
CreatureModel MakeZebra();
CreatureModel MakeAntelope();
CreatureModel MakeDeer();
CreatureModel MakeBuffalo();
CreatureModel MakeGoat();
CreatureModel MakeSheep();
CreatureModel MakeHyena();
CreatureModel MakeWolf();
CreatureModel MakeWarthog();
CreatureModel MakeRabbit();
CreatureModel MakeChicken();

}  // namespace wr
