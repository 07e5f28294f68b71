/*
 * Each codec pairs a Get that turns a reference into a name or null with a Set that looks the name
 * up again. Set assigns the field only after every check has passed, so a failed write leaves the
 * old reference in place and returns the reason as text; an empty WriteError means success.
 */
#pragma once
// How audio references read and write through introspection: a clip by its name, a mixer group
// by its name ("Master", "Music", "SFX"), the mixer asset by the name "Mixer".

#include "platform/Reflection.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioMixer.hpp"

namespace wr {

template <>
struct Codec<ClipRef> {
  static constexpr const char* kType = "clip";
  static Value Get(const ClipRef& c) { return c ? Value(c->name()) : Value(nullptr); }
  static WriteError Set(ClipRef& f, const Value& v, const PathResolver&) {
    if (v.is_null()) {
      f = nullptr;
      return {};
    }
    // This comes before the string conversion, so a number or an object is turned away with a
    // message.
    if (!v.is_string()) return "expected a clip name or null";
    ClipRef found = ClipLibrary::Find(v.get<std::string>());
    if (!found) return "no clip named " + v.get<std::string>();
    f = std::move(found);
    return {};
  }
};

template <>
struct Codec<AudioMixerGroup*> {
  static constexpr const char* kType = "mixergroup";
  static Value Get(AudioMixerGroup* const& g) { return g ? Value(g->name()) : Value(nullptr); }
  static WriteError Set(AudioMixerGroup*& f, const Value& v, const PathResolver&) {
    if (v.is_null()) {
      f = nullptr;
      return {};
    }
    if (!v.is_string()) return "expected Master, Music, SFX or null";
    // Main() goes through the engine, which a null write never reaches. Names match exactly:
    // "music" finds no group.
    AudioMixerGroup* g = AudioMixer::Main().FindGroup(v.get<std::string>());
    if (!g) return "no mixer group named " + v.get<std::string>() + " (Master, Music or SFX)";
    f = g;
    return {};
  }
};

template <>
struct Codec<AudioMixer*> {
  static constexpr const char* kType = "mixer";
  static Value Get(AudioMixer* const& m) { return m ? Value("Mixer") : Value(nullptr); }
  static WriteError Set(AudioMixer*& f, const Value& v, const PathResolver&) {
    if (v.is_null()) {
      f = nullptr;
      return {};
    }
    // One comparison covers type and name: a number or another string is unequal and gets the same
    // message.
    if (v != "Mixer") return "expected \"Mixer\" (the game's one mixer) or null";
    f = &AudioMixer::Main();
    return {};
  }
};

}  // namespace wr
