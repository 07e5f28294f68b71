#pragma once
// Which career levels the game ships: a level exists once its data/levels/NN.json does.

namespace wr {

inline constexpr int kCareerLevelCount = 20;  // numbered 1 (the tutorial) to 20

// True when level `number` (1-based) has a level file; the menu locks the others.
bool HasLevelData(int number);

}  // namespace wr
