/*
 * Levels are stored in decibels and become linear gain only when Gain() is asked for, so a change
 * to Master reaches Music and SFX without touching them. The parameter calls share one lookup by
 * group name.
 */
#include "platform/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Engine.hpp"

namespace wr {

float AudioMixerGroup::Gain() const {
  float gain = AudioMixer::DbToGain(volumeDb_);
  // Gains multiply up the chain: Music at -20 dB under Master at -20 dB gives 0.1 × 0.1 = 0.01. A
  // silent parent makes the product 0.
  for (const AudioMixerGroup* g = parent_; g; g = g->parent_) gain *= AudioMixer::DbToGain(g->volumeDb_);
  return gain;
}

AudioMixer::AudioMixer() {
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    groups_[i].name_ = kGroupNames[i];
    groups_[i].mixer_ = this;
    // These pointers lead into this object's own array, so the mixer must stay where it was built.
    groups_[i].parent_ = i == 0 ? nullptr : &groups_[0];
    groups_[i].volumeDb_ = kAssetDb;
  }
}

AudioMixer& AudioMixer::Main() { return Engine::Get().Service<AudioMixer>(); }

bool AudioMixer::HasGroup(std::string_view name) {
  return std::any_of(std::begin(kGroupNames), std::end(kGroupNames), [&](const char* g) { return name == g; });
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) {
  for (AudioMixerGroup& g : groups_)
    if (g.name_ == name) return &g;
  return nullptr;
}

AudioMixerGroup* AudioMixer::ParameterGroup(std::string_view parameter) const {
  // Each exposed parameter is its group's attenuation and carries the group's name.
  for (const AudioMixerGroup& g : groups_)
    if (g.name_ == parameter) return const_cast<AudioMixerGroup*>(&g);
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
  AudioMixerGroup* g = ParameterGroup(parameter);
  // NaN has to be caught here, since clamp would let it through.
  if (!g || std::isnan(db)) return false;
  g->volumeDb_ = std::clamp(db, kSilenceDb, kMaxDb);
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& db) const {
  const AudioMixerGroup* g = ParameterGroup(parameter);
  if (!g) return false;
  db = g->volumeDb_;
  return true;
}

void AudioMixer::ResetToAsset() {
  for (AudioMixerGroup& g : groups_) g.volumeDb_ = kAssetDb;
}

float AudioMixer::DbToGain(float db) {
  // Written as a negated test so that NaN also ends as silence.
  if (!(db > kSilenceDb)) return 0.0f;
  return std::pow(10.0f, std::min(db, kMaxDb) / 20.0f);
}

}  // namespace wr
