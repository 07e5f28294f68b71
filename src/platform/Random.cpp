#include "platform/Random.hpp"

// Bit-exact floats on every platform: no fused multiply-add (aarch64 and FMA-capable x86
// builds would otherwise fuse span * t + min and round differently).
#if defined(__clang__)
#pragma clang fp contract(off)
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

#include "platform/Engine.hpp"

namespace wr {

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

Random::State Seeded(std::uint64_t seed) {
  Random::State s{};
  std::uint64_t x = seed;
  for (auto& word : s) word = SplitMix64(x);
  // splitmix64 never yields four zero words, but keep the all-zero state impossible anyway.
  if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
  return s;
}

}  // namespace

namespace {
// The generator of one engine's run: every engine starts from the default seed.
struct Generator {
  Random::State state = Seeded(Random::kDefaultSeed);  // xoshiro256** words
};
}  // namespace

Random::State& Random::S() { return Engine::Get().Service<Generator>().state; }

void Random::Seed(std::uint64_t seed) { S() = Seeded(seed); }

std::uint64_t Random::NextUInt64() {
  State& s = S();
  const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
  const std::uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Reject the lowest (2^64 mod span) outputs so that every residue is equally likely.
  const std::uint64_t threshold = (0 - span) % span;
  std::uint64_t r;
  do {
    r = NextUInt64();
  } while (r < threshold);
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                          static_cast<std::int64_t>(r % span));
}

float Random::value() {
  const std::uint32_t k = static_cast<std::uint32_t>(NextUInt64() >> 40);  // 24 bits
  // Exact in float: k and 2^24 - 1 are both representable; one correctly rounded division.
  return static_cast<float>(k) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
  const float t = value();
  const float span = maxInclusive - minInclusive;
  const float offset = span * t;
  float result = minInclusive + offset;
  // Rounding may step just past the upper end; keep the promise of [min, max].
  if (minInclusive <= maxInclusive) {
    if (result > maxInclusive) result = maxInclusive;
  } else if (result < maxInclusive) {
    result = maxInclusive;
  }
  return result;
}

Random::State Random::GetState() { return S(); }

void Random::SetState(const State& state) {
  S() = state;
  if ((state[0] | state[1] | state[2] | state[3]) == 0) S()[0] = 1;
}

}  // namespace wr
