#pragma once
// The voice of the animals: a buzzing throat source (pitch with vibrato, jitter and growl) mixed
// with breath, shaped by three formant resonances that can move over the call. A cry is written as
// a handful of curves over time, which is how a bleat, a bark or a roar differ.

#include <array>
#include <cstdint>

#include "content/sound/Envelopes.hpp"
#include "content/sound/Signal.hpp"

namespace wr::synth {

struct VocalShape {
  float seconds = 1.0f;                    // length of the call
  Curve pitchHz{200.0f};                   // fundamental over time, Hz
  Curve loudness{{0.0f, 0.0f}, {0.05f, 1.0f}, {0.8f, 1.0f}, {1.0f, 0.0f}};  // 0..1 over time (seconds)
  Curve breath{0.1f};                      // share of noise in the source, 0..1
  Curve growl{0.0f};                       // 0..1: rough, half-pitch flutter of a throat under strain
  std::array<Curve, 3> formantHz{Curve(700.0f), Curve(1200.0f), Curve(2600.0f)};  // resonances, Hz
  std::array<float, 3> formantGain{1.0f, 0.6f, 0.3f};   // level of each resonance
  std::array<float, 3> formantQ{5.0f, 7.0f, 9.0f};      // sharpness of each resonance
  float vibratoHz = 5.0f;                  // slow pitch wave, Hz
  float vibratoSemitones = 0.0f;           // its depth
  float quaverHz = 0.0f;                   // the tremble of a bleat, Hz
  float quaverDepth = 0.0f;                // 0..1, on loudness (and a little on pitch)
  float jitter = 0.01f;                    // random pitch wander, share of the pitch
  float brightness = 3500.0f;              // source tilt: low-pass cutoff of the buzz, Hz
  std::uint32_t seed = 1;                  // noise of this call
};

Mono RenderVocal(int rate, const VocalShape& shape);

}  // namespace wr::synth
