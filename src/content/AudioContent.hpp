#pragma once
// The sound side of the content: the audio classes described for introspection, the named-sound
// registry built from data/sounds.json for the splash scene, and the volume settings of a
// settings panel.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace wr {

class AudioSource;
class GameObject;
class SceneBuild;
class Slider;
class SoundSettings;

// One entry of the registry as the data file gives it.
struct SoundEntryData {
  std::string name;         // the name the game plays it by
  std::string clip;         // the synthesised sound it plays (a SoundBank name)
  std::string group;        // mixer group: "Music" or "SFX" (or "Master")
  float volume = 0.7f;      // 0..1
  float pitch = 1.0f;       // playback rate, 0.01..3
  bool loop = false;        // repeats until stopped
};

struct SoundTable {
  std::vector<SoundEntryData> sounds;  // in registry order
  float sliderMin = -80.0f;            // volume sliders' range, dB (the mixer parameters' unit)
  float sliderMax = 0.0f;
  float placedMinDistance = 3.0f;      // metres of full level around a placed effect source
  float placedMaxDistance = 60.0f;     // metres beyond which it grows no quieter
};

struct SoundTableLoad {
  SoundTable table;   // valid when `error` is empty
  std::string error;  // "sounds.json: sounds[2].group: ..." when the file is refused
};

// Describes AudioManager and SoundSettings to the introspection registry and lets clips be
// named from the console.
void RegisterAudioTypes();

// Checks and reads the file's JSON; `label` names the file in messages.
SoundTableLoad ParseSoundTable(const nlohmann::json& doc, const std::string& label);
SoundTableLoad LoadSoundTable(const std::filesystem::path& file);
// sounds.json in the game's data folder.
std::filesystem::path SoundTablePath();
// The table the game runs with, read once on first use; a refused file stops the program.
const SoundTable& GameSoundTable();

// Makes the registry's object, "AudioManager", with one entry per row of the table.
GameObject* BuildAudioManager(const SoundTable& table);
// Queues the splash scene's audio: the registry and, when a sound device is listening, the
// rendering of every clip on the loading worker so nothing is rendered during play.
void AddAudioRegistry(SceneBuild& build);

// A sound source of the object's own (an animal's cry, a wing beat, a star of the menu) playing
// the bank's clip `clipName` through the SFX group; `placed` hears it from the object's position,
// fading with distance as the game's sound table sets.
// The clip stays empty for a name the bank does not know.
AudioSource* AddEffectSource(GameObject& object, std::string_view clipName, float volume = 1.0f, bool placed = true);

// Puts the volume settings on a settings panel: sets the sliders' range from the table, hands
// them and the mixer to a new SoundSettings and wires their value events to it.
SoundSettings* AddSoundSettings(GameObject& panel, Slider* master, Slider* music, Slider* sfx,
                                const SoundTable& table = GameSoundTable());

}  // namespace wr
