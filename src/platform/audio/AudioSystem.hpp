#pragma once
// The audio service in the frame: after LateUpdate it carries every sounding source's volume,
// pitch and place to its backend, puts the ears where the active listener is, and moves the
// backend's time on. Sources reach it through Current(); without one they stay silent.

#include <memory>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/audio/AudioBackend.hpp"

namespace wr {

class AudioMixer;
class AudioSource;

class AudioSystem final : public EngineSystem {
 public:
  enum class BackendChoice { Null, Device };

  // The system becomes Current() until it is destroyed.
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The live audio system, or null when none is installed.
  static AudioSystem* Current();

  // Null: the null backend. Device: OpenAL on the default device, or, when that cannot be
  // opened, the null backend and one log line saying why.
  static std::unique_ptr<AudioBackend> MakeBackend(BackendChoice choice);

  AudioBackend& backend() { return *backend_; }
  const AudioBackend& backend() const { return *backend_; }
  int soundingSources() const { return static_cast<int>(sounding_.size()); }

  void PostUpdate() override;

  // While paused no voice moves on: the window has lost focus.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

 private:
  friend class AudioSource;
  void Track(AudioSource& source);
  void Untrack(AudioSource& source);

  std::unique_ptr<AudioBackend> backend_;  // the device, or the silent one
  std::vector<AudioSource*> sounding_;     // sources with at least one voice, in no order
  bool paused_ = false;                    // see SetPaused
};

}  // namespace wr
