/*
 * Turns a source's fields into backend voices and keeps only their handles. Play and PlayOneShot
 * start voices on the current audio system and put the source on its list; from then on the system
 * calls Sync each frame, which rebuilds the settings from the fields. Stop, also run on
 * deactivation and destruction, ends the voices and takes the source off the list.
 */
#include "platform/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/audio/AudioCodecs.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSystem.hpp"

namespace wr {

AudioSource::~AudioSource() {
  // A listed source must leave the list before its memory goes, or the system would sync a dead
  // object on the next frame.
  if (trackSlot_ >= 0) {
    if (AudioSystem* sys = AudioSystem::Current()) {
      for (VoiceId v : oneShots_) sys->backend().Stop(v);
      sys->backend().Stop(voice_);
      sys->Untrack(*this);
    }
  }
}

namespace {
// Volumes live in 0..1; a value that is not a number is silence rather than a poisoned mix.
float Unit(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

VoiceSettings AudioSource::Settings(float scale) const {
  VoiceSettings s;
  const float group = outputAudioMixerGroup ? outputAudioMixerGroup->Gain() : 1.0f;
  // Only the source's own factors are held within 0..1. The group may boost past that: volume 0.5
  // through a group at +20 dB gives 0.5 × 10 = 5.
  s.gain = mute ? 0.0f : Unit(volume) * Unit(scale) * group;
  s.pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, kMinPitch, kMaxPitch);
  // Blending is a switch, not a mix: 0.49 plays flat, 0.5 plays fully placed.
  s.spatial = spatialBlend >= 0.5f;
  s.position = transform().position();
  s.minDistance = minDistance;
  s.maxDistance = maxDistance;
  return s;
}

void AudioSource::Play() {
  AudioSystem* sys = AudioSystem::Current();
  if (!sys || !clip) return;
  if (!gameObject().activeInHierarchy()) {
    Log::Write("AudioSource on " + gameObject().Path() + " cannot play while its object is inactive");
    return;
  }
  AudioBackend& backend = sys->backend();
  // Stopping first gives the old voice back before a new one is asked for, so a replay needs no
  // second slot.
  backend.Stop(voice_);
  VoiceSettings s = Settings(1.0f);
  s.loop = loop;
  voice_ = backend.Start(clip, s);
  if (voice_) sys->Track(*this);
}

void AudioSource::PlayOneShot(const ClipRef& other, float volumeScale) {
  AudioSystem* sys = AudioSystem::Current();
  if (!sys || !other || !gameObject().activeInHierarchy()) return;
  AudioBackend& backend = sys->backend();
  // A free place, else the one-shot that has played longest makes room.
  std::size_t slot = 0;
  // With every place busy, positions 0.4, 1.2 and 0.9 s followed by smaller ones pick slot 1; a
  // tie keeps the lower index. Position counts seconds into the clip, so pitch affects which one
  // counts as longest.
  for (std::size_t i = 0; i < oneShots_.size(); ++i) {
    if (!backend.IsPlaying(oneShots_[i])) {
      slot = i;
      break;
    }
    if (backend.Position(oneShots_[i]) > backend.Position(oneShots_[slot])) slot = i;
  }
  backend.Stop(oneShots_[slot]);
  oneShots_[slot] = backend.Start(other, Settings(volumeScale));
  // Kept so that Sync can work out the one-shot's gain again when volume or group changes.
  oneShotScale_[slot] = volumeScale;
  if (oneShots_[slot]) sys->Track(*this);
}

void AudioSource::Stop() {
  AudioSystem* sys = AudioSystem::Current();
  if (!sys) return;
  AudioBackend& backend = sys->backend();
  backend.Stop(voice_);
  for (VoiceId& v : oneShots_) backend.Stop(v);
  ForgetVoices();
  sys->Untrack(*this);
}

bool AudioSource::isPlaying() const {
  const AudioSystem* sys = AudioSystem::Current();
  return sys && Sounding(sys->backend());
}

float AudioSource::time() const {
  AudioSystem* sys = AudioSystem::Current();
  return sys ? static_cast<float>(sys->backend().Position(voice_)) : 0.0f;
}

void AudioSource::Sync(AudioBackend& backend) {
  if (backend.IsPlaying(voice_)) {
    VoiceSettings s = Settings(1.0f);
    // Settings does not carry loop, so it is filled in here as in Play. One-shots are left without
    // it.
    s.loop = loop;
    backend.Update(voice_, s);
  }
  for (std::size_t i = 0; i < oneShots_.size(); ++i)
    if (backend.IsPlaying(oneShots_[i])) backend.Update(oneShots_[i], Settings(oneShotScale_[i]));
}

bool AudioSource::Sounding(const AudioBackend& backend) const {
  if (backend.IsPlaying(voice_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&](VoiceId v) { return backend.IsPlaying(v); });
}

// Drops the handles without stopping anything, so callers that need silence must stop the voices
// first.
void AudioSource::ForgetVoices() {
  voice_ = {};
  oneShots_.fill({});
}

void AudioSource::Describe() {
  WR_CLASS(AudioSource)
      .WR_FIELD(clip)
      .WR_FIELD(outputAudioMixerGroup)
      .WR_FIELD(loop)
      .WR_FIELD(volume)
      .WR_FIELD(pitch)
      .WR_FIELD(mute)
      .WR_FIELD(playOnAwake)
      .WR_FIELD(spatialBlend)
      .WR_FIELD(minDistance)
      .WR_FIELD(maxDistance)
      .WR_OP(Play)
      .WR_OP(Stop);
}

void AudioSource::HandleActivate() {
  if (playOnAwake) Play();
}

void AudioSource::HandleDeactivate() { Stop(); }

void AudioSource::HandleDestroy() { Stop(); }

}  // namespace wr
