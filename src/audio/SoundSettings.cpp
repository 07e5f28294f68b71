/*
 * Moves three volume levels between the stored preferences, the sliders and the mixer. OnEnable
 * works outward from the store: it reads the levels, shows them on the sliders and applies them to
 * the mixer. A slider change comes back through its setter, which updates the mixer, the
 * remembered field and the store. ConnectSliders must have run before slider changes can reach the
 * setters.
 */
#include "audio/SoundSettings.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "platform/Reflection.hpp"
#include "platform/audio/AudioCodecs.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/ui/Slider.hpp"
#include "state/SavedKeys.hpp"

namespace wr {

namespace {

std::string DbText(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

void ShowLevel(const Ref<Slider>& slider, float level) {
  if (slider) slider->SetValue(level);
}

}  // namespace

void SoundSettings::Describe() {
  WR_CLASS(SoundSettings)
      .WR_FIELD(MasterMixer)
      .WR_FIELD(MusicSlider)
      .WR_FIELD(SFXSlider)
      .WR_FIELD(MasterSlider)
      .WR_FIELD(musicSliderValue)
      .WR_FIELD(SFXSliderValue)
      .WR_FIELD(MasterSliderValue)
      .WR_OP(UpdateValues);
}

// The slider fields have to be filled in before this call: one that is null here is skipped and
// gets no listener later.
void SoundSettings::ConnectSliders() {
  // The sliders may outlive this panel; a listener left behind then does nothing.
  const Ref<SoundSettings> self(this);
  if (MusicSlider) MusicSlider->onValueChanged.AddListener([self](float v) { if (self) self->SetMusicVol(v); });
  if (SFXSlider) SFXSlider->onValueChanged.AddListener([self](float v) { if (self) self->SetSFXVol(v); });
  if (MasterSlider) MasterSlider->onValueChanged.AddListener([self](float v) { if (self) self->SetMasterVol(v); });
}

// A stored level is the slider's own value, so it lies in the slider's range; one that does not
// (a hand-edited or damaged store) is brought into the range rather than sent to the mixer.
float SoundSettings::StoredLevel(std::string_view key, const Slider* slider) const {
  const float stored = Prefs::Current().GetFloat(key, 0.0f);
  // Without a slider there is no range to hold the level to, so it is returned as read.
  if (!slider) return stored;
  const float lo = slider->minValue(), hi = slider->maxValue();
  // Tested before the range, because both comparisons below are false for NaN and it would be
  // returned as a valid level.
  if (std::isnan(stored)) {
    Log::Write("SoundSettings: stored " + std::string(key) + " is not a number; using " + DbText(hi));
    return hi;
  }
  if (stored < lo || stored > hi) {
    // For a slider running from -80 to 0, a stored 5 gives 0 and -100 gives -80.
    const float kept = std::clamp(stored, lo, hi);
    Log::Write("SoundSettings: stored " + std::string(key) + " " + DbText(stored) + " is outside the slider's " +
               DbText(lo) + ".." + DbText(hi) + "; using " + DbText(kept));
    return kept;
  }
  return stored;
}

void SoundSettings::OnEnable() {
  // All three levels are read before any slider is moved, because a slider's change event runs a
  // setter that writes to the store.
  const float music = StoredLevel(keys::kMusicValue, MusicSlider.get());
  const float sfx = StoredLevel(keys::kSFXValue, SFXSlider.get());
  const float master = StoredLevel(keys::kMasterValue, MasterSlider.get());
  ShowLevel(MusicSlider, music);
  ShowLevel(SFXSlider, sfx);
  ShowLevel(MasterSlider, master);
  // The mixer is also set directly, so it gets the level even when a slider is missing or already
  // stands at that value and reports no change.
  SetParameter("Music", music);
  SetParameter("SFX", sfx);
  SetParameter("Master", master);
}

void SoundSettings::SetParameter(const char* parameter, float level) {
  // With no mixer assigned, the setters still remember and store their level.
  if (MasterMixer) MasterMixer->SetFloat(parameter, level);
}

void SoundSettings::SetMasterVol(float masterLvl) {
  SetParameter("Master", masterLvl);
  MasterSliderValue = masterLvl;
  Prefs::Current().SetFloat(keys::kMasterValue, masterLvl);
}

void SoundSettings::SetMusicVol(float musicLvl) {
  SetParameter("Music", musicLvl);
  musicSliderValue = musicLvl;
  Prefs::Current().SetFloat(keys::kMusicValue, musicLvl);
}

void SoundSettings::SetSFXVol(float sfxLvl) {
  SetParameter("SFX", sfxLvl);
  SFXSliderValue = sfxLvl;
  Prefs::Current().SetFloat(keys::kSFXValue, sfxLvl);
}

// Writes the fields the setters filled in, not the positions the sliders have now.
void SoundSettings::UpdateValues() {
  Prefs& prefs = Prefs::Current();
  prefs.SetFloat(keys::kMusicValue, musicSliderValue);
  prefs.SetFloat(keys::kMasterValue, MasterSliderValue);
  prefs.SetFloat(keys::kSFXValue, SFXSliderValue);
}

}  // namespace wr
