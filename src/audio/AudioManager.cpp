/*
 * Keeps one registry alive across scene loads and turns a sound's name into a call on its entry.
 * Awake settles which copy stays and sends the stored levels to the mixer; Start then gives each
 * entry a child object with its own AudioSource. An entry without a source stays silent, so
 * playing by name has an effect only after Start.
 */
#include "audio/AudioManager.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "platform/Reflection.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "state/SavedKeys.hpp"

namespace wr {

void AudioManager::Describe() {
  WR_CLASS(AudioManager)
      .WR_FIELD(sounds)
      .WR_FIELD(lowestLevel)
      .WR_FIELD(highestLevel)
      .WR_STATIC(instance);
}

void AudioManager::Awake() {
  if (instance && instance.get() != this) {
    // Start checks this flag, so a copy that is still around when Start is called makes no
    // sources.
    duplicate_ = true;
    Destroy(&gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(&gameObject());
  ApplyStoredLevels();
}

namespace {
std::string Db(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}
}  // namespace

// A damaged or hand-edited store must not blast the speakers or mute the game for good: a
// level outside the sliders' range is brought to its nearer end, one that is not a number
// leaves the mixer's own level; both are logged.
float AudioManager::StoredLevel(std::string_view key) const {
  const float stored = Prefs::Current().GetFloat(key, 0.0f);
  if (std::isnan(stored)) {
    Log::Write("AudioManager: stored " + std::string(key) + " is not a number; the mixer keeps its level");
    return stored;
  }
  // With the default range a stored 6 becomes 0 and -200 becomes -80. NaN has to be dealt with
  // before this, since it fails both of clamp's comparisons and would pass through.
  const float kept = std::clamp(stored, lowestLevel, highestLevel);
  if (kept != stored)
    Log::Write("AudioManager: stored " + std::string(key) + " " + Db(stored) + " is outside " + Db(lowestLevel) +
               ".." + Db(highestLevel) + "; using " + Db(kept));
  return kept;
}

void AudioManager::ApplyStoredLevels() {
  if (!MasterMixer) return;
  const struct {
    std::string_view key;
    const char* parameter;
  } levels[] = {{keys::kMusicValue, "Music"}, {keys::kSFXValue, "SFX"}, {keys::kMasterValue, "Master"}};
  for (const auto& l : levels) {
    const float level = StoredLevel(l.key);
    if (!std::isnan(level)) MasterMixer->SetFloat(l.parameter, level);
  }
}

void AudioManager::Start() {
  if (duplicate_) return;
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    Sound& s = sounds[i];
    // The index keeps child names apart when entries share a name: two called "Roar" become
    // Sound_0_Roar and Sound_1_Roar.
    GameObject* child = GameObject::Create("Sound_" + std::to_string(i) + "_" + s.name, &gameObject());
    s.SetSource(child->AddComponent<AudioSource>());
  }
}

// The pointer leads into the sounds vector, so adding or removing entries can leave it dangling;
// use it at once rather than keep it.
Sound* AudioManager::FindSound(const std::string& _name) {
  for (Sound& s : sounds)
    if (s.name == _name) return &s;
  return nullptr;
}

void AudioManager::PlaySound(const std::string& _name) {
  if (Sound* s = FindSound(_name)) s->Play();
}

void AudioManager::StopSound(const std::string& _name) {
  if (Sound* s = FindSound(_name)) s->Stop();
}

}  // namespace wr
