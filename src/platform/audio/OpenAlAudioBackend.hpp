#pragma once
// The sound device through OpenAL Soft: one context on the default device, a fixed pool of
// sources, and one buffer per clip, uploaded on first play and freed once the clip is gone and
// no voice uses it. One at a time: OpenAL has one current context. The OpenAL headers stay
// inside the .cpp.

#include <memory>
#include <string>

#include "platform/audio/AudioBackend.hpp"

namespace wr {

class OpenAlAudioBackend final : public AudioBackend {
 public:
  // Opens the default device. Null, with the reason in `error`, when there is no device (no
  // sound card) or no context can be made on it.
  static std::unique_ptr<OpenAlAudioBackend> Open(std::string& error);
  ~OpenAlAudioBackend() override;

  std::string_view name() const override { return "OpenAL"; }
  VoiceId Start(const ClipRef& clip, const VoiceSettings& settings) override;
  void Update(VoiceId voice, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  double Position(VoiceId voice) const override;
  void SetListener(const ListenerState& listener) override;
  void Advance(double realSeconds) override;
  void SetPaused(bool paused) override;
  int activeVoices() const override;

  const std::string& deviceName() const;
  int bufferCount() const;  // clips uploaded and not yet freed

 private:
  struct Impl;
  explicit OpenAlAudioBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;  // device, context, sources and buffers
};

}  // namespace wr
