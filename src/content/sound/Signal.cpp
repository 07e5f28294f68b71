/*
 * Assembles sample buffers and turns them into clips. Sounds are mixed in with Add, optionally
 * folded or faded, and finished by ToClip, which measures the peak and scales it to the target, so
 * sums along the way may exceed ±1. Stereo operations reuse the Mono versions on each side, and
 * the sides are interleaved only at the end. Nothing here resamples.
 */
#include "content/sound/Signal.hpp"

#include <algorithm>
#include <cmath>

namespace wr::synth {

Mono::Mono(int sampleRate, float seconds)
    : rate(sampleRate), data(static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate) + 0.5f), 0.0f) {}

// A negative start drops the head of the source. src.rate is not consulted, so both signals must
// share a rate.
void Mono::Add(const Mono& src, float atSeconds, float gain) {
  const auto start = static_cast<std::ptrdiff_t>(std::lround(atSeconds * static_cast<float>(rate)));
  for (std::size_t i = 0; i < src.size(); ++i) {
    const std::ptrdiff_t j = start + static_cast<std::ptrdiff_t>(i);
    if (j < 0) continue;
    if (static_cast<std::size_t>(j) >= data.size()) break;
    data[static_cast<std::size_t>(j)] += src.data[i] * gain;
  }
}

void Mono::Scale(float gain) {
  for (float& s : data) s *= gain;
}

void Stereo::Add(const Mono& src, float atSeconds, float gain, float pan) {
  // Maps pan to an angle of 0..π/2. The √2 factor keeps a centred sound at gain 1 on both sides;
  // hard left gives 1.414 and 0.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
  left.Add(src, atSeconds, gain * std::cos(angle) * 1.41421356f);
  right.Add(src, atSeconds, gain * std::sin(angle) * 1.41421356f);
}

void FoldLoop(Mono& m, std::size_t loopFrames) {
  if (loopFrames == 0 || m.data.size() <= loopFrames) {
    m.data.resize(loopFrames, 0.0f);
    return;
  }
  // With a 100-frame loop, frames 130 and 230 both land on frame 30.
  for (std::size_t i = loopFrames; i < m.data.size(); ++i) m.data[i % loopFrames] += m.data[i];
  m.data.resize(loopFrames);
}

void FoldLoop(Stereo& s, std::size_t loopFrames) {
  FoldLoop(s.left, loopFrames);
  FoldLoop(s.right, loopFrames);
}

void FadeEdges(Mono& m, float inSeconds, float outSeconds) {
  const std::size_t n = m.size();
  const auto in = std::min(n, static_cast<std::size_t>(inSeconds * static_cast<float>(m.rate)));
  const auto out = std::min(n, static_cast<std::size_t>(outSeconds * static_cast<float>(m.rate)));
  for (std::size_t i = 0; i < in; ++i) m.data[i] *= static_cast<float>(i) / static_cast<float>(in);
  // Counts back from the end, so the last sample is multiplied by 0.
  for (std::size_t i = 0; i < out; ++i) m.data[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void RemoveDc(Mono& m) {
  if (m.data.empty()) return;
  double sum = 0.0;
  for (float s : m.data) sum += s;
  const auto mean = static_cast<float>(sum / static_cast<double>(m.data.size()));
  for (float& s : m.data) s -= mean;
}

namespace {

float GainFor(float peak, float peakDb) {
  // Silence keeps gain 1 instead of dividing by zero. Otherwise a peak of 2 at -1 dB gives 0.891 /
  // 2 = 0.446.
  if (!(peak > 0.0f)) return 1.0f;
  return std::pow(10.0f, peakDb / 20.0f) / peak;
}

float PeakOf(const std::vector<float>& v) {
  float peak = 0.0f;
  for (float s : v) peak = std::max(peak, std::fabs(s));
  return peak;
}

}  // namespace

std::shared_ptr<AudioClip> ToClip(std::string_view name, Mono m, float peakDb) {
  m.Scale(GainFor(PeakOf(m.data), peakDb));
  return AudioClip::FromSamples(std::string(name), m.rate, 1, std::move(m.data));
}

std::shared_ptr<AudioClip> ToClip(std::string_view name, Stereo s, float peakDb) {
  // One gain, taken from the louder side, preserves the panning.
  const float gain = GainFor(std::max(PeakOf(s.left.data), PeakOf(s.right.data)), peakDb);
  const std::size_t n = std::min(s.left.size(), s.right.size());
  std::vector<float> samples(n * 2);
  for (std::size_t i = 0; i < n; ++i) {
    samples[2 * i] = s.left.data[i] * gain;
    samples[2 * i + 1] = s.right.data[i] * gain;
  }
  return AudioClip::FromSamples(std::string(name), s.rate(), 2, std::move(samples));
}

float SoftClip(float x) {
  // A rational tanh stand-in: smooth, odd, and settles at ±1.
  const float c = std::clamp(x, -3.0f, 3.0f);
  // At the clamp limit of 3 this is 3 × 36 / 108 = 1 with zero slope, so it joins the flat part
  // smoothly.
  return c * (27.0f + c * c) / (27.0f + 9.0f * c * c);
}

}  // namespace wr::synth
