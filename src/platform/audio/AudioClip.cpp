/*
 * Holds samples that are either given at once or rendered on first demand, and converts them to
 * 16-bit PCM. Peak and the PCM conversion read through samples(), whose once-flag lets one caller
 * render while others wait. A separate replaceable lookup finds clips by name.
 */
#include "platform/audio/AudioClip.hpp"

#include <algorithm>
#include <cmath>

namespace wr {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::size_t frames)
    : name_(std::move(name)), sampleRate_(std::max(1, sampleRate)), channels_(std::clamp(channels, 1, 2)), frames_(frames) {}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<float> samples) {
  const int ch = std::clamp(channels, 1, 2);
  // Rounds down to whole frames: 5 stereo values give 2 frames, and the resize keeps 4 values.
  const std::size_t frames = samples.size() / static_cast<std::size_t>(ch);
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), sampleRate, ch, frames));
  samples.resize(frames * static_cast<std::size_t>(ch));  // drop a half frame, if any
  clip->samples_ = std::move(samples);
  // Spends the once-flag, so samples() never enters its render step and cannot resize or replace
  // these values.
  std::call_once(clip->once_, [&] { clip->rendered_ = true; });
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, int sampleRate, int channels, std::size_t frames,
                                               Renderer render) {
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), sampleRate, channels, frames));
  clip->render_ = std::move(render);
  return clip;
}

const std::vector<float>& AudioClip::samples() const {
  // If the renderer throws, the flag stays unset and render_ is kept, so the next call tries
  // again.
  std::call_once(once_, [this] {
    const std::size_t want = frames_ * static_cast<std::size_t>(channels_);
    if (render_) samples_ = render_();
    render_ = nullptr;
    // Must be compared before the resize, which would hide a wrong count.
    toShape_ = samples_.size() == want;
    samples_.resize(want, 0.0f);
    // Pairs with the acquire in rendered(): a thread that sees true also sees the finished
    // samples.
    rendered_.store(true, std::memory_order_release);
  });
  return samples_;
}

bool AudioClip::rendered() const { return rendered_.load(std::memory_order_acquire); }

bool AudioClip::renderedToShape() const {
  (void)samples();
  return toShape_;
}

float AudioClip::Peak() const {
  float peak = 0.0f;
  for (float s : samples()) peak = std::max(peak, std::fabs(s));
  return peak;
}

std::int16_t AudioClip::ToPcm16(float sample) {
  // NaN would make the cast undefined; treat it as silence.
  if (std::isnan(sample)) return 0;
  const float clamped = std::clamp(sample, -1.0f, 1.0f);
  // Scaling by 32767 keeps both ends in range: -1 gives -32767, and 0.5 gives 16383.5, rounded to
  // 16384.
  return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

float AudioClip::FromPcm16(std::int16_t sample) { return static_cast<float>(sample) / 32767.0f; }

std::vector<std::int16_t> AudioClip::ToPcm16() const {
  const std::vector<float>& s = samples();
  std::vector<std::int16_t> pcm(s.size());
  std::transform(s.begin(), s.end(), pcm.begin(), [](float v) { return ToPcm16(v); });
  return pcm;
}

namespace {
ClipLibrary::Lookup& LibraryLookup() {
  static ClipLibrary::Lookup lookup;  // installed by content
  return lookup;
}
}  // namespace

void ClipLibrary::Install(Lookup lookup) { LibraryLookup() = std::move(lookup); }

ClipRef ClipLibrary::Find(const std::string& name) {
  const Lookup& lookup = LibraryLookup();
  // Calling an empty std::function would throw, so it is tested first.
  return lookup ? lookup(name) : nullptr;
}

}  // namespace wr
