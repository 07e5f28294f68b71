#pragma once
// The game's mixer: three groups, Master at the top with Music and SFX routed into it, and one
// exposed float parameter per group ("Master", "Music", "SFX") holding the group's attenuation in
// decibels. 0 dB is unity gain; -80 dB and below is silence; +20 dB is the most a group may add.
// The mixer is an asset: one for the whole process, so group pointers held by sources never dangle.

#include <array>
#include <string>
#include <string_view>

namespace wr {

class AudioMixer;

class AudioMixerGroup {
 public:
  AudioMixerGroup() = default;  // groups are made, named and routed by their mixer
  AudioMixerGroup(const AudioMixerGroup&) = delete;
  AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

  const std::string& name() const { return name_; }
  AudioMixerGroup* parent() const { return parent_; }
  AudioMixer& mixer() const { return *mixer_; }
  float volumeDb() const { return volumeDb_; }
  // Linear gain of this group times that of every group it routes into.
  float Gain() const;

 private:
  friend class AudioMixer;

  std::string name_;                  // "Master", "Music" or "SFX"
  AudioMixerGroup* parent_ = nullptr; // the group this one routes into; null for Master
  AudioMixer* mixer_ = nullptr;       // owner
  float volumeDb_ = 0.0f;             // attenuation, dB, kept within kSilenceDb..kMaxDb
};

class AudioMixer {
 public:
  static constexpr float kSilenceDb = -80.0f;  // this level and below are silent
  static constexpr float kMaxDb = 20.0f;       // the most boost a parameter may hold
  static constexpr float kAssetDb = 0.0f;      // every parameter's level in the asset

  AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // The game's mixer asset, as the live engine holds it: every engine starts at the asset's
  // levels.
  static AudioMixer& Main();

  AudioMixerGroup& master() { return groups_[0]; }
  AudioMixerGroup& music() { return groups_[1]; }
  AudioMixerGroup& sfx() { return groups_[2]; }
  // A group by its name ("Master", "Music", "SFX"); null for any other name.
  AudioMixerGroup* FindGroup(std::string_view name);
  // Whether the asset has a group of this name: for data checked before any engine runs.
  static bool HasGroup(std::string_view name);

  // Writes an exposed parameter, in dB; values outside kSilenceDb..kMaxDb are held at the nearer
  // end. False (and nothing changes) for an unknown name or a value that is not a number.
  bool SetFloat(std::string_view parameter, float db);
  // Reads an exposed parameter; false for an unknown name (`db` is left alone).
  bool GetFloat(std::string_view parameter, float& db) const;
  // Every parameter back to the asset's level.
  void ResetToAsset();

  // 10^(dB/20), with kSilenceDb and below giving exactly 0.
  static float DbToGain(float db);

 private:
  AudioMixerGroup* ParameterGroup(std::string_view parameter) const;

  static constexpr const char* kGroupNames[] = {"Master", "Music", "SFX"};  // in groups_ order
  std::array<AudioMixerGroup, 3> groups_;  // Master, Music, SFX
};

}  // namespace wr
