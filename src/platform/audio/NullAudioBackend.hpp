#pragma once
// The silent backend: no device, but voices keep time with the frames, so a non-looping clip
// ends after its length (divided by its pitch) and a loop goes round until stopped. It writes
// down what was started and stopped, for tests and the scenario console.

#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.hpp"

namespace wr {

struct AudioEvent {
  enum class Kind { Play, Stop, End };
  Kind kind;               // started, stopped by a caller, or ran out
  std::string clip;        // the clip's name
  VoiceSettings settings;  // how it was playing at that moment
  double at;               // the backend's clock, seconds
};

class NullAudioBackend final : public AudioBackend {
 public:
  static constexpr std::size_t kMaxEvents = 4096;  // older events are dropped first

  std::string_view name() const override { return "null"; }
  bool needsSamples() const override { return false; }
  VoiceId Start(const ClipRef& clip, const VoiceSettings& settings) override;
  void Update(VoiceId voice, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override { return voices_.Valid(voice); }
  double Position(VoiceId voice) const override;
  void SetListener(const ListenerState& listener) override { listener_ = listener; }
  void Advance(double realSeconds) override;
  int activeVoices() const override { return voices_.used(); }

  // ---- for tests ----
  const std::deque<AudioEvent>& events() const { return events_; }
  void ClearEvents() { events_.clear(); }
  int Count(AudioEvent::Kind kind, std::string_view clip) const;
  // How a live voice is playing now; null once it has ended.
  const VoiceSettings* SettingsOf(VoiceId voice) const;
  // Live voices playing the named clip.
  std::vector<VoiceId> VoicesOf(std::string_view clip) const;
  const ListenerState& listener() const { return listener_; }
  double clock() const { return clock_; }

 private:
  struct Voice {
    ClipRef clip;              // what it plays
    VoiceSettings settings;    // as last set
    double position = 0.0;     // seconds into the clip
  };
  void Record(AudioEvent::Kind kind, const Voice& v);
  void End(VoiceId id, AudioEvent::Kind kind);

  VoiceTable voices_;                                  // which slots are live
  std::array<Voice, AudioBackend::kMaxVoices> slots_;  // voice state by slot
  std::deque<AudioEvent> events_;                      // oldest first
  ListenerState listener_;                             // as last set
  double clock_ = 0.0;                                 // seconds advanced so far
};

}  // namespace wr
