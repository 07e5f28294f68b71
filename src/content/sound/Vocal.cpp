/*
 * Builds a voice as source and filter: a saw buzz blended with noise drives three parallel
 * band-pass formants, whose weighted sum is shaped by loudness and tremble. Curves are sampled
 * once per control block, while oscillators and filters advance every sample. One seeded noise
 * stream serves drift, growl and breath, so changing the order of its draws changes the sound.
 */
#include "content/sound/Vocal.hpp"

#include <cmath>

#include "content/sound/Filters.hpp"
#include "content/sound/Oscillators.hpp"

namespace wr::synth {

namespace {

// Curve values are held for a whole block, about 0.73 ms at 44100 Hz.
constexpr std::size_t kControlBlock = 32;  // samples between re-tunings of the formants

}  // namespace

Mono RenderVocal(int rate, const VocalShape& v) {
  Mono m(rate, v.seconds);
  const auto r = static_cast<float>(rate);
  Noise noise(v.seed);
  Oscillator throat(r), sub(r), vib(r), quaver(r);
  OnePole tilt(v.brightness, r);
  OnePole wander(12.0f, r);
  std::array<Biquad, 3> formants;
  float pitch = v.pitchHz.At(0.0f);
  float level = 0.0f, breath = 0.0f, growl = 0.0f;
  for (std::size_t i = 0; i < m.size(); ++i) {
    const float t = m.Time(i);
    if (i % kControlBlock == 0) {
      pitch = v.pitchHz.At(t);
      level = v.loudness.At(t);
      breath = v.breath.At(t);
      growl = v.growl.At(t);
      for (std::size_t k = 0; k < formants.size(); ++k)
        formants[k].Set(Biquad::Kind::Bandpass, v.formantHz[k].At(t), v.formantQ[k], r);
    }
    const float q = v.quaverDepth > 0.0f ? quaver.Next(Wave::Sine, v.quaverHz) : 0.0f;
    const float drift = 1.0f + v.jitter * 8.0f * wander.Lowpass(noise.Bipolar());
    // Working in octaves makes the swing musically even: a depth of 12 semitones would span half
    // to double the pitch.
    const float vibrato = std::exp2(v.vibratoSemitones / 12.0f * vib.Next(Wave::Sine, v.vibratoHz));
    const float hz = pitch * drift * vibrato * (1.0f + 0.02f * v.quaverDepth * q);
    // Growl: the buzz is beaten at half its pitch and roughened by noise, as a strained throat does.
    const float flutter = 1.0f - growl * (0.5f + 0.5f * sub.Next(Wave::Sine, hz * 0.5f)) * (0.6f + 0.4f * noise.Uniform());
    const float buzz = tilt.Lowpass(throat.Next(Wave::Saw, hz)) * flutter;
    const float source = buzz * (1.0f - breath) + noise.Bipolar() * breath * 0.7f;
    float out = 0.0f;
    for (std::size_t k = 0; k < formants.size(); ++k) out += v.formantGain[k] * formants[k].Process(source);
    // Shares q with the pitch wobble above, so both move together; a depth of 0.4 swings the level
    // between 1 and 0.6.
    const float tremble = 1.0f - v.quaverDepth * 0.5f * (1.0f + q);
    m.data[i] = out * level * tremble;
  }
  FadeEdges(m, 0.002f, 0.01f);
  return m;
}

}  // namespace wr::synth
