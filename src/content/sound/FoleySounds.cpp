// Sounds of bodies and the world: paws on earth and grass, jaws, wings, water, claws, fire, blows,
// wind and fireworks. Mostly shaped noise; the low thumps give them weight.

#include <algorithm>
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

// A falling sine thump: the weight of a paw, a body, a jaw.
Mono Thump(float seconds, float fromHz, float toHz, float tau, std::uint32_t seed, float softHz) {
  Mono m(kRate, seconds);
  Noise n(seed);
  Oscillator o(kRate);
  Biquad pad(BQ::Lowpass, softHz, 0.7f, kRate);
  for (std::size_t i = 0; i < m.size(); ++i) {
    const float t = m.Time(i);
    const float tone = Percussive(t, 0.003f, tau) * o.Next(Wave::Sine, Glide(t, fromHz, toHz, tau));
    const float soft = Percussive(t, 0.002f, tau * 0.6f) * pad.Process(n.Bipolar());
    m.data[i] = tone + 0.8f * soft;
  }
  return m;
}

// A tiny crack of band-passed noise: one grain of grit, crunch or crackle.
Mono Grain(float hz, float q, float tau, std::uint32_t seed) {
  Mono m(kRate, tau * 7.0f);
  Noise n(seed);
  Biquad bp(BQ::Bandpass, hz, q, kRate);
  for (std::size_t i = 0; i < m.size(); ++i) m.data[i] = Percussive(m.Time(i), 0.0002f, tau) * bp.Process(n.Bipolar());
  return m;
}

// Scatters `count` grains over `seconds` from `at`, thinning out towards the end.
void Scatter(Mono& m, float at, float seconds, int count, float lowHz, float highHz, float gain, std::uint32_t seed) {
  Noise n(seed);
  for (int k = 0; k < count; ++k) {
    const float x = n.Uniform();
    const float when = at + seconds * x * x;
    const float g = gain * (1.0f - 0.7f * x) * n.Range(0.4f, 1.0f);
    m.Add(Grain(n.Range(lowHz, highHz), 1.5f, n.Range(0.0008f, 0.003f), seed * 977u + static_cast<unsigned>(k)), when, g);
  }
}

// Noise through a band-pass whose centre follows `centreHz`, with loudness `level` (both over time).
Mono Whoosh(float seconds, const Curve& centreHz, const Curve& level, float q, std::uint32_t seed) {
  Mono m(kRate, seconds);
  Noise n(seed);
  Biquad bp;
  for (std::size_t i = 0; i < m.size(); ++i) {
    const float t = m.Time(i);
    if (i % 32 == 0) bp.Set(BQ::Bandpass, centreHz.At(t), q, kRate);
    m.data[i] = level.At(t) * bp.Process(n.Bipolar());
  }
  return m;
}

// A lap of a tongue at water: a rising "plip" and a little splash.
Mono Lap(std::uint32_t seed) {
  Mono m(kRate, 0.2f);
  Noise n(seed);
  Oscillator drop(kRate), bubble(kRate);
  Biquad splash(BQ::Bandpass, n.Range(1600.0f, 2600.0f), 1.0f, kRate);
  const float base = n.Range(450.0f, 600.0f);
  for (std::size_t i = 0; i < m.size(); ++i) {
    const float t = m.Time(i);
    const float plip = Percussive(t, 0.001f, 0.018f) * drop.Next(Wave::Sine, Glide(t, base, base * 2.6f, 0.03f));
    const float bub = Percussive(t - 0.05f, 0.001f, 0.012f) * bubble.Next(Wave::Sine, Glide(t - 0.05f, 900.0f, 1700.0f, 0.02f));
    const float spl = Percussive(t, 0.002f, 0.025f) * splash.Process(n.Bipolar());
    m.data[i] = 0.8f * plip + 0.35f * bub + 0.45f * spl;
  }
  return m;
}

// One burst of a firework: launch whistle, boom and crackle, placed in stereo.
void AddFirework(Stereo& s, float boomAt, float pan, std::uint32_t seed) {
  Noise n(seed);
  const float rise = 0.55f;
  s.Add(Whoosh(rise, Curve{{0.0f, 900.0f}, {rise, 2600.0f}}, Curve{{0.0f, 0.0f}, {0.4f, 0.12f}, {rise, 0.0f}}, 6.0f, seed + 1), boomAt - rise, 1.0f, pan * 0.5f);
  s.Add(Thump(0.9f, 70.0f, 38.0f, 0.22f, seed + 2, 260.0f), boomAt, 0.9f, pan);
  const int pops = n.Int(45, 70);
  for (int k = 0; k < pops; ++k) {
    const float x = n.Uniform();
    const float when = boomAt + 0.08f + 1.3f * x * x;
    s.Add(Grain(n.Range(2000.0f, 6000.0f), 2.0f, n.Range(0.0006f, 0.0018f), seed * 31u + static_cast<unsigned>(k)), when,
          0.55f * (1.0f - 0.6f * x), std::clamp(pan + n.Range(-0.5f, 0.5f), -1.0f, 1.0f));
  }
}

}  // namespace

ClipPtr MakeFootSteps() {
  Mono m(kRate, 0.3f);
  m.Add(Thump(0.25f, 120.0f, 55.0f, 0.04f, 5, 500.0f), 0.0f, 1.0f);
  m.Add(Thump(0.2f, 140.0f, 70.0f, 0.025f, 6, 700.0f), 0.035f, 0.45f);  // toes meet the ground a moment later
  Scatter(m, 0.005f, 0.06f, 6, 1500.0f, 3500.0f, 0.08f, 7);
  FadeEdges(m, 0.001f, 0.05f);
  return ToClip("FootSteps", std::move(m));
}

ClipPtr MakeGrassFoot() {
  Mono m(kRate, 0.42f);
  Mono rustle = Whoosh(0.38f, Curve{{0.0f, 3500.0f}, {0.38f, 5200.0f}}, Curve{{0.0f, 0.0f}, {0.03f, 0.35f}, {0.12f, 0.2f}, {0.38f, 0.0f}}, 0.9f, 12);
  m.Add(rustle, 0.0f, 1.0f);
  Scatter(m, 0.0f, 0.3f, 40, 2500.0f, 7000.0f, 0.35f, 13);  // blades snapping and brushing
  m.Add(Thump(0.25f, 110.0f, 55.0f, 0.035f, 14, 450.0f), 0.01f, 0.55f);
  FadeEdges(m, 0.001f, 0.05f);
  return ToClip("GrassFoot", std::move(m));
}

ClipPtr MakeEating() {
  Mono m(kRate, 1.4f);
  constexpr float kChews[] = {0.0f, 0.42f, 0.86f};
  for (int k = 0; k < 3; ++k) {
    const float at = kChews[k];
    const auto seed = 50u + 10u * static_cast<unsigned>(k);
    Scatter(m, at, 0.16f, 55, 1200.0f, 4200.0f, 0.7f, seed);  // crunch
    m.Add(Whoosh(0.22f, Curve(520.0f), Curve{{0.0f, 0.0f}, {0.05f, 0.6f}, {0.22f, 0.0f}}, 1.4f, seed + 1), at + 0.02f, 0.8f);  // squelch
    m.Add(Thump(0.15f, 95.0f, 70.0f, 0.03f, seed + 2, 400.0f), at, 0.6f);  // jaw
  }
  // The first bite tears.
  m.Add(Whoosh(0.25f, Curve{{0.0f, 800.0f}, {0.25f, 1700.0f}}, Curve{{0.0f, 0.0f}, {0.04f, 0.4f}, {0.25f, 0.0f}}, 2.0f, 99), 0.1f, 0.6f);
  FadeEdges(m, 0.002f, 0.05f);
  return ToClip("Eating", std::move(m));
}

ClipPtr MakeWingBeat() {
  Mono m(kRate, 0.5f);
  Mono air = Whoosh(0.45f, Curve{{0.0f, 300.0f}, {0.15f, 1100.0f}, {0.45f, 380.0f}}, Curve{{0.0f, 0.0f}, {0.14f, 1.0f}, {0.45f, 0.0f}}, 0.8f, 71);
  // Feathers flutter the air a little as the wing turns.
  Oscillator flutter(kRate);
  for (float& s : air.data) s *= 0.8f + 0.2f * flutter.Next(Wave::Sine, 28.0f);
  m.Add(air, 0.0f, 1.0f);
  m.Add(Thump(0.3f, 80.0f, 45.0f, 0.06f, 72, 300.0f), 0.1f, 0.6f);
  FadeEdges(m, 0.002f, 0.05f);
  return ToClip("WingBeat", std::move(m));
}

ClipPtr MakeDrinking() {
  Mono m(kRate, 1.8f);
  Noise n(81);
  float at = 0.02f;
  for (unsigned k = 0; k < 4; ++k) {
    m.Add(Lap(82 + k), at, n.Range(0.7f, 1.0f));
    at += n.Range(0.34f, 0.42f);
  }
  AddRoom(m, {0.2f, 0.6f, 0.5f, 0.2f});
  FadeEdges(m, 0.0f, 0.1f);
  return ToClip("WaterDrink", std::move(m));
}

ClipPtr MakeClawSwipe() {
  Mono m(kRate, 0.42f);
  m.Add(Whoosh(0.28f, Curve{{0.0f, 1200.0f}, {0.1f, 4500.0f}, {0.28f, 1500.0f}}, Curve{{0.0f, 0.0f}, {0.09f, 0.9f}, {0.28f, 0.0f}}, 1.5f, 91), 0.0f, 1.0f);
  Scatter(m, 0.08f, 0.14f, 45, 1800.0f, 5000.0f, 0.8f, 92);  // claws rake
  m.Add(Whoosh(0.16f, Curve{{0.0f, 900.0f}, {0.16f, 2500.0f}}, Curve{{0.0f, 0.5f}, {0.16f, 0.0f}}, 2.5f, 93), 0.09f, 0.6f);
  FadeEdges(m, 0.001f, 0.05f);
  return ToClip("ClawSwipe", std::move(m));
}

ClipPtr MakeFireBreath() {
  Mono m(kRate, 1.6f);
  const Curve swell{{0.0f, 0.0f}, {0.1f, 1.0f}, {0.9f, 0.8f}, {1.5f, 0.0f}};
  m.Add(Whoosh(1.5f, Curve(180.0f), swell, 0.6f, 101), 0.0f, 1.2f);  // rumble
  m.Add(Whoosh(1.5f, Curve{{0.0f, 600.0f}, {0.25f, 1400.0f}, {1.5f, 700.0f}}, swell, 0.7f, 102), 0.0f, 0.7f);  // roar of the flame
  Scatter(m, 0.1f, 1.3f, 60, 2000.0f, 4500.0f, 0.5f, 103);  // crackle
  for (float& s : m.data) s = SoftClip(1.6f * s);
  FadeEdges(m, 0.002f, 0.1f);
  return ToClip("FireBreath", std::move(m));
}

ClipPtr MakeHitThud() {
  Mono m(kRate, 0.45f);
  m.Add(Thump(0.45f, 150.0f, 45.0f, 0.09f, 111, 900.0f), 0.0f, 1.0f);
  m.Add(Grain(2500.0f, 1.0f, 0.003f, 112), 0.0f, 0.5f);  // the smack of contact
  for (float& s : m.data) s = SoftClip(1.8f * s);
  FadeEdges(m, 0.0f, 0.08f);
  return ToClip("HitThud", std::move(m));
}

ClipPtr MakeWind() {
  constexpr float kLoop = 8.0f;
  Mono m(kRate, kLoop + 0.5f);
  Noise n(121);
  Biquad low, high;
  const auto loopFrames = static_cast<std::size_t>(kLoop * kRate);
  for (std::size_t i = 0; i < m.size(); ++i) {
    // Every control wave has a whole number of cycles per loop, so the loop has no seam.
    const float x = m.Time(i) / kLoop;
    if (i % 32 == 0) {
      low.Set(BQ::Bandpass, 350.0f + 150.0f * SinCycles(x), 0.8f, kRate);
      high.Set(BQ::Bandpass, 1100.0f + 500.0f * SinCycles(3.0f * x + 0.2f), 2.5f, kRate);
    }
    const float gust = 0.55f + 0.3f * SinCycles(2.0f * x) + 0.15f * SinCycles(5.0f * x + 0.4f);
    const float in = i < loopFrames ? n.Bipolar() : 0.0f;
    m.data[i] = gust * (low.Process(in) + 0.4f * gust * high.Process(in));
  }
  FoldLoop(m, loopFrames);
  return ToClip("Wind", std::move(m));
}

ClipPtr MakeFireWorks() {
  constexpr float kLoop = 8.0f;
  Stereo s(kRate, kLoop + 2.5f);
  constexpr struct { float at, pan; } kBursts[] = {{0.6f, -0.5f}, {1.5f, 0.4f}, {2.4f, -0.1f}, {3.5f, 0.7f},
                                                   {4.2f, -0.7f}, {5.4f, 0.2f}, {6.3f, -0.3f}, {7.2f, 0.55f}};
  unsigned seed = 200;
  for (const auto& b : kBursts) AddFirework(s, b.at, b.pan, seed += 7);
  AddRoom(s, {0.9f, 0.8f, 0.5f, 0.3f});
  FoldLoop(s, static_cast<std::size_t>(kLoop * kRate));
  return ToClip("FireWorks", std::move(s));
}

}  // namespace wr::synth
