/*
 * Builds each note from scratch into a fresh mono buffer, so nothing carries over from one call to
 * the next. Most voices sum a few oscillators per sample and shape them with running decays or an
 * Adsr; the plucked string instead recirculates noise through a delay line. Render loops assign
 * samples while AddKnock adds to them, so a knock has to come after the loop. Voices with a
 * release stage return a buffer longer than the `seconds` asked for.
 */
#include "content/sound/Instruments.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/sound/Envelopes.hpp"
#include "content/sound/Filters.hpp"
#include "content/sound/Oscillators.hpp"

namespace wr::synth {

namespace {

using BQ = Biquad::Kind;

// Multiplies by a running exponential, far cheaper than calling exp per sample.
struct Decay {
  // After `tau` seconds the level has dropped to 1/e, about 0.37. Next returns the level before
  // multiplying, so the first sample gets exactly 1, and it must be called once per sample to keep
  // time.
  Decay(float rate, float tau) : mul(std::exp(-1.0f / (rate * tau))) {}
  float Next() { const float v = value; value *= mul; return v; }
  float value = 1.0f;  // current level
  float mul;           // per-sample factor
};

// A struck-body click: a few milliseconds of band-passed noise.
void AddKnock(Mono& m, float hz, float q, float tau, float gain, std::uint32_t seed) {
  Noise n(seed);
  Biquad bp(BQ::Bandpass, hz, q, static_cast<float>(m.rate));
  Decay env(static_cast<float>(m.rate), tau);
  // Eight time constants take the envelope down to about 0.0003, so stopping there is inaudible. A
  // `tau` of 0.003 gives 24 ms, cut shorter if the buffer ends first.
  const std::size_t len = std::min(m.size(), static_cast<std::size_t>(tau * 8.0f * static_cast<float>(m.rate)));
  for (std::size_t i = 0; i < len; ++i) m.data[i] += gain * env.Next() * bp.Process(n.Bipolar());
}

}  // namespace

Mono Kalimba(int rate, float hz, float seconds, std::uint32_t seed) {
  Mono m(rate, seconds);
  const auto r = static_cast<float>(rate);
  Oscillator f0(r), p1(r), p2(r);
  // Low notes ring longer: 440 Hz gets a 0.5 s time constant, while the clamp holds everything
  // below about 169 Hz at 1.3 s and above about 629 Hz at 0.35 s.
  Decay body(r, std::clamp(220.0f / hz, 0.35f, 1.3f));
  Decay shimmer(r, 0.05f);
  Decay twang(r, 0.012f);
  FmVoice attack(r, 1.0f);
  for (std::size_t i = 0; i < m.size(); ++i) {
    const float b = body.Next();
    const float s = shimmer.Next();
    const float a = std::min(1.0f, static_cast<float>(i) / (0.002f * r));
    const float tine = attack.Next(hz, 1.6f * twang.Next());
    m.data[i] = a * (0.8f * b * tine + 0.18f * b * f0.Next(Wave::Sine, hz * 2.0f) +
                     s * (0.22f * p1.Next(Wave::Sine, hz * 5.43f) + 0.1f * p2.Next(Wave::Sine, hz * 8.9f)));
  }
  AddKnock(m, 1800.0f, 1.2f, 0.003f, 0.25f, seed);
  FadeEdges(m, 0.0f, 0.02f);
  return m;
}

Mono Pluck(int rate, float hz, float seconds, float brightness, std::uint32_t seed) {
  Mono m(rate, seconds);
  Noise n(seed);
  // Two-tap averaging in the loop delays by the weight of the older tap; the line makes up the
  // rest, read between samples so every pitch is in tune rather than rounded to whole samples.
  const float older = 0.5f - 0.3f * brightness;
  const float newer = 1.0f - older;
  // One trip round the loop must last one period. At 44100 Hz, a 441 Hz note with brightness 0.5
  // needs 100 samples: the averaging supplies 0.35, leaving 99.65 to the line. The floor of 2
  // stops very high pitches from shrinking the delay further.
  const float delay = std::max(2.0f, static_cast<float>(rate) / hz - older);
  // The furthest read is `whole` + 1 samples back, so the ring must be longer than that. The spare
  // slots also keep the unsigned index sums below from wrapping under zero.
  const auto size = static_cast<std::size_t>(delay) + 3;
  std::vector<float> line(size);
  OnePole shape(1000.0f + 6000.0f * brightness, static_cast<float>(rate));
  for (float& v : line) v = shape.Lowpass(n.Bipolar());
  // Applied once per trip, so higher notes die sooner: over one second this factor alone leaves
  // about 0.41 at 220 Hz but 0.17 at 440 Hz.
  const float loss = 0.996f;
  const auto whole = static_cast<std::size_t>(delay);
  const float frac = delay - static_cast<float>(whole);
  float prev = 0.0f;
  std::size_t write = 0;
  for (std::size_t i = 0; i < m.size(); ++i) {
    const std::size_t a = (write + size - whole) % size;      // `whole` samples ago
    const std::size_t b = (write + size - whole - 1) % size;  // one further back
    const float cur = line[a] + frac * (line[b] - line[a]);
    // Written only after both reads, and `prev` takes the unfiltered `cur`, because the averaging
    // needs two successive outputs of the line.
    line[write] = (newer * cur + older * prev) * loss;
    prev = cur;
    m.data[i] = cur;
    write = (write + 1) % size;
  }
  FadeEdges(m, 0.001f, 0.03f);
  return m;
}

Mono Bell(int rate, float hz, float seconds, float brightness) {
  Mono m(rate, seconds);
  const auto r = static_cast<float>(rate);
  FmVoice metal(r, 3.5f);
  Oscillator fund(r), octave(r);
  // Decay times scale with the note length. The body is still near 0.036 at the end of the buffer,
  // which is why the closing fade is needed to avoid a click.
  Decay body(r, seconds * 0.3f);
  Decay index(r, 0.15f);
  Decay high(r, seconds * 0.12f);
  for (std::size_t i = 0; i < m.size(); ++i) {
    const float a = std::min(1.0f, static_cast<float>(i) / (0.001f * r));
    const float b = body.Next();
    const float fm = metal.Next(hz, brightness * 2.5f * index.Next());
    m.data[i] = a * (b * (0.55f * fund.Next(Wave::Sine, hz) + 0.35f * fm) +
                     0.25f * high.Next() * octave.Next(Wave::Sine, hz * 2.76f));
  }
  FadeEdges(m, 0.0f, 0.02f);
  return m;
}

Mono Marimba(int rate, float hz, float seconds) {
  Mono m(rate, seconds);
  const auto r = static_cast<float>(rate);
  Oscillator f0(r), f4(r), f10(r);
  Decay body(r, std::clamp(120.0f / hz, 0.12f, 0.6f));
  Decay bright(r, 0.04f);
  for (std::size_t i = 0; i < m.size(); ++i) {
    const float a = std::min(1.0f, static_cast<float>(i) / (0.0015f * r));
    const float b = body.Next();
    const float k = bright.Next();
    // Squaring `k` halves its time constant from 0.04 to 0.02 s, so the highest partial vanishes
    // first without a third Decay.
    m.data[i] = a * (b * f0.Next(Wave::Sine, hz) + 0.35f * k * f4.Next(Wave::Sine, hz * 3.93f) +
                     0.12f * k * k * f10.Next(Wave::Sine, hz * 9.2f));
  }
  FadeEdges(m, 0.0f, 0.02f);
  return m;
}

Mono PadNote(int rate, float hz, float seconds, float attack, float release, std::uint32_t seed) {
  Mono m(rate, seconds + release);
  const auto r = static_cast<float>(rate);
  Noise n(seed);
  // Declarators initialise left to right, so the three draws keep a fixed order and a given seed
  // renders the same pad.
  Oscillator a(r, n.Uniform()), b(r, n.Uniform()), c(r, n.Uniform());
  Biquad lp(BQ::Lowpass, std::min(hz * 4.0f, 2400.0f), 0.7f, r);
  const Adsr env{attack, 0.5f, 0.8f, release};
  for (std::size_t i = 0; i < m.size(); ++i) {
    const float t = m.Time(i);
    // The two saws sit 0.68% apart and beat slowly against each other: at 220 Hz they differ by
    // about 1.5 Hz. The triangle adds weight an octave below.
    const float saws = a.Next(Wave::Saw, hz * 0.9966f) + b.Next(Wave::Saw, hz * 1.0034f) + 0.6f * c.Next(Wave::Triangle, hz * 0.5f);
    m.data[i] = 0.3f * env.At(t, seconds) * lp.Process(saws);
  }
  return m;
}

Mono Bass(int rate, float hz, float seconds) {
  // The extra 0.08 s matches the release in `env`; change both together or the tail is cut off.
  Mono m(rate, seconds + 0.08f);
  const auto r = static_cast<float>(rate);
  Oscillator sub(r), body(r);
  OnePole lp(hz * 3.0f, r);
  const Adsr env{0.004f, 0.25f, 0.55f, 0.08f};
  Decay pluck(r, 0.06f);
  for (std::size_t i = 0; i < m.size(); ++i) {
    const float t = m.Time(i);
    const float tone = sub.Next(Wave::Sine, hz) + (0.25f + 0.5f * pluck.Next()) * body.Next(Wave::Triangle, hz * 2.0f);
    m.data[i] = env.At(t, seconds) * lp.Lowpass(tone);
  }
  return m;
}

Mono Brass(int rate, float hz, float seconds) {
  Mono m(rate, seconds + 0.15f);
  const auto r = static_cast<float>(rate);
  Oscillator saw(r), sq(r), vib(r);
  Biquad lp(BQ::Lowpass, 800.0f, 0.9f, r);
  const Adsr env{0.03f, 0.12f, 0.75f, 0.15f};
  for (std::size_t i = 0; i < m.size(); ++i) {
    const float t = m.Time(i);
    const float level = env.At(t, seconds);
    // The cutoff follows the loudness, from 1.5 times the pitch at silence to 6.5 times at full
    // level. Refreshing it every 32 samples saves recomputing the filter coefficients each time.
    if (i % 32 == 0) lp.Set(BQ::Lowpass, hz * (1.5f + 5.0f * level), 0.9f, r);
    // Vibrato fades in over the first third of a second and reaches 0.4% either way, roughly 7
    // cents.
    const float wobble = 1.0f + 0.004f * std::min(1.0f, t * 3.0f) * vib.Next(Wave::Sine, 5.5f);
    const float tone = saw.Next(Wave::Saw, hz * wobble) + 0.4f * sq.Next(Wave::Square, hz * wobble * 1.002f);
    m.data[i] = level * lp.Process(tone);
  }
  return m;
}

Mono DrumBass(int rate, std::uint32_t seed) {
  Mono m(rate, 0.45f);
  const auto r = static_cast<float>(rate);
  Oscillator o(r);
  Decay env(r, 0.14f);
  for (std::size_t i = 0; i < m.size(); ++i) {
    const float hz = Glide(m.Time(i), 95.0f, 58.0f, 0.08f);
    m.data[i] = env.Next() * o.Next(Wave::Sine, hz);
  }
  AddKnock(m, 400.0f, 0.8f, 0.01f, 0.35f, seed);
  return m;
}

Mono DrumTone(int rate, float hz, std::uint32_t seed) {
  Mono m(rate, 0.35f);
  const auto r = static_cast<float>(rate);
  Oscillator a(r), b(r), c(r);
  Decay env(r, 0.1f), fast(r, 0.035f);
  for (std::size_t i = 0; i < m.size(); ++i) {
    const float f = fast.Next();
    // The strike starts 6% sharp and settles as `f` decays, so a 210 Hz drum begins near 222.6 Hz.
    // The same `f` fades the inharmonic overtones faster than the main tone.
    m.data[i] = env.Next() * a.Next(Wave::Sine, hz * (1.0f + 0.06f * f)) +
                f * (0.45f * b.Next(Wave::Sine, hz * 1.59f) + 0.3f * c.Next(Wave::Sine, hz * 2.31f));
  }
  AddKnock(m, 1200.0f, 1.0f, 0.006f, 0.3f, seed);
  return m;
}

Mono DrumSlap(int rate, std::uint32_t seed) {
  Mono m(rate, 0.2f);
  const auto r = static_cast<float>(rate);
  Oscillator a(r);
  Decay env(r, 0.03f);
  for (std::size_t i = 0; i < m.size(); ++i) m.data[i] = 0.5f * env.Next() * a.Next(Wave::Sine, 420.0f);
  // The noise carries the slap: its gain of 1.1 outweighs the 0.5 tone, and its 0.144 s length
  // fits inside the 0.2 s buffer.
  AddKnock(m, 2600.0f, 0.9f, 0.018f, 1.1f, seed);
  return m;
}

Mono Shaker(int rate, float seconds, std::uint32_t seed) {
  Mono m(rate, seconds);
  const auto r = static_cast<float>(rate);
  Noise n(seed);
  Biquad hp(BQ::Highpass, 5000.0f, 0.7f, r);
  Biquad bp(BQ::Bandpass, 8000.0f, 1.2f, r);
  for (std::size_t i = 0; i < m.size(); ++i) {
    const float x = m.Time(i) / seconds;
    // The swell peaks 30% of the way in, then falls to about 0.03 by the end. A 0.12 s shake peaks
    // at 0.036 s.
    const float env = x < 0.3f ? x / 0.3f : std::exp(-(x - 0.3f) * 5.0f);
    // Seeds hit the shell at random, so the noise comes in grains rather than a smooth hiss.
    const float grain = n.Uniform() < 0.35f ? 1.0f : 0.25f;
    m.data[i] = env * grain * bp.Process(hp.Process(n.Bipolar()));
  }
  return m;
}

Mono Woodblock(int rate, float hz) {
  Mono m(rate, 0.12f);
  const auto r = static_cast<float>(rate);
  Oscillator a(r), b(r);
  Decay env(r, 0.025f);
  for (std::size_t i = 0; i < m.size(); ++i) {
    const float e = env.Next();
    // The second `e` makes the overtone die twice as fast as the fundamental.
    m.data[i] = e * (a.Next(Wave::Sine, hz) + 0.3f * e * b.Next(Wave::Sine, hz * 2.7f));
  }
  return m;
}

}  // namespace wr::synth
