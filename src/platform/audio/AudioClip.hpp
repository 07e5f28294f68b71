#pragma once
// A clip of sampled sound held in memory: what the audio backends play and what the synthesiser
// produces. A clip knows its shape (rate, channels, frames) from the start; its samples may be
// rendered on first use, so a headless run, which never hears a sample, never pays for them.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace wr {

class AudioClip {
 public:
  static constexpr int kDefaultSampleRate = 44100;

  // Makes the interleaved samples when first asked; must return frames × channels values.
  using Renderer = std::function<std::vector<float>()>;

  // A clip whose samples are given now (interleaved, nominally -1..1).
  static std::shared_ptr<AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                std::vector<float> samples);
  // A clip of known shape whose samples `render` makes on first use. A renderer that returns
  // the wrong count is padded with silence or cut to the declared shape.
  static std::shared_ptr<AudioClip> Deferred(std::string name, int sampleRate, int channels, std::size_t frames,
                                             Renderer render);

  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  std::size_t frames() const { return frames_; }
  double length() const { return sampleRate_ > 0 ? static_cast<double>(frames_) / sampleRate_ : 0.0; }
  bool empty() const { return frames_ == 0; }

  // Interleaved samples, rendered now if they were deferred. Safe from any thread.
  const std::vector<float>& samples() const;
  bool rendered() const;
  // Renders a deferred clip now (a loading screen's worker does this ahead of play).
  void Prepare() const { (void)samples(); }
  // True when the renderer returned exactly the declared shape (always true for FromSamples).
  bool renderedToShape() const;

  // Largest absolute sample value (0 for an empty clip).
  float Peak() const;

  // 16-bit signed PCM, interleaved like `samples`, as OpenAL's MONO16 / STEREO16 expect.
  // Values beyond -1..1 are clamped rather than wrapped; NaN becomes silence.
  std::vector<std::int16_t> ToPcm16() const;
  static std::int16_t ToPcm16(float sample);
  static float FromPcm16(std::int16_t sample);

 private:
  AudioClip(std::string name, int sampleRate, int channels, std::size_t frames);

  std::string name_;                  // the name the clip is known by (a named sound, a cry)
  int sampleRate_;                    // frames per second, Hz
  int channels_;                      // 1 mono (can be placed in 3D), 2 interleaved stereo
  std::size_t frames_;                // one sample per channel at one instant
  mutable Renderer render_;           // pending renderer; empty once run (or never deferred)
  mutable std::vector<float> samples_;  // interleaved samples, frames_ × channels_
  mutable std::once_flag once_;       // guards the one render
  mutable std::atomic<bool> rendered_{false};  // samples_ is final
  mutable bool toShape_ = true;       // the renderer matched the declared shape
};

using ClipRef = std::shared_ptr<const AudioClip>;

// Finds clips by name for whoever holds only a name (the console writing a source's clip). The
// content library installs the lookup; until then nothing is found.
class ClipLibrary {
 public:
  using Lookup = std::function<ClipRef(const std::string& name)>;
  static void Install(Lookup lookup);
  static ClipRef Find(const std::string& name);  // null for an unknown name
};

}  // namespace wr
