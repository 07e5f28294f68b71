#pragma once
// Every creature and animal kind the game knows, in a fixed order: the player's creatures
// first, then the animals of the levels. Each kind's shape is data/models/<kind>.json.

#include <span>
#include <string_view>

namespace wr {

std::span<const std::string_view> CreatureKinds();

}  // namespace wr
