// The registry's data file and the registry the splash scene builds from it.
#include <set>

#include "AudioFixture.hpp"
#include "audio/AudioManager.hpp"
#include "content/AudioContent.hpp"
#include "content/sound/SoundBank.hpp"

namespace wr::test {
namespace {

using json = nlohmann::json;

// Every name the game plays or stops through the registry.
const std::set<std::string> kGameNames = {"ButtonClick", "CheckPoint", "MainMenu", "GamePlay",  "WinLevel",
                                          "FireWorks",   "Eating",     "FootSteps", "GrassFoot", "Sheep",
                                          "Deer",        "TypeSound",  "CoinPickUP"};

// Reads the real data file, so a change to the game's sounds has to be matched in kGameNames and
// in the rules below.
TEST(SoundTable, TheGamesDataFileCarriesEveryNamedSound) {
  const SoundTableLoad loaded = LoadSoundTable(SoundTablePath());
  ASSERT_EQ(loaded.error, "");
  std::set<std::string> names;
  for (const SoundEntryData& e : loaded.table.sounds) {
    names.insert(e.name);
    // The comparison works both ways: the four named sounds must loop, and a loop on any other
    // sound fails too.
    EXPECT_EQ(e.loop, e.name == "MainMenu" || e.name == "GamePlay" || e.name == "FireWorks" || e.name == "TypeSound")
        << e.name;
    // Looping does not decide the group: FireWorks and TypeSound loop but belong to SFX.
    EXPECT_EQ(e.group, e.name == "MainMenu" || e.name == "GamePlay" ? "Music" : "SFX") << e.name;
  }
  // Comparing whole sets catches a missing name as well as one the game does not use.
  EXPECT_EQ(names, kGameNames);
  EXPECT_EQ(loaded.table.sliderMin, -80.0f);
  EXPECT_EQ(loaded.table.sliderMax, 0.0f);
  EXPECT_LT(loaded.table.placedMinDistance, loaded.table.placedMaxDistance);
}

// The documents are parsed from memory; "f.json" is only the label that the messages must begin
// with.
TEST(SoundTable, AFaultyFileIsRefusedWithItsPlace) {
  struct Case {
    const char* doc;
    const char* error;
  };
  // Indices in the messages count from 0, so the bad group in the second entry is sounds[1]. The
  // slider cases separate two rules: 0 and -80 are each within -80 to 20 but in the wrong order,
  // while -100 and 0 are in order but -100 is out of range.
  const Case cases[] = {
      {R"([])", "f.json: expected an object"},
      {R"({"sound": []})", "f.json: unknown field \"sound\""},
      {R"({})", "f.json: sounds: expected an array"},
      {R"({"sounds": [{"clip": "ButtonClick"}]})", "f.json: sounds[0].name: expected the sound's name"},
      {R"({"sounds": [{"name": "A", "clip": "Kazoo"}]})", "f.json: sounds[0].clip: there is no synthesised sound named \"Kazoo\""},
      {R"({"sounds": [{"name": "ButtonClick"}, {"name": "X", "clip": "Wind", "group": "Musc"}]})",
       "f.json: sounds[1].group: expected \"Music\", \"SFX\" or \"Master\", got \"Musc\""},
      {R"({"sounds": [{"name": "ButtonClick", "volume": 1.5}]})", "f.json: sounds[0].volume: expected a number from 0 to 1, got 1.5"},
      {R"({"sounds": [{"name": "ButtonClick", "pitch": 0}]})", "f.json: sounds[0].pitch: expected a number from 0.01 to 3"},
      {R"({"sounds": [{"name": "ButtonClick", "loop": "yes"}]})", "f.json: sounds[0].loop: expected true or false"},
      {R"({"sounds": [{"name": "ButtonClick", "volum": 0.5}]})", "f.json: sounds[0]: unknown field \"volum\""},
      {R"({"sounds": [], "sliderRange": {"min": 0, "max": -80}})", "f.json: sliderRange: min must be below max"},
      {R"({"sounds": [], "sliderRange": {"min": -100, "max": 0}})", "f.json: sliderRange.min: expected a number from -80 to 20"},
      {R"({"sounds": [], "placedSources": {"minDistance": 50, "maxDistance": 5}})",
       "f.json: placedSources: minDistance must be below maxDistance"},
  };
  for (const Case& c : cases) {
    const SoundTableLoad r = ParseSoundTable(json::parse(c.doc), "f.json");
    EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << c.doc << "\n  gave: " << r.error;
  }
  // Only name and clip are given, so the group, loop and volume checked below are all defaults.
  // Name and clip differ here, which shows that the defaults follow the clip.
  const SoundTableLoad ok = ParseSoundTable(json::parse(R"({"sounds": [{"name": "Tune", "clip": "MainMenu"}]})"), "f.json");
  ASSERT_EQ(ok.error, "");
  EXPECT_EQ(ok.table.sounds[0].group, "Music") << "a music clip defaults to the Music group";
  EXPECT_TRUE(ok.table.sounds[0].loop) << "and to looping";
  EXPECT_FLOAT_EQ(ok.table.sounds[0].volume, 0.7f);
}

using AudioContentTest = AudioFixture;

// Builds the registry from a small table made here, so the result does not depend on the game's
// data file.
TEST_F(AudioContentTest, TheRegistryHoldsTheTablesEntriesWithDeferredClips) {
  SoundTable table;
  // The fields go by position: name, clip and group come first, and loop is last. "Tune" plays the
  // clip "GamePlay", so mixing up name and clip would show.
  table.sounds = {{"Click", "ButtonClick", "SFX", 0.5f, 1.2f, false}, {"Tune", "GamePlay", "Music", 0.4f, 1.0f, true}};
  GameObject* root = BuildAudioManager(table);
  auto* registry = root->GetComponent<AudioManager>();
  ASSERT_EQ(registry->sounds.size(), 2u);
  const Sound& tune = registry->sounds[1];
  // The shared bank hands out the same clip for the same name, so asking again gives something to
  // compare with.
  EXPECT_EQ(tune.clip, SoundBank::Shared().Make("GamePlay"));
  EXPECT_EQ(tune.mixer, &AudioMixer::Main().music());
  EXPECT_FLOAT_EQ(tune.volume, 0.4f);
  EXPECT_TRUE(tune.loop);
  // The bank is the program's: a test before this one may have rendered the clip already.
  const bool renderedBefore = tune.clip->rendered();
  Frames(1);
  registry->PlaySound("Tune");
  EXPECT_TRUE(registry->sounds[1].isPlaying());
  // The length of 24 seconds is known without rendering any samples, which the next check relies
  // on.
  EXPECT_NEAR(tune.clip->length(), 24.0, 1e-6);
  EXPECT_EQ(tune.clip->rendered(), renderedBefore) << "the null backend never needs a sample";
}

// Covers a source that sits on an object of its own, outside the registry, and must still obey the
// mixer.
TEST_F(AudioContentTest, AnEffectSourceOfItsOwnPlaysThroughTheEffectsGroup) {
  GameObject* zebra = GameObject::Create("Zebra");
  AudioSource* cry = AddEffectSource(*zebra, "Zebra", 0.8f);
  EXPECT_EQ(cry->clip, SoundBank::Shared().Make("Zebra"));
  EXPECT_EQ(cry->outputAudioMixerGroup, &AudioMixer::Main().sfx());
  EXPECT_EQ(cry->spatialBlend, 1.0f);
  EXPECT_EQ(cry->maxDistance, GameSoundTable().placedMaxDistance);
  Frames(1);
  // -80 is the bottom of the slider's range and has to mean full silence: the source's own volume
  // of 0.8 must come out as a gain of exactly 0.
  AudioMixer::Main().SetFloat("SFX", -80.0f);
  cry->Play();
  // VoiceOf also fails unless exactly one voice is live, so a cry that never started cannot pass
  // as a silent one.
  EXPECT_EQ(VoiceOf("Zebra").gain, 0.0f) << "the effects slider reaches the animals' cries";
}

}  // namespace
}  // namespace wr::test
