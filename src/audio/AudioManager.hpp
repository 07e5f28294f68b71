#pragma once
// The registry of named sounds: every piece of music and every interface sound is played and
// stopped by name through the one AudioManager of the run. It is made in the splash scene and
// carried across every scene load; a copy brought by a later scene removes itself at once.
// When it is made it hands the player's stored volume levels to the mixer, so a level turned
// down in an earlier run holds from the first sound on, not only once the settings panel opens.

#include <string>
#include <string_view>
#include <vector>

#include "audio/Sound.hpp"
#include "platform/Behaviour.hpp"

namespace wr {

class AudioMixer;

class AudioManager : public Behaviour {
 public:
  static inline Ref<AudioManager> instance;  // the one registry; empty until the splash makes it

  std::vector<Sound> sounds;  // the entries, in scene order
  AudioMixer* MasterMixer = nullptr;  // gets the stored "Music", "SFX" and "Master" levels when made
  float lowestLevel = -80.0f;         // dB: the settings sliders' range, which a stored level must lie in
  float highestLevel = 0.0f;          // dB

  void Awake() override;
  void Start() override;

  // Plays the first entry named `_name`; a name no entry has does nothing.
  void PlaySound(const std::string& _name);
  // Stops the first entry named `_name`; a name no entry has does nothing.
  void StopSound(const std::string& _name);

  // The entry that PlaySound and StopSound would use for `_name`, or null.
  Sound* FindSound(const std::string& _name);

  static void Describe();

 private:
  void ApplyStoredLevels();
  float StoredLevel(std::string_view key) const;  // within lowestLevel..highestLevel

  bool duplicate_ = false;  // a later copy, about to remove itself
};

}  // namespace wr
