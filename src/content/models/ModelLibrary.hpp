#pragma once
// Every creature and prop model by kind name, built once on first use and shared read-only.
// The first call builds them all (a few milliseconds); it is safe from any thread, so a
// background load step may warm the library up while the main thread reads it later.

#include <span>
#include <string>
#include <string_view>

#include "content/models/CreatureModel.hpp"
#include "content/models/PropModels.hpp"

namespace wr {

class ModelLibrary {
 public:
  // The model of a kind ("lion", "zebra", ...), or null for a name the library does not know.
  static const CreatureModel* Creature(std::string_view kind);
  // The prop of a kind ("tree_acacia", "rock", "coin", ...), or null.
  static const PropModel* Prop(std::string_view kind);

  // A fresh model of a kind, read from its plan file now (the library's own are built once).
  static CreatureModel BuildCreature(std::string_view kind);

  // Kind names in a fixed order: creatures the player plays first, then the animals.
  static std::span<const std::string> CreatureNames();
  static std::span<const std::string> PropNames();

  // "unknown creature model 'lino' (known: lion, lioness, ...)": what a data loader reports.
  static std::string UnknownCreatureMessage(std::string_view kind);
  static std::string UnknownPropMessage(std::string_view kind);
};

}  // namespace wr
