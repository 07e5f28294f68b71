/*
 * Simulates playback by moving a position through each clip as Advance is called. The voice table
 * decides which handles are live, and slots_ holds the matching state under the same index. Starts
 * and both kinds of ending pass through Record, which builds the event log.
 */
#include "platform/audio/NullAudioBackend.hpp"

#include <cmath>

namespace wr {

VoiceId NullAudioBackend::Start(const ClipRef& clip, const VoiceSettings& settings) {
  // An empty handle is the answer for a missing or empty clip, and also when no slot is free.
  if (!clip || clip->empty()) return {};
  const VoiceId id = voices_.Acquire();
  if (!id) return {};
  slots_[id.slot] = {clip, settings, 0.0};
  Record(AudioEvent::Kind::Play, slots_[id.slot]);
  return id;
}

void NullAudioBackend::Update(VoiceId voice, const VoiceSettings& settings) {
  if (voices_.Valid(voice)) slots_[voice.slot].settings = settings;
}

void NullAudioBackend::Stop(VoiceId voice) {
  if (voices_.Valid(voice)) End(voice, AudioEvent::Kind::Stop);
}

double NullAudioBackend::Position(VoiceId voice) const {
  return voices_.Valid(voice) ? slots_[voice.slot].position : 0.0;
}

void NullAudioBackend::Advance(double realSeconds) {
  // The clock moves first, so End events carry the time at the close of the step.
  clock_ += realSeconds;
  for (std::uint32_t i = 0; i < VoiceTable::capacity(); ++i) {
    const VoiceId id = voices_.At(i);
    if (!id) continue;
    Voice& v = slots_[i];
    const double length = v.clip->length();
    v.position += realSeconds * static_cast<double>(v.settings.pitch);
    if (v.position < length) continue;
    if (v.settings.loop) {
      // Keeps the overshoot: at 1.9 s of a 2 s loop, 0.2 s at pitch 1.5 reaches 2.2 and wraps to
      // about 0.2.
      v.position = std::fmod(v.position, length);
    } else {
      End(id, AudioEvent::Kind::End);
    }
  }
}

int NullAudioBackend::Count(AudioEvent::Kind kind, std::string_view clip) const {
  int n = 0;
  for (const AudioEvent& e : events_) n += e.kind == kind && e.clip == clip ? 1 : 0;
  return n;
}

const VoiceSettings* NullAudioBackend::SettingsOf(VoiceId voice) const {
  // Points into the slot itself, so look it up again after the voice ends.
  return voices_.Valid(voice) ? &slots_[voice.slot].settings : nullptr;
}

std::vector<VoiceId> NullAudioBackend::VoicesOf(std::string_view clip) const {
  std::vector<VoiceId> out;
  for (std::uint32_t i = 0; i < VoiceTable::capacity(); ++i)
    if (VoiceId id = voices_.At(i); id && slots_[i].clip->name() == clip) out.push_back(id);
  return out;
}

void NullAudioBackend::Record(AudioEvent::Kind kind, const Voice& v) {
  if (events_.size() >= kMaxEvents) events_.pop_front();
  events_.push_back({kind, v.clip->name(), v.settings, clock_});
}

void NullAudioBackend::End(VoiceId id, AudioEvent::Kind kind) {
  // Recording reads the clip's name, so it must come before the reset.
  Record(kind, slots_[id.slot]);
  slots_[id.slot].clip.reset();
  voices_.Release(id);
}

}  // namespace wr
