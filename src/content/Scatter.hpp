#pragma once
// A small generator of its own for placing scenery and painting pictures, so that content
// never draws on the game's one random generator (which keeps runs repeatable).

#include <cstdint>

namespace wr {

struct Scatter {
  std::uint32_t state;  // the seed, then the generator's state

  float Next() {  // 0 <= x < 1
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

}  // namespace wr
