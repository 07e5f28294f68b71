/*
 * Turns the JSON sound table into checked data, and that data into live audio objects. Parsing
 * stops at the first fault and reports it in the result's error text, so later code works from a
 * table whose rows have already been checked. GameSoundTable keeps one such table for the whole
 * run; the splash scene's registry and the effect sources draw on it, and settings panels do by
 * default. Clips come from the shared SoundBank, and playback is routed through the main
 * AudioMixer.
 */
#include "content/AudioContent.hpp"

#include <cmath>

#include "audio/AudioManager.hpp"
#include "audio/SoundSettings.hpp"
#include "content/DataFiles.hpp"
#include "content/sound/SoundBank.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/SceneManager.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/ui/Slider.hpp"

namespace wr {

namespace {

using json = nlohmann::json;

// Reads one optional number field inside [lo, hi]; `where` names it in the message.
bool ReadNumber(const json& obj, const char* key, float lo, float hi, float& out, const std::string& where,
                std::string& error) {
  auto it = obj.find(key);
  // A missing key counts as success and leaves `out` alone, so the struct's default stands: a row
  // without a volume plays at 0.7.
  if (it == obj.end()) return true;
  // The type test has to come first, because get<double> throws on a string. Both bounds are
  // inclusive.
  if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < lo || it->get<double>() > hi) {
    char range[64];
    std::snprintf(range, sizeof range, "%g to %g", static_cast<double>(lo), static_cast<double>(hi));
    error = where + "." + key + ": expected a number from " + range + ", got " + it->dump();
    return false;
  }
  out = it->get<float>();
  return true;
}

// Fills one row in order of dependence: the name, the clip that falls back to it, the group and
// loop that fall back to the clip's own nature, then the numbers. After a failure `out` may be
// half filled, so the caller drops it.
bool ReadEntry(const json& row, const std::string& where, SoundEntryData& out, std::string& error) {
  if (!row.is_object()) {
    error = where + ": expected an object with name, clip, group, volume, pitch and loop";
    return false;
  }
  // Refusing unknown keys makes a misspelt "volme" an error; otherwise the row would quietly play
  // at the default volume.
  for (const auto& [key, _] : row.items()) {
    if (key != "name" && key != "clip" && key != "group" && key != "volume" && key != "pitch" && key != "loop") {
      error = where + ": unknown field \"" + key + "\" (name, clip, group, volume, pitch, loop)";
      return false;
    }
  }
  auto name = row.find("name");
  if (name == row.end() || !name->is_string() || name->get<std::string>().empty()) {
    error = where + ".name: expected the sound's name as a non-empty string";
    return false;
  }
  out.name = name->get<std::string>();
  // A row that gives no clip must therefore have a name the bank knows.
  out.clip = out.name;
  if (auto clip = row.find("clip"); clip != row.end()) {
    if (!clip->is_string()) {
      error = where + ".clip: expected the name of a synthesised sound";
      return false;
    }
    out.clip = clip->get<std::string>();
  }
  // Tested after both ways of choosing the clip, which also keeps `info` below from being null.
  if (!SoundBank::Find(out.clip)) {
    error = where + ".clip: there is no synthesised sound named \"" + out.clip + "\"";
    return false;
  }
  const SoundInfo* info = SoundBank::Find(out.clip);
  // The bank says whether a clip is music and whether it loops; a row's own group and loop
  // override that.
  out.group = info->music ? "Music" : "SFX";
  if (auto group = row.find("group"); group != row.end()) {
    if (!group->is_string() || !AudioMixer::HasGroup(group->get<std::string>())) {
      error = where + ".group: expected \"Music\", \"SFX\" or \"Master\", got " + group->dump();
      return false;
    }
    out.group = group->get<std::string>();
  }
  out.loop = info->loops;
  if (auto loop = row.find("loop"); loop != row.end()) {
    if (!loop->is_boolean()) {
      error = where + ".loop: expected true or false, got " + loop->dump();
      return false;
    }
    out.loop = loop->get<bool>();
  }
  // The && stops at a bad volume, so a bad pitch in the same row cannot overwrite its message.
  return ReadNumber(row, "volume", 0.0f, 1.0f, out.volume, where, error) &&
         ReadNumber(row, "pitch", AudioSource::kMinPitch, AudioSource::kMaxPitch, out.pitch, where, error);
}

}  // namespace

// Each section writes straight into r.table as it passes, so after an error the table can hold
// some new values beside defaults.
SoundTableLoad ParseSoundTable(const json& doc, const std::string& label) {
  SoundTableLoad r;
  if (!doc.is_object()) {
    r.error = label + ": expected an object with \"sounds\" (and \"sliderRange\")";
    return r;
  }
  for (const auto& [key, _] : doc.items()) {
    if (key != "sounds" && key != "sliderRange" && key != "placedSources") {
      r.error = label + ": unknown field \"" + key + "\" (sounds, sliderRange, placedSources)";
      return r;
    }
  }
  if (auto range = doc.find("sliderRange"); range != doc.end()) {
    const std::string where = label + ": sliderRange";
    // Two members with both names present means exactly these two. Presence must be tested here,
    // since ReadNumber would accept a missing end and mix the file's value with a default.
    if (!range->is_object() || range->size() != 2 || !range->contains("min") || !range->contains("max")) {
      r.error = where + ": expected { \"min\": dB, \"max\": dB }";
      return r;
    }
    if (!ReadNumber(*range, "min", AudioMixer::kSilenceDb, AudioMixer::kMaxDb, r.table.sliderMin, where, r.error) ||
        !ReadNumber(*range, "max", AudioMixer::kSilenceDb, AudioMixer::kMaxDb, r.table.sliderMax, where, r.error))
      return r;
    // Equal ends are refused as well, so the sliders always have some travel.
    if (!(r.table.sliderMin < r.table.sliderMax)) {
      r.error = where + ": min must be below max";
      return r;
    }
  }
  if (auto placed = doc.find("placedSources"); placed != doc.end()) {
    const std::string where = label + ": placedSources";
    if (!placed->is_object() || placed->size() != 2 || !placed->contains("minDistance") || !placed->contains("maxDistance")) {
      r.error = where + ": expected { \"minDistance\": metres, \"maxDistance\": metres }";
      return r;
    }
    // The lower limit of 0.01 keeps both distances above zero.
    if (!ReadNumber(*placed, "minDistance", 0.01f, 10000.0f, r.table.placedMinDistance, where, r.error) ||
        !ReadNumber(*placed, "maxDistance", 0.01f, 10000.0f, r.table.placedMaxDistance, where, r.error))
      return r;
    // Distances of 5 and 5 each pass the range check above but fail here.
    if (!(r.table.placedMinDistance < r.table.placedMaxDistance)) {
      r.error = where + ": minDistance must be below maxDistance";
      return r;
    }
  }
  auto sounds = doc.find("sounds");
  // The one required section. An empty array passes and gives a registry without sounds.
  if (sounds == doc.end() || !sounds->is_array()) {
    r.error = label + ": sounds: expected an array of entries";
    return r;
  }
  for (std::size_t i = 0; i < sounds->size(); ++i) {
    SoundEntryData e;
    if (!ReadEntry((*sounds)[i], label + ": sounds[" + std::to_string(i) + "]", e, r.error)) return r;
    r.table.sounds.push_back(std::move(e));
  }
  return r;
}

SoundTableLoad LoadSoundTable(const std::filesystem::path& file) {
  // Only the file's name goes in as the label, so messages start with "sounds.json" rather than a
  // full path.
  return LoadDataFile<SoundTableLoad>(file, [&](const json& doc) { return ParseSoundTable(doc, file.filename().string()); });
}

std::filesystem::path SoundTablePath() { return DataPath("sounds.json"); }

const SoundTable& GameSoundTable() {
  // A function-local static is initialised once even if several threads arrive together, and the
  // reference stays good until the program ends. Edits to the file show only after a restart.
  static const SoundTable table = RequiredData(LoadSoundTable(SoundTablePath())).table;
  return table;
}

GameObject* BuildAudioManager(const SoundTable& table) {
  GameObject* root = GameObject::Create("AudioManager");
  // Awake runs inside AddComponent and applies the stored levels: the mixer and range go first.
  AudioManager* registry;
  {
    BuildScope scope;
    registry = root->AddComponent<AudioManager>();
    registry->MasterMixer = &AudioMixer::Main();
    registry->lowestLevel = table.sliderMin;
    registry->highestLevel = table.sliderMax;
  }
  SoundBank& bank = SoundBank::Shared();
  for (const SoundEntryData& e : table.sounds) {
    Sound s;
    s.name = e.name;
    s.clip = bank.Make(e.clip);
    // For a parsed table ReadEntry has already checked this name with HasGroup; a table filled in
    // by other code has not had that check.
    s.mixer = AudioMixer::Main().FindGroup(e.group);
    s.volume = e.volume;
    s.pitch = e.pitch;
    s.loop = e.loop;
    registry->sounds.push_back(std::move(s));
  }
  return root;
}

void AddAudioRegistry(SceneBuild& build) {
  // With no audio system running, `render` is false and the registry is still built.
  const AudioSystem* audio = AudioSystem::Current();
  const bool render = audio && audio->backend().needsSamples();
  // Both lambdas run after this function may have returned, so they share ownership of the list.
  // The step fills it and the background work empties it, so the step must come first.
  auto clips = std::make_shared<std::vector<ClipRef>>();
  build.Step([clips, render] {
    BuildAudioManager(GameSoundTable());
    if (render) *clips = SoundBank::Shared().MakeAll();
  });
  if (!render) return;
  build.Background([clips](std::atomic<float>& progress) {
    SoundBank::Prepare(std::move(*clips));
    // Progress goes straight to 1 once the whole batch is prepared.
    progress = 1.0f;
  });
}

AudioSource* AddEffectSource(GameObject& object, std::string_view clipName, float volume, bool placed) {
  auto* source = object.AddComponent<AudioSource>();
  source->clip = SoundBank::Shared().Make(clipName);
  source->outputAudioMixerGroup = &AudioMixer::Main().sfx();
  source->volume = volume;
  // 1 is fully positional and 0 ignores position, in which case the two distances below have no
  // audible effect.
  source->spatialBlend = placed ? 1.0f : 0.0f;
  source->minDistance = GameSoundTable().placedMinDistance;
  source->maxDistance = GameSoundTable().placedMaxDistance;
  return source;
}

SoundSettings* AddSoundSettings(GameObject& panel, Slider* master, Slider* music, Slider* sfx, const SoundTable& table) {
  // On a live, active panel the hooks would run before the sliders are handed over.
  BuildScope scope;
  auto* settings = panel.AddComponent<SoundSettings>();
  settings->MasterMixer = &AudioMixer::Main();
  // A panel may lack any of the sliders. The range is set before ConnectSliders wires the value
  // events, so setting it does not report through that wiring.
  for (Slider* s : {master, music, sfx})
    if (s) s->SetRange(table.sliderMin, table.sliderMax);
  settings->MasterSlider = master;
  settings->MusicSlider = music;
  settings->SFXSlider = sfx;
  settings->ConnectSliders();
  return settings;
}

void RegisterAudioTypes() {
  AudioManager::Describe();
  SoundSettings::Describe();
  // Names looked up through ClipLibrary reach the same shared bank as the registry and the effect
  // sources.
  ClipLibrary::Install([](const std::string& name) { return SoundBank::Shared().Make(name); });
}

}  // namespace wr
