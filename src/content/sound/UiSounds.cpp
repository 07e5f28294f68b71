// Interface sounds: clicks, chimes and the fanfare. Bright, short and never harsh, since they
// repeat all through the menus.

#include <cmath>

#include "content/sound/Envelopes.hpp"
#include "content/sound/Filters.hpp"
#include "content/sound/Instruments.hpp"
#include "content/sound/Oscillators.hpp"
#include "content/sound/Recipes.hpp"
#include "content/sound/Reverb.hpp"

namespace wr::synth {

namespace {

using BQ = Biquad::Kind;
constexpr int kRate = kEffectRate;

// One key of a typewriter: the type bar's crack, the metal ring of the slug and the key's thock.
Mono TypeKey(std::uint32_t seed, bool spaceBar) {
  Mono m(kRate, 0.09f);
  Noise n(seed);
  Biquad crack(BQ::Bandpass, n.Range(3200.0f, 4800.0f), 1.4f, kRate);
  Oscillator ring1(kRate), ring2(kRate), thock(kRate);
  const float ringHz = n.Range(2100.0f, 2600.0f);
  const float bodyHz = spaceBar ? 120.0f : n.Range(170.0f, 230.0f);
  const float crackGain = spaceBar ? 0.4f : 1.0f;
  for (std::size_t i = 0; i < m.size(); ++i) {
    const float t = m.Time(i);
    const float c = crackGain * Percussive(t, 0.0003f, 0.004f) * crack.Process(n.Bipolar());
    const float ring = Percussive(t, 0.0005f, 0.012f) * (0.12f * ring1.Next(Wave::Sine, ringHz) + 0.07f * ring2.Next(Wave::Sine, ringHz * 1.47f));
    const float body = Percussive(t - 0.006f, 0.001f, spaceBar ? 0.02f : 0.01f) * 0.5f * thock.Next(Wave::Sine, bodyHz);
    m.data[i] = c + ring + body;
  }
  return m;
}

// A tiny high bell blip for sparkle tails.
Mono Sparkle(float hz) { return Bell(kRate, hz, 0.14f, 0.3f); }

}  // namespace

ClipPtr MakeButtonClick() {
  Mono m(kRate, 0.07f);
  Noise n(11);
  Biquad snap(BQ::Bandpass, 3000.0f, 1.2f, kRate);
  Oscillator tock(kRate);
  OnePole soften(7000.0f, kRate);
  for (std::size_t i = 0; i < m.size(); ++i) {
    const float t = m.Time(i);
    const float s = 0.5f * Percussive(t, 0.0002f, 0.0018f) * snap.Process(n.Bipolar());
    const float k = Percussive(t, 0.0008f, 0.011f) * tock.Next(Wave::Sine, Glide(t, 1500.0f, 750.0f, 0.02f));
    m.data[i] = soften.Lowpass(s + 0.8f * k);
  }
  FadeEdges(m, 0.0f, 0.01f);
  return ToClip("ButtonClick", std::move(m));
}

ClipPtr MakeCoinPickup() {
  Mono m(kRate, 0.75f);
  const float b5 = NoteHz(14.0f), e6 = NoteHz(19.0f);
  m.Add(Bell(kRate, b5, 0.25f, 0.7f), 0.0f, 0.7f);
  m.Add(Marimba(kRate, b5, 0.1f), 0.0f, 0.3f);
  m.Add(Bell(kRate, e6, 0.6f, 0.8f), 0.075f, 0.9f);
  m.Add(Marimba(kRate, e6, 0.2f), 0.075f, 0.3f);
  // The sparkle: high blips from the same key, scattered and fading.
  Noise n(23);
  constexpr float kSparkleSteps[] = {26.0f, 31.0f, 33.0f, 35.0f, 38.0f, 43.0f};
  for (int k = 0; k < 9; ++k) {
    const float at = 0.11f + 0.045f * static_cast<float>(k) + n.Range(0.0f, 0.02f);
    const float hz = NoteHz(kSparkleSteps[n.Int(0, 5)]);
    m.Add(Sparkle(hz), at, 0.22f * std::exp(-0.28f * static_cast<float>(k)));
  }
  AddEcho(m, 0.09f, 0.3f, 0.4f, 0.25f);
  FadeEdges(m, 0.0f, 0.05f);
  return ToClip("CoinPickUP", std::move(m));
}

ClipPtr MakeCheckPoint() {
  Mono m(kRate, 1.3f);
  constexpr float kSteps[] = {3.0f, 7.0f, 10.0f, 15.0f, 19.0f};  // C5 E5 G5 C6 E6
  for (int k = 0; k < 5; ++k) {
    const float hz = NoteHz(kSteps[k]);
    const float at = 0.07f * static_cast<float>(k);
    const float last = k == 4 ? 1.0f : 0.0f;
    m.Add(Marimba(kRate, hz, 0.35f + 0.5f * last), at, 0.55f);
    m.Add(Bell(kRate, hz, 0.4f + 0.5f * last, 0.5f), at, 0.35f + 0.2f * last);
  }
  // A soft held chord under the top note so it lands rather than just stops.
  for (float step : {3.0f, 7.0f, 10.0f}) m.Add(Bell(kRate, NoteHz(step + 12.0f), 0.8f, 0.2f), 0.28f, 0.12f);
  AddRoom(m, {0.5f, 0.78f, 0.45f, 0.3f});
  FadeEdges(m, 0.0f, 0.15f);
  return ToClip("CheckPoint", std::move(m));
}

ClipPtr MakeWinLevel() {
  Stereo s(kRate, 3.2f);
  struct Note { float at, len, step; };
  // Triplet pick-up, a held top, a turn, and the final chord.
  constexpr Note kLead[] = {{0.00f, 0.09f, -2.0f}, {0.11f, 0.09f, 3.0f}, {0.22f, 0.09f, 7.0f},
                            {0.33f, 0.40f, 10.0f}, {0.78f, 0.12f, 7.0f}, {0.92f, 0.12f, 10.0f},
                            {1.06f, 1.20f, 15.0f}};
  constexpr Note kHarmony[] = {{0.33f, 0.40f, 7.0f}, {0.78f, 0.12f, 3.0f}, {0.92f, 0.12f, 7.0f},
                               {1.06f, 1.20f, 10.0f}, {1.06f, 1.20f, 7.0f}, {1.06f, 1.20f, 3.0f}};
  for (const Note& n : kLead) s.Add(Brass(kRate, NoteHz(n.step), n.len), n.at, 0.5f, -0.15f);
  for (const Note& n : kHarmony) s.Add(Brass(kRate, NoteHz(n.step - 12.0f), n.len), n.at, 0.28f, 0.3f);
  s.Add(Bass(kRate, NoteHz(-21.0f), 0.4f), 0.33f, 0.6f);
  s.Add(Bass(kRate, NoteHz(-21.0f), 1.2f), 1.06f, 0.7f);
  s.Add(DrumBass(kRate, 3), 0.33f, 0.7f);
  s.Add(DrumBass(kRate, 4), 1.06f, 0.8f);
  for (int k = 0; k < 8; ++k) s.Add(DrumTone(kRate, 210.0f, 40u + static_cast<unsigned>(k)), 0.78f + 0.035f * static_cast<float>(k), 0.15f + 0.03f * static_cast<float>(k), 0.4f);
  // Sparkle over the last chord.
  for (int k = 0; k < 6; ++k) s.Add(Sparkle(NoteHz(27.0f + 4.0f * static_cast<float>(k % 3))), 1.1f + 0.12f * static_cast<float>(k), 0.12f, k % 2 ? 0.6f : -0.6f);
  AddRoom(s, {0.85f, 0.84f, 0.35f, 0.35f});
  FadeEdges(s.left, 0.0f, 0.3f);
  FadeEdges(s.right, 0.0f, 0.3f);
  return ToClip("WinLevel", std::move(s));
}

ClipPtr MakeStarChime() {
  Mono m(kRate, 0.9f);
  // The star lands on a bell, a fifth above answers it, and a few glints trail off.
  m.Add(Bell(kRate, NoteHz(15.0f), 0.8f, 0.6f), 0.0f, 0.7f);    // C6
  m.Add(Marimba(kRate, NoteHz(15.0f), 0.15f), 0.0f, 0.25f);
  m.Add(Bell(kRate, NoteHz(22.0f), 0.6f, 0.5f), 0.06f, 0.45f);  // G6
  constexpr float kGlints[] = {34.0f, 31.0f, 39.0f, 36.0f};
  for (int k = 0; k < 4; ++k)
    m.Add(Sparkle(NoteHz(kGlints[k])), 0.12f + 0.07f * static_cast<float>(k), 0.2f * std::exp(-0.35f * static_cast<float>(k)));
  AddEcho(m, 0.11f, 0.25f, 0.5f, 0.2f);
  FadeEdges(m, 0.0f, 0.08f);
  return ToClip("StarChime", std::move(m));
}

ClipPtr MakeTypeSound() {
  constexpr float kLoop = 2.4f;
  Mono m(kRate, kLoop + 0.2f);
  Noise n(31);
  float at = 0.0f;
  int key = 0;
  while (at < kLoop - 0.03f) {
    const bool space = key % 7 == 6;
    m.Add(TypeKey(100u + static_cast<unsigned>(key), space), at, n.Range(0.7f, 1.0f));
    at += n.Range(0.07f, 0.15f);
    ++key;
  }
  FoldLoop(m, static_cast<std::size_t>(kLoop * kRate));
  return ToClip("TypeSound", std::move(m));
}

}  // namespace wr::synth
