#pragma once
// Sound sources of the synthesiser: a noise generator with its own seed (so every render is the
// same, whatever else the game does with randomness), a fast sine, and phase-driven oscillators
// whose saw and square are band-limited so high notes do not alias into whistles.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace wr::synth {

constexpr float kTwoPi = 6.28318530717958647692f;

// Small fast generator (xorshift32 with a mixed seed). Never 0-stuck: a zero seed is remapped.
class Noise {
 public:
  explicit Noise(std::uint32_t seed = 1);
  std::uint32_t NextU32();
  float Uniform();                   // 0..1
  float Bipolar();                   // -1..1, white noise
  float Range(float lo, float hi);   // lo..hi
  int Int(int lo, int hi);           // lo..hi inclusive

 private:
  std::uint32_t state_;  // generator state, never 0
};

// sin(2π·phase) for any phase of moderate size, in cycles; error below 1e-5 and branch-free, far
// cheaper than std::sin, and the same on every machine since it needs no maths library.
inline float SinCycles(float phase) {
  // Nearest whole cycle removed: p in -0.5..0.5. Then fold |p| into the first quarter wave.
  const float whole = static_cast<float>(static_cast<long long>(phase + (phase >= 0.0f ? 0.5f : -0.5f)));
  const float p = phase - whole;
  const float a = std::fabs(p);
  const float x = kTwoPi * std::min(a, 0.5f - a);
  const float x2 = x * x;
  const float y = x * (1.0f + x2 * (-1.0f / 6 + x2 * (1.0f / 120 + x2 * (-1.0f / 5040 + x2 * (1.0f / 362880)))));
  return std::copysign(y, p);
}

// Frequency of a note given as semitones from A4 (440 Hz); 0 = A4, 3 = C5, -21 = C3.
float NoteHz(float semitonesFromA4);

enum class Wave { Sine, Triangle, Saw, Square };

// A phase accumulator. `Next` advances by one sample at the given frequency.
class Oscillator {
 public:
  explicit Oscillator(float sampleRate, float phase = 0.0f) : rate_(sampleRate), phase_(phase) {}
  inline float Next(Wave wave, float hz);
  float phase() const { return phase_; }  // cycles, 0..1

 private:
  float rate_;   // Hz, samples per second
  float phase_;  // cycles, 0..1
};

// Two-operator FM: a sine carrier whose phase is pushed by a sine modulator at ratio × carrier.
class FmVoice {
 public:
  FmVoice(float sampleRate, float ratio) : carrier_(sampleRate), modulator_(sampleRate), ratio_(ratio) {}
  inline float Next(float hz, float index);  // index: modulation depth in radians

 private:
  Oscillator carrier_;
  Oscillator modulator_;
  float ratio_;  // modulator frequency ÷ carrier frequency
};

// Softens the jump of a saw or square at its wrap so it does not alias (polynomial band-limited step).
inline float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// Inline: these run once per sample per voice, the innermost loop of every render.
float Oscillator::Next(Wave wave, float hz) {
  const float dt = std::min(hz / rate_, 0.49f);
  const float p = phase_;
  float out = 0.0f;
  switch (wave) {
    case Wave::Sine: out = SinCycles(p); break;
    case Wave::Triangle: out = 4.0f * std::fabs(p - 0.5f) - 1.0f; break;
    case Wave::Saw: out = 2.0f * p - 1.0f - PolyBlep(p, dt); break;
    case Wave::Square: {
      float q = p + 0.5f;
      if (q >= 1.0f) q -= 1.0f;
      out = (p < 0.5f ? 1.0f : -1.0f) + PolyBlep(p, dt) - PolyBlep(q, dt);
      break;
    }
  }
  phase_ += dt;
  if (phase_ >= 1.0f) phase_ -= 1.0f;
  return out;
}

float FmVoice::Next(float hz, float index) {
  const float mod = modulator_.Next(Wave::Sine, hz * ratio_) * index;
  // The carrier's own phase keeps running; the modulator only offsets where it is read.
  const float base = carrier_.phase();
  carrier_.Next(Wave::Sine, hz);
  return SinCycles(base + mod * (1.0f / kTwoPi));
}

}  // namespace wr::synth
