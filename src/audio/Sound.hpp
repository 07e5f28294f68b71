#pragma once
// One named sound of the registry: what it plays, through which mixer group, how loud and how
// high, whether it repeats, and the source the registry made for it.

#include <string>

#include "platform/Object.hpp"
#include "platform/Reflection.hpp"
#include "platform/audio/AudioCodecs.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"

namespace wr {

class AudioMixerGroup;

struct Sound {
  std::string name;                  // what callers play and stop it by; compared exactly
  ClipRef clip;                      // what it plays
  AudioMixerGroup* mixer = nullptr;  // the group its output goes to (Music or SFX)
  float volume = 0.7f;               // source volume, applied at every play, 0..1
  float pitch = 1.0f;                // source pitch, applied at every play
  bool loop = false;                 // repeats until stopped (music)
  Ref<AudioSource> source;           // made by the registry before its first frame

  // The registry's calls. SetSource hands the entry its source and gives the source the
  // entry's clip, output group and loop flag.
  void SetSource(AudioSource* s);
  // Volume and pitch onto the source, then play from the start (a playing sound restarts).
  void Play();
  void Stop();
  bool isPlaying() const { return source && source->isPlaying(); }
};

// An entry reads as a JSON object. Entries are made by the scene, so they cannot be written
// from outside: writing one whole would lose the source the registry made for it.
template <>
struct Codec<Sound> {
  static constexpr const char* kType = "sound";
  static Value Get(const Sound& s) {
    Value v = Value::object();
    v["name"] = s.name;
    v["clip"] = Codec<ClipRef>::Get(s.clip);
    v["mixer"] = Codec<AudioMixerGroup*>::Get(s.mixer);
    v["volume"] = FloatValue(s.volume);
    v["pitch"] = FloatValue(s.pitch);
    v["loop"] = s.loop;
    v["source"] = Codec<Ref<AudioSource>>::Get(s.source);
    return v;
  }
  static WriteError Set(Sound&, const Value&, const PathResolver&) {
    return "the registry's entries are made by the scene and cannot be written";
  }
};

}  // namespace wr
