#pragma once
// Filters that colour the sources: a one-pole for gentle tilts and smoothing, and a biquad for
// resonant shapes (formants of a voice, the body of a drum, the band of a whoosh).

namespace wr::synth {

// First-order low-pass; the high-pass output is what the low-pass takes away.
class OnePole {
 public:
  OnePole() = default;
  OnePole(float cutoffHz, float sampleRate) { SetCutoff(cutoffHz, sampleRate); }
  void SetCutoff(float cutoffHz, float sampleRate);
  float Lowpass(float x) { state_ += coeff_ * (x - state_); return state_; }
  float Highpass(float x) { return x - Lowpass(x); }

 private:
  float coeff_ = 1.0f;  // share of the gap to the input closed per sample, 0..1
  float state_ = 0.0f;  // last low-pass output
};

// Second-order section, direct form I. Coefficients follow the usual analogue-prototype recipes.
class Biquad {
 public:
  enum class Kind { Lowpass, Highpass, Bandpass, Peak };

  Biquad() = default;
  Biquad(Kind kind, float hz, float q, float sampleRate, float gainDb = 0.0f) { Set(kind, hz, q, sampleRate, gainDb); }
  // Re-tunes without clearing the state, so a sweeping filter stays smooth.
  void Set(Kind kind, float hz, float q, float sampleRate, float gainDb = 0.0f);
  float Process(float x);

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;  // normalised coefficients (a0 = 1)
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;           // last two inputs and outputs
};

}  // namespace wr::synth
