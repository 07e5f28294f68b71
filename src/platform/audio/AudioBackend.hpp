#pragma once
// What the audio service asks of a sound device: start a clip on a voice, change how the voice
// plays, stop it, ask whether it still plays. Two backends answer: OpenAL Soft for a window run
// and a null backend for headless runs and tests. Calls come from the main thread only and never
// throw; a voice that could not start is an empty VoiceId.

#include <array>
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/audio/AudioClip.hpp"

namespace wr {

// How one voice plays; AudioSource works this out every frame from its fields and the mixer.
struct VoiceSettings {
  float gain = 1.0f;          // linear: source volume × one-shot scale × mixer group gain
  float pitch = 1.0f;         // playback rate, 1 = as recorded; > 0
  bool loop = false;          // wraps at the end of the clip until stopped
  bool spatial = false;       // placed at `position`; otherwise heard flat, at the listener
  glm::vec3 position{0.0f};   // world position, metres (spatial voices)
  float minDistance = 1.0f;   // metres within which a spatial voice plays at full gain
  float maxDistance = 500.0f; // metres beyond which it fades no further
};

// Where the ears are: a position and the two axes of the head, in world space.
struct ListenerState {
  glm::vec3 position{0.0f};             // metres
  glm::vec3 forward{0.0f, 0.0f, 1.0f};  // unit, the way the listener faces (+Z of its object)
  glm::vec3 up{0.0f, 1.0f, 0.0f};       // unit
};

// A handle on a voice: its slot and that slot's generation when it was handed out, so a handle
// kept after its voice ended never reaches the slot's next voice.
struct VoiceId {
  std::uint32_t slot = 0;        // index in the backend's voice table
  std::uint32_t generation = 0;  // 0 for an empty handle
  explicit operator bool() const { return generation != 0; }
  bool operator==(const VoiceId&) const = default;
};

class AudioBackend {
 public:
  static constexpr int kMaxVoices = 64;  // voices that can sound at once

  virtual ~AudioBackend() = default;

  virtual std::string_view name() const = 0;  // "null", "OpenAL"
  // False for a backend that never reads a sample, so deferred clips need not be rendered.
  virtual bool needsSamples() const { return true; }

  // Starts `clip` from its beginning. Empty when the clip is missing or empty, or every voice
  // is busy.
  virtual VoiceId Start(const ClipRef& clip, const VoiceSettings& settings) = 0;
  // Changes gain, pitch, loop and place of a playing voice; ignored for an ended one.
  virtual void Update(VoiceId voice, const VoiceSettings& settings) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // Seconds into the clip the voice has reached; 0 once it has ended.
  virtual double Position(VoiceId voice) const = 0;

  virtual void SetListener(const ListenerState& listener) = 0;
  // Once per frame with the frame's real time: moves time on and frees the voices that ended.
  virtual void Advance(double realSeconds) = 0;
  // Holds every voice where it is (the window lost focus) or lets them go on.
  virtual void SetPaused(bool) {}

  virtual int activeVoices() const = 0;
};

// The slot bookkeeping both backends share: fixed capacity, generations against stale handles.
class VoiceTable {
 public:
  // A free slot's handle, or an empty one when all are taken.
  VoiceId Acquire() {
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].used) continue;
      slots_[i].used = true;
      if (++slots_[i].generation == 0) slots_[i].generation = 1;
      ++used_;
      return {i, slots_[i].generation};
    }
    return {};
  }
  void Release(VoiceId v) {
    if (!Valid(v)) return;
    slots_[v.slot].used = false;
    --used_;
  }
  bool Valid(VoiceId v) const {
    return v && v.slot < slots_.size() && slots_[v.slot].used && slots_[v.slot].generation == v.generation;
  }
  // The live handle in `slot`, if any.
  VoiceId At(std::uint32_t slot) const {
    return slot < slots_.size() && slots_[slot].used ? VoiceId{slot, slots_[slot].generation} : VoiceId{};
  }
  int used() const { return used_; }
  static constexpr std::uint32_t capacity() { return AudioBackend::kMaxVoices; }

 private:
  struct Slot {
    std::uint32_t generation = 0;  // bumped at each hand-out; never 0 while used
    bool used = false;             // a voice holds the slot
  };
  std::array<Slot, AudioBackend::kMaxVoices> slots_{};  // one per voice
  int used_ = 0;                                        // slots in use
};

}  // namespace wr
