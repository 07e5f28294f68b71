#pragma once
// A sound source on an object: plays its clip (or one-shots of other clips) through a mixer
// group, flat or placed at the object's position. The audio system carries its fields to the
// device every frame, so changing `volume` or `pitch` while it plays is heard at once.

#include <array>

#include "platform/Component.hpp"
#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/AudioClip.hpp"

namespace wr {

class AudioMixerGroup;
class AudioSystem;

class AudioSource : public Component {
 public:
  static constexpr int kMaxOneShots = 8;     // one-shots of one source sounding at once
  static constexpr float kMinPitch = 0.01f;  // playback rate is held within these
  static constexpr float kMaxPitch = 3.0f;

  ~AudioSource() override;

  ClipRef clip;                                      // what Play plays; none plays nothing
  AudioMixerGroup* outputAudioMixerGroup = nullptr;  // where the output goes; null bypasses the mixer
  bool loop = false;                                 // Play repeats the clip until Stop
  float volume = 1.0f;                               // linear gain, held within 0..1
  float pitch = 1.0f;                                // playback rate (and pitch), 1 = as recorded
  bool mute = false;                                 // plays on, silently
  bool playOnAwake = false;                          // plays `clip` whenever its object becomes active
  float spatialBlend = 0.0f;                         // 0 flat (2D) .. 1 placed at the object (3D); 3D from 0.5
  float minDistance = 1.0f;                          // metres of full gain around a 3D source
  float maxDistance = 500.0f;                        // metres beyond which it fades no further

  // Plays `clip` from its start, cutting off the previous play of the clip (one-shots go on).
  // Nothing happens without a clip, on an inactive object, or without an audio service.
  void Play();
  // Plays `other` once on top of whatever plays, at volume × volumeScale (0..1); Stop ends it too.
  void PlayOneShot(const ClipRef& other, float volumeScale = 1.0f);
  // Ends the clip and every one-shot.
  void Stop();
  // True while the clip or any one-shot sounds.
  bool isPlaying() const;
  // Seconds into the clip of the last Play; 0 when it does not play.
  float time() const;

  static void Describe();

 protected:
  void HandleActivate() override;
  void HandleDeactivate() override;
  void HandleDestroy() override;

 private:
  friend class AudioSystem;
  VoiceSettings Settings(float scale) const;
  // The audio system's per-frame work: carry the fields to the voices, then report whether
  // anything still sounds.
  void Sync(AudioBackend& backend);
  bool Sounding(const AudioBackend& backend) const;
  void ForgetVoices();  // the system is going away

  VoiceId voice_;                                 // the clip's voice
  std::array<VoiceId, kMaxOneShots> oneShots_{};  // one-shot voices, empty where free
  std::array<float, kMaxOneShots> oneShotScale_{};// their volume scales
  int trackSlot_ = -1;                            // place in the audio system's list, -1 when not listed
};

}  // namespace wr
