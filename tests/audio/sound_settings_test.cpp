// The settings panel's volume sliders: stored levels, mixer parameters and sliders are one number.
#include <cmath>
#include <limits>

#include "AudioFixture.hpp"
#include "audio/SoundSettings.hpp"
#include "content/AudioContent.hpp"
#include "platform/MemoryPrefs.hpp"
#include "platform/Prefs.hpp"
#include "platform/ui/Slider.hpp"

namespace wr::test {
namespace {

// Drives a settings panel whose three sliders, the mixer's parameters and the stored preferences
// must agree. The fixture builds the panel switched off. Opening it brings the stored levels to
// the sliders and the mixer, and moving a slider afterwards writes the mixer, the component's
// field and the stored key together. Tests that need certain stored levels therefore set them
// before calling Open.
class SoundSettingsTest : public AudioFixture {
 protected:
  SoundSettingsTest() {
    panel = GameObject::Create("SettingsPanel");
    // Switched off before the components are added, so the stored levels are not applied until a
    // test opens the panel.
    panel->SetActive(false);
    master = GameObject::Create("Master", panel)->AddComponent<Slider>();
    music = GameObject::Create("Music", panel)->AddComponent<Slider>();
    sfx = GameObject::Create("SFX", panel)->AddComponent<Slider>();
    settings = AddSoundSettings(*panel, master, music, sfx, SoundTable{});
  }

  float Param(const char* name) {
    // Lies outside the mixer's range, so it cannot be taken for a real level.
    float db = 999.0f;
    EXPECT_TRUE(AudioMixer::Main().GetFloat(name, db));
    return db;
  }
  void Open() { panel->SetActive(true); }
  void Close() { panel->SetActive(false); }

  GameObject* panel = nullptr;
  Slider* master = nullptr;
  Slider* music = nullptr;
  Slider* sfx = nullptr;
  SoundSettings* settings = nullptr;
};

TEST_F(SoundSettingsTest, TheSlidersRunInTheMixersDecibels) {
  for (Slider* s : {master, music, sfx}) {
    EXPECT_EQ(s->minValue(), -80.0f);
    EXPECT_EQ(s->maxValue(), 0.0f);
  }
  EXPECT_EQ(settings->MasterMixer, &AudioMixer::Main());
}

TEST_F(SoundSettingsTest, FirstStartShowsZeroAndSetsTheMixerToZero) {
  AudioMixer::Main().SetFloat("Music", -30.0f);  // until the panel opens the mixer keeps its level
  AudioMixer::Main().SetFloat("Master", -12.0f);
  // Runs a frame with the panel closed, to show that its mere presence does not touch the mixer.
  Frames(1);
  EXPECT_EQ(Param("Music"), -30.0f);
  Open();
  // Nothing is stored yet, so the sliders show 0, and the mixer is set to match them rather than
  // the other way round.
  for (Slider* s : {master, music, sfx}) EXPECT_EQ(s->value(), 0.0f);
  for (const char* p : {"Master", "Music", "SFX"}) EXPECT_EQ(Param(p), 0.0f) << p;
}

TEST_F(SoundSettingsTest, EveryOpeningBringsTheStoredLevels) {
  Prefs& prefs = Prefs::Current();
  prefs.SetFloat("MusicValue", -20.0f);
  prefs.SetFloat("SFXValue", -10.0f);
  prefs.SetFloat("MasterValue", -5.0f);
  Open();
  EXPECT_EQ(music->value(), -20.0f);
  EXPECT_EQ(sfx->value(), -10.0f);
  EXPECT_EQ(master->value(), -5.0f);
  EXPECT_EQ(Param("Music"), -20.0f);
  EXPECT_EQ(Param("SFX"), -10.0f);
  EXPECT_EQ(Param("Master"), -5.0f);
  Close();
  prefs.SetFloat("SFXValue", -70.0f);
  // Wipes the levels of the first opening, so those read after the second must have come from the
  // store again. Music was not stored anew and still has to return to -20.
  AudioMixer::Main().ResetToAsset();
  Open();
  EXPECT_EQ(sfx->value(), -70.0f);
  EXPECT_EQ(Param("SFX"), -70.0f);
  EXPECT_EQ(Param("Music"), -20.0f);
}

TEST_F(SoundSettingsTest, MovingASliderSetsItsParameterItsFieldAndItsKeyAtOnce) {
  Open();
  struct Case {
    Slider* slider;
    const char* parameter;
    // A pointer to member lets one loop check a different field of the same component in each row.
    float SoundSettings::*field;
    const char* key;
  };
  const Case cases[] = {
      {music, "Music", &SoundSettings::musicSliderValue, "MusicValue"},
      {sfx, "SFX", &SoundSettings::SFXSliderValue, "SFXValue"},
      {master, "Master", &SoundSettings::MasterSliderValue, "MasterValue"},
  };
  // The sliders get -10, -25 and -40. Different levels make a slider wired to the wrong parameter,
  // field or key show up.
  float level = -10.0f;
  for (const Case& c : cases) {
    c.slider->SetValue(level);
    EXPECT_EQ(Param(c.parameter), level) << c.parameter;
    EXPECT_EQ(settings->*c.field, level) << c.parameter;
    // The fallback of 1 is above the sliders' range, so a key that was not written cannot pass.
    EXPECT_EQ(Prefs::Current().GetFloat(c.key, 1.0f), level) << c.key;
    level -= 15.0f;
  }
  EXPECT_EQ(Param("Music"), -10.0f) << "each slider moves only its own parameter";
}

TEST_F(SoundSettingsTest, UpdateValuesStoresTheRememberedLevels) {
  // The fields are set directly, with the panel closed and no slider moved, so UpdateValues alone
  // can have stored them.
  settings->musicSliderValue = -1.0f;
  settings->SFXSliderValue = -2.0f;
  settings->MasterSliderValue = -3.0f;
  settings->UpdateValues();
  EXPECT_EQ(Prefs::Current().GetFloat("MusicValue", 0.0f), -1.0f);
  EXPECT_EQ(Prefs::Current().GetFloat("SFXValue", 0.0f), -2.0f);
  EXPECT_EQ(Prefs::Current().GetFloat("MasterValue", 0.0f), -3.0f);
}

TEST_F(SoundSettingsTest, ADamagedStoredLevelIsBroughtIntoTheSlidersRange) {
  Prefs::Current().SetFloat("MusicValue", 50.0f);  // would be a +20 dB boost
  // NaN compares false with both ends of the range, so a clamp built on comparisons would let it
  // through; it needs a check of its own.
  Prefs::Current().SetFloat("SFXValue", std::numeric_limits<float>::quiet_NaN());
  Open();
  EXPECT_EQ(music->value(), 0.0f);
  EXPECT_EQ(Param("Music"), 0.0f);
  EXPECT_EQ(Param("SFX"), 0.0f);
  EXPECT_TRUE(Log::Contains("SoundSettings: stored MusicValue 50 is outside the slider's -80..0; using 0"));
  EXPECT_TRUE(Log::Contains("SoundSettings: stored SFXValue is not a number"));
}

}  // namespace
}  // namespace wr::test
