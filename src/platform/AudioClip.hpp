#pragma once
// A clip of sampled sound held in memory: what the audio service uploads to the device and what
// the synthesiser produces. Plain data, so any backend (OpenAL, the null one, a WAV writer) can
// read it without knowing where it came from.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace wr {

struct AudioClip {
  static constexpr int kDefaultSampleRate = 44100;

  std::string name;                      // the name the clip is known by (a named sound, a cry)
  int sampleRate = kDefaultSampleRate;   // frames per second, Hz
  int channels = 1;                      // 1 mono (can be placed in 3D), 2 interleaved stereo
  std::vector<float> samples;            // interleaved samples, nominally in -1..1

  // Frames: one sample per channel at one instant.
  std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  // Duration in seconds.
  double length() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
  bool empty() const { return samples.empty(); }

  // Largest absolute sample value (0 for an empty clip).
  float Peak() const;

  // 16-bit signed PCM, interleaved like `samples`, as OpenAL's AL_FORMAT_MONO16 / STEREO16 expect.
  // Values beyond -1..1 are clamped rather than wrapped.
  std::vector<std::int16_t> ToPcm16() const;
  static std::int16_t ToPcm16(float sample);
  static float FromPcm16(std::int16_t sample);
};

}  // namespace wr
