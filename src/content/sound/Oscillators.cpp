/*
 * Supplies repeatable noise from a 32-bit xorshift state, which every draw advances, plus
 * semitone-to-frequency conversion.
 */
#include "content/sound/Oscillators.hpp"

#include <algorithm>
#include <cmath>

namespace wr::synth {

Noise::Noise(std::uint32_t seed) {
  // Spread nearby seeds apart so seeds 1, 2, 3 give unrelated streams.
  std::uint32_t z = seed + 0x9E3779B9u;
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  z ^= z >> 16;
  // Xorshift maps zero to zero forever, so that state must be replaced.
  state_ = z != 0 ? z : 0x6D2B79F5u;
}

std::uint32_t Noise::NextU32() {
  std::uint32_t x = state_;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  state_ = x;
  return x;
}

// Keeping 24 bits lets a float hold the value exactly, so the result never rounds up to 1.
float Noise::Uniform() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }
float Noise::Bipolar() { return Uniform() * 2.0f - 1.0f; }
float Noise::Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
// Both ends are included; `hi` must not be below `lo`.
int Noise::Int(int lo, int hi) {
  const auto span = static_cast<std::uint32_t>(hi - lo + 1);
  return lo + static_cast<int>(NextU32() % span);
}

float NoteHz(float semitonesFromA4) { return 440.0f * std::exp2(semitonesFromA4 / 12.0f); }

}  // namespace wr::synth
