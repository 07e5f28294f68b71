// The named-sound registry: its sources, play and stop by name, and its one life per run.
#include "AudioFixture.hpp"
#include "audio/AudioManager.hpp"
#include "platform/MemoryPrefs.hpp"
#include "platform/Prefs.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"

namespace wr::test {
namespace {

using Kind = AudioEvent::Kind;

// Checks a registry that plays and stops sounds by name, from its making to its survival across
// scene loads. Most tests build one with MakeRegistry, run a frame so that each entry gets its own
// source, then call PlaySound or StopSound. Results are read from the entries and from the null
// backend, which keeps the voices and a list of play and stop events. The stored-levels test
// builds a bare registry and reads the mixer instead.
class AudioManagerTest : public AudioFixture {
 protected:
  // The loop flag also picks the mixer group: looped entries go to music, the rest to sfx. The
  // source is left unset, because making it is the registry's job.
  Sound Entry(const char* name, ClipRef clip, bool loop = false) {
    Sound s;
    s.name = name;
    s.clip = std::move(clip);
    s.mixer = loop ? &AudioMixer::Main().music() : &AudioMixer::Main().sfx();
    s.loop = loop;
    return s;
  }

  // A registry as a scene would hold it: click, music, and a second "ButtonClick".
  AudioManager* MakeRegistry(const char* objectName = "AudioManager") {
    // Inside this scope the entries can be added after AddComponent and still be seen when the
    // registry makes its sources.
    BuildScope scope;
    GameObject* o = GameObject::Create(objectName);
    auto* m = o->AddComponent<AudioManager>();
    m->sounds.push_back(Entry("ButtonClick", click));
    m->sounds.push_back(Entry("GamePlay", music, true));
    m->sounds.push_back(Entry("ButtonClick", other));
    return m;
  }

  // The lengths matter to the tests: the click must outlast a few frames, and the music must be
  // shorter than the three seconds one test waits, so that only a loop is still heard.
  ClipRef click = ToneClip("click", 0.2);
  ClipRef music = ToneClip("music", 2.0);
  ClipRef other = ToneClip("other", 0.2);
};

TEST_F(AudioManagerTest, MakesOneSourcePerEntryBeforeItsFirstFrame) {
  AudioManager* m = MakeRegistry();
  EXPECT_EQ(AudioManager::instance.get(), m);
  EXPECT_FALSE(m->sounds[0].source) << "sources come once before the first frame";
  Frames(1);
  // The position in the list is part of the object's name, which keeps the two ButtonClick entries
  // apart.
  const char* names[] = {"Sound_0_ButtonClick", "Sound_1_GamePlay", "Sound_2_ButtonClick"};
  for (int i = 0; i < 3; ++i) {
    const Sound& s = m->sounds[static_cast<std::size_t>(i)];
    ASSERT_TRUE(s.source) << i;
    EXPECT_EQ(s.source->gameObject().name, names[i]);
    EXPECT_EQ(s.source->gameObject().parent(), &m->gameObject());
    EXPECT_EQ(s.source->clip, s.clip);
    EXPECT_EQ(s.source->outputAudioMixerGroup, s.mixer);
    EXPECT_EQ(s.source->loop, s.loop);
  }
}

TEST_F(AudioManagerTest, PlaysAndStopsTheFirstEntryOfAName) {
  AudioManager* m = MakeRegistry();
  Frames(1);
  // Changed after the sources were made, so the gain and pitch below can come out right only if
  // PlaySound takes them from the entry.
  m->sounds[0].volume = 0.4f;
  m->sounds[0].pitch = 1.5f;
  m->PlaySound("ButtonClick");
  EXPECT_TRUE(m->sounds[0].isPlaying());
  EXPECT_FALSE(m->sounds[2].isPlaying()) << "a later entry of the same name is never reached";
  EXPECT_FLOAT_EQ(VoiceOf("click").gain, 0.4f);
  EXPECT_FLOAT_EQ(VoiceOf("click").pitch, 1.5f);

  m->sounds[0].volume = 0.9f;  // applied at every play
  // Three frames are 0.05 s of a 0.2 s click, so the first play would still be sounding if the
  // second were layered on it.
  Frames(3);
  m->PlaySound("ButtonClick");
  EXPECT_EQ(null->VoicesOf("click").size(), 1u) << "a second play restarts rather than layers";
  EXPECT_EQ(null->Count(Kind::Play, "click"), 2);
  EXPECT_FLOAT_EQ(VoiceOf("click").gain, 0.9f);

  m->sounds[2].source->Play();  // the shadowed entry plays only when reached directly...
  m->StopSound("ButtonClick");
  EXPECT_FALSE(m->sounds[0].isPlaying());
  EXPECT_TRUE(m->sounds[2].isPlaying()) << "...and StopSound does not reach it either";
  EXPECT_EQ(null->Count(Kind::Play, "other"), 1);
}

TEST_F(AudioManagerTest, NamesNoEntryHasAreIgnoredSilently) {
  AudioManager* m = MakeRegistry();
  Frames(1);
  // Counted after the first frame, so anything logged while the registry was set up does not
  // matter.
  const auto logged = Log::TotalWritten();
  // Names must match exactly: a different case or a trailing space is already another name.
  for (const char* name : {"Roar", "buttonclick", "ButtonClick ", ""}) {
    m->PlaySound(name);
    m->StopSound(name);
  }
  EXPECT_EQ(null->events().size(), 0u);
  EXPECT_EQ(Log::TotalWritten(), logged);
}

TEST_F(AudioManagerTest, ALaterRegistryRemovesItselfAndTheMusicPlaysOn) {
  // Scene 0 brings a registry and starts the music; scene 1, loaded later, brings its own copy.
  SceneManager& scenes = engine.scenes();
  AudioManager* first = nullptr;
  // A Ref turns false once its object is destroyed, where a plain pointer would dangle. The first
  // registry is expected to live on, so a plain pointer does for it.
  Ref<AudioManager> copy;
  scenes.Register(0, "Splash", [&](SceneBuild& b) { b.Step([&] { first = MakeRegistry(); }); });
  scenes.Register(1, "Menu", [&](SceneBuild& b) { b.Step([&] { copy = MakeRegistry("AudioManager (copy)"); }); });
  auto load = scenes.LoadAsync(0);
  while (!load->isDone()) Frames(1);
  // One more frame after the load, so that the sources exist before PlaySound needs them.
  Frames(1);
  ASSERT_EQ(AudioManager::instance.get(), first);
  first->PlaySound("GamePlay");

  load = scenes.LoadAsync(1);
  while (!load->isDone()) Frames(1);
  EXPECT_FALSE(copy) << "the copy destroyed its own object";
  EXPECT_EQ(AudioManager::instance.get(), first) << "the first registry survived the load";
  EXPECT_EQ(scenes.activeScene()->FindRoot("AudioManager (copy)"), nullptr);
  EXPECT_EQ(null->VoicesOf("music").size(), 1u);
  // Longer than the 2 s clip, so the music must have looped as well as outlived the load.
  Seconds(3.0);
  EXPECT_TRUE(first->sounds[1].isPlaying()) << "music goes on across scene loads until stopped";
  AudioManager::instance->StopSound("GamePlay");
  EXPECT_FALSE(first->sounds[1].isPlaying());
}

// The stored levels reach the mixer when the registry is made; a damaged store is brought into
// the sliders' range, and a level that is not a number leaves the mixer's own level.
TEST_F(AudioManagerTest, AppliesTheStoredLevelsWhenMade) {
  // One row per outcome: -80 is in range and passes unchanged, 15 is brought down to 0, and NaN
  // leaves the level the mixer had.
  struct Case {
    const char* key;
    const char* parameter;
    float stored;
    float heard;
  } cases[] = {{"MusicValue", "Music", -80.0f, -80.0f},
               {"SFXValue", "SFX", 15.0f, 0.0f},
               {"MasterValue", "Master", std::nanf(""), AudioMixer::kAssetDb}};
  for (const Case& c : cases) Prefs::Current().SetFloat(c.key, c.stored);
  // Gives Master the level that the NaN row expects to find untouched.
  AudioMixer::Main().SetFloat("Master", AudioMixer::kAssetDb);
  {
    // The mixer is assigned after AddComponent, yet the levels are heard without running a frame:
    // they are applied once the scope has closed.
    BuildScope scope;
    auto* m = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    m->MasterMixer = &AudioMixer::Main();
  }
  for (const Case& c : cases) {
    // A start value that no row expects, so a level that was not written cannot pass.
    float db = 1234.0f;
    ASSERT_TRUE(AudioMixer::Main().GetFloat(c.parameter, db));
    EXPECT_EQ(db, c.heard) << c.key;
  }
  EXPECT_TRUE(Log::Contains("AudioManager: stored SFXValue 15 is outside -80..0; using 0"));
  EXPECT_TRUE(Log::Contains("AudioManager: stored MasterValue is not a number; the mixer keeps its level"));
  EXPECT_TRUE(std::isnan(Prefs::Current().GetFloat("MasterValue", 0.0f))) << "the store is left as it was";
}

}  // namespace
}  // namespace wr::test
