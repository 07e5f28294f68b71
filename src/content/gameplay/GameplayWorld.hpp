#pragma once
// Builds the open world of the gameplay scene from its data: the terrain, the river and water
// holes (water the player can drink from and the animals keep out of), trees and rocks with
// their trunks and bodies solid, grass, the cave mouth, the bridge and the sun.

#include <memory>

#include "content/gameplay/WorldData.hpp"

namespace wr {

class GameObject;

// Layers the world puts things on.
inline constexpr int kWalkableLayer = 8;  // the terrain: what creatures follow
inline constexpr int kTreeLayer = 9;      // trees and rocks

// Makes the world's objects; `heights` is MakeWorldHeights(world), shared with later steps.
void BuildGameplayWorld(const WorldData& world, const std::shared_ptr<const HeightField>& heights);

}  // namespace wr
