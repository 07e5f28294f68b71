#pragma once
// The one generator behind all game randomness (seeded by --seed). Bit-for-bit the same on
// every platform and standard library: xoshiro256** seeded through splitmix64, with our own
// range reductions (never std::uniform_*_distribution, whose output differs between
// libraries). Unseeded runs use kDefaultSeed, so they repeat too. Main thread only; the state
// is the live engine's, and each engine starts from kDefaultSeed.

#include <array>
#include <cstdint>

namespace wr {

class Random {
 public:
  static constexpr std::uint64_t kDefaultSeed = 1;
  using State = std::array<std::uint64_t, 4>;

  static void Seed(std::uint64_t seed);

  // Uniform integer in [minInclusive, maxExclusive); minInclusive when maxExclusive <= min.
  // Unbiased (rejection sampling).
  static int Range(int minInclusive, int maxExclusive);
  // min + (max - min) * value(): a float in [min, max], both ends reachable. Reversed bounds
  // give a value between them as well.
  static float Range(float minInclusive, float maxInclusive);
  // Uniform float in [0, 1], both ends included: k / (2^24 - 1) for a uniform 24-bit k.
  static float value();

  // The raw 64-bit output, for callers that build their own draws.
  static std::uint64_t NextUInt64();

  // Save and restore the generator (console snapshots, tests).
  static State GetState();
  static void SetState(const State& state);

 private:
  static State& S();
};

}  // namespace wr
