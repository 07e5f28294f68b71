/*
 * Computes filter coefficients from musical settings and runs the two-pole filter one sample at a
 * time. Tuning writes only coefficients and processing writes only the remembered samples, so a
 * filter can be retuned in mid-sound.
 */
#include "content/sound/Filters.hpp"

#include <algorithm>
#include <cmath>

#include "content/sound/Oscillators.hpp"

namespace wr::synth {

void OnePole::SetCutoff(float cutoffHz, float sampleRate) {
  coeff_ = 1.0f - std::exp(-kTwoPi * cutoffHz / sampleRate);
}

void Biquad::Set(Kind kind, float hz, float q, float sampleRate, float gainDb) {
  // The limits keep the angle between 0 and pi, where the sine is positive. With the floor on `q`,
  // that keeps `alpha` positive and finite.
  const float f = std::clamp(hz, 10.0f, sampleRate * 0.45f);
  const float w = kTwoPi * f / sampleRate;
  const float cw = std::cos(w);
  const float alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
  float b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
  switch (kind) {
    case Kind::Lowpass:
      b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = b0;
      a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
      break;
    case Kind::Highpass:
      b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = b0;
      a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
      break;
    case Kind::Bandpass:  // unity gain at the centre
      b0 = alpha; b1 = 0; b2 = -alpha;
      a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
      break;
    case Kind::Peak: {
      // Divided by 40 rather than 20 because `a` acts in both numerator and denominator, giving a
      // gain of `a` squared at the centre: 12 dB makes `a` about 2 and the gain about 4.
      const float a = std::pow(10.0f, gainDb / 40.0f);
      b0 = 1 + alpha * a; b1 = -2 * cw; b2 = 1 - alpha * a;
      a0 = 1 + alpha / a; a1 = -2 * cw; a2 = 1 - alpha / a;
      break;
    }
  }
  b0_ = b0 / a0; b1_ = b1 / a0; b2_ = b2 / a0; a1_ = a1 / a0; a2_ = a2 / a0;
}

float Biquad::Process(float x) {
  const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older sample is overwritten first; the other order would lose it.
  x2_ = x1_; x1_ = x;
  y2_ = y1_; y1_ = y;
  return y;
}

}  // namespace wr::synth
