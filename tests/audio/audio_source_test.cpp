// The mixer, sound sources and the null backend's clock.
#include <cmath>
#include <limits>

#include "AudioFixture.hpp"
#include "platform/audio/AudioListener.hpp"

namespace wr::test {
namespace {

using Kind = AudioEvent::Kind;

// Follows a sound's loudness and life from the mixer's parameters to the voices of the null
// backend. The mixer tests use a mixer of their own. The source tests play clips through
// AudioSource, then run frames, which carry changed settings to the voices and move the backend's
// clock by 1/60 s each. What is heard is read back from the voices and from the recorded events,
// so the timing is exact and needs no sound device.
TEST(AudioMixer, ParametersByNameInDecibels) {
  AudioMixer mixer;
  struct Case {
    const char* name;
    float set;
    bool accepted;
    float reads;
  };
  const Case cases[] = {
      {"Master", -12.5f, true, -12.5f},
      {"Music", -80.0f, true, -80.0f},
      {"SFX", 20.0f, true, 20.0f},
      {"SFX", 35.0f, true, 20.0f},       // held at the most boost
      {"Music", -200.0f, true, -80.0f},  // held at silence
      {"music", -10.0f, false, 0.0f},    // names are exact
      {"Ambience", -10.0f, false, 0.0f},
  };
  for (const Case& c : cases) {
    // Each case starts from the asset's levels, so one row's setting cannot help the next.
    mixer.ResetToAsset();
    EXPECT_EQ(mixer.SetFloat(c.name, c.set), c.accepted) << c.name << " " << c.set;
    // For an unknown name GetFloat must return false and leave its output alone, so 123 has to
    // come back unchanged.
    float db = 123.0f;
    EXPECT_EQ(mixer.GetFloat(c.name, db), c.accepted) << c.name;
    EXPECT_FLOAT_EQ(db, c.accepted ? c.reads : 123.0f) << c.name << " " << c.set;
  }
  mixer.SetFloat("Music", -20.0f);
  EXPECT_FALSE(mixer.SetFloat("Music", std::numeric_limits<float>::quiet_NaN()));
  float db = 0.0f;
  mixer.GetFloat("Music", db);
  EXPECT_EQ(db, -20.0f) << "a value that is not a number changes nothing";
}

TEST(AudioMixer, GroupsRouteIntoMaster) {
  AudioMixer mixer;
  EXPECT_EQ(mixer.music().parent(), &mixer.master());
  EXPECT_EQ(mixer.sfx().parent(), &mixer.master());
  EXPECT_FLOAT_EQ(mixer.music().Gain(), 1.0f) << "0 dB is unity";
  // A level of -6.0206 dB is a gain of 10^(-6.0206/20), or 0.5. Music passes through its own group
  // and Master, 0.5 × 0.5 = 0.25, while sfx is lowered by Master alone.
  mixer.SetFloat("Master", -6.0206f);
  mixer.SetFloat("Music", -6.0206f);
  EXPECT_NEAR(mixer.music().Gain(), 0.25f, 1e-4);
  EXPECT_NEAR(mixer.sfx().Gain(), 0.5f, 1e-4);
  // By the formula -80 dB would still give 0.0001. The exact comparison with 0 checks that the
  // bottom of the range is treated as full silence.
  mixer.SetFloat("SFX", -80.0f);
  EXPECT_EQ(mixer.sfx().Gain(), 0.0f) << "-80 dB is silence, not a whisper";
}

class AudioSourceTest : public AudioFixture {};

TEST_F(AudioSourceTest, MixerParametersReachTheVoicesEveryFrame) {
  AudioMixer& mixer = AudioMixer::Main();
  AudioSource* music = MakeSource("Music", ToneClip("tune", 10));
  music->outputAudioMixerGroup = &mixer.music();
  music->volume = 0.5f;
  AudioSource* click = MakeSource("Click", ToneClip("click", 10));
  click->outputAudioMixerGroup = &mixer.sfx();
  AudioSource* direct = MakeSource("Direct", ToneClip("direct", 10));  // no group: bypasses the mixer
  Frames(1);
  music->Play();
  click->Play();
  direct->Play();
  // Read before another frame has run: Play itself must start the voice at the right gain, or its
  // first moment would be too loud.
  EXPECT_FLOAT_EQ(VoiceOf("tune").gain, 0.5f);

  mixer.SetFloat("Master", -6.0206f);
  mixer.SetFloat("Music", -6.0206f);
  Frames(1);
  // Volume 0.5 × Music 0.5 × Master 0.5 = 0.125. The click has only Master's 0.5, and the source
  // without a group stays at 1.
  EXPECT_NEAR(VoiceOf("tune").gain, 0.125f, 1e-4);
  EXPECT_NEAR(VoiceOf("click").gain, 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(VoiceOf("direct").gain, 1.0f);

  music->volume = 1.0f;  // fields changed while playing are heard at once, too
  mixer.SetFloat("Master", -80.0f);
  Frames(1);
  EXPECT_EQ(VoiceOf("tune").gain, 0.0f);
  EXPECT_EQ(VoiceOf("click").gain, 0.0f);
  EXPECT_TRUE(music->isPlaying()) << "a silenced source still plays";
}

TEST_F(AudioSourceTest, AClipEndsAfterItsLengthAndALoopGoesOn) {
  AudioSource* once = MakeSource("Once", ToneClip("once", 1.0));
  AudioSource* looped = MakeSource("Loop", ToneClip("loop", 1.0));
  AudioSource* fast = MakeSource("Fast", ToneClip("fast", 1.0));
  looped->loop = true;
  fast->pitch = 2.0f;
  Frames(1);
  once->Play();
  looped->Play();
  fast->Play();
  EXPECT_TRUE(once->isPlaying()) << "playing from the call on";
  // At pitch 2 the fast source has played 58/60 s of its clip after 29 frames and 62/60 s after
  // 31, so its end falls between the two checks.
  Frames(29);
  EXPECT_TRUE(fast->isPlaying());
  Frames(2);
  EXPECT_FALSE(fast->isPlaying()) << "pitch 2 plays a 1 s clip in 0.5 s";
  // This makes 58 frames in all, just short of the 1 s clip; the two that follow bring it to its
  // full length.
  Frames(27);
  EXPECT_TRUE(once->isPlaying());
  EXPECT_NEAR(once->time(), 58.0 / 60, 1e-3);
  Frames(2);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_EQ(null->Count(Kind::End, "once"), 1);
  // The loop has now run for 4.25 s, so its time must have wrapped round. Wrapping is not an end,
  // and no End event may be recorded for it.
  Seconds(3.25);
  EXPECT_TRUE(looped->isPlaying());
  EXPECT_LT(looped->time(), 1.0f);
  EXPECT_EQ(null->Count(Kind::End, "loop"), 0);
  looped->Stop();
  EXPECT_FALSE(looped->isPlaying());
  EXPECT_EQ(null->Count(Kind::Stop, "loop"), 1);
  EXPECT_EQ(audio->soundingSources(), 0);
}

TEST_F(AudioSourceTest, PlayRestartsButOneShotsLayer) {
  AudioSource* src = MakeSource("Src", ToneClip("main", 1.0));
  const ClipRef shot = ToneClip("shot", 1.0);
  src->volume = 0.8f;
  Frames(1);
  src->Play();
  // Moves the playhead off zero, without which the time check after the second Play would prove
  // nothing.
  Frames(10);
  src->Play();
  EXPECT_EQ(null->VoicesOf("main").size(), 1u) << "a second Play cuts the first";
  EXPECT_EQ(src->time(), 0.0f) << "and starts again from the top";
  src->PlayOneShot(shot, 0.5f);
  src->PlayOneShot(shot, 0.5f);
  EXPECT_EQ(null->VoicesOf("shot").size(), 2u);
  EXPECT_FLOAT_EQ(VoiceOf("main").gain, 0.8f);
  // 0.8 × 0.5 = 0.4. Two voices carry this clip, so one is picked by index.
  EXPECT_FLOAT_EQ(null->SettingsOf(null->VoicesOf("shot")[0])->gain, 0.4f) << "volume × volumeScale";
  src->Play();
  EXPECT_EQ(null->VoicesOf("shot").size(), 2u) << "Play leaves the one-shots alone";
  src->Stop();
  EXPECT_EQ(null->activeVoices(), 0) << "Stop ends the one-shots too";

  src->PlayOneShot(shot);
  EXPECT_TRUE(src->isPlaying()) << "a one-shot alone counts as playing";
  Seconds(1.1);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, InactiveOrDestroyedSourcesAreSilent) {
  AudioSource* src = MakeSource("Src", ToneClip("main", 5.0));
  // Looping rules out the clip simply ending, so silence below must come from the object's state.
  src->loop = true;
  Frames(1);
  src->Play();
  src->gameObject().SetActive(false);
  EXPECT_FALSE(src->isPlaying()) << "switching the object off stops its sound";
  src->Play();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(Log::Contains("cannot play while its object is inactive"));
  src->gameObject().SetActive(true);
  EXPECT_FALSE(src->isPlaying()) << "and it does not resume by itself";

  // With the flag set, going from inactive to active starts the sound; without it, the same switch
  // above left the source silent.
  src->playOnAwake = true;
  src->gameObject().SetActive(false);
  src->gameObject().SetActive(true);
  EXPECT_TRUE(src->isPlaying()) << "unless it plays on awake";

  // The destruction is checked after a frame, and through the backend and the service rather than
  // through src, whose object is gone by then.
  Destroy(&src->gameObject());
  Frames(1);
  EXPECT_EQ(null->activeVoices(), 0);
  EXPECT_EQ(audio->soundingSources(), 0);

  AudioSource* none = MakeSource("None", nullptr);
  none->Play();
  none->PlayOneShot(nullptr);
  EXPECT_FALSE(none->isPlaying()) << "no clip plays nothing";
}

TEST_F(AudioSourceTest, VoicesRunOutQuietly) {
  const ClipRef clip = ToneClip("crowd", 2.0);
  std::vector<AudioSource*> sources;
  // Six sources more than there are voices. They are played in order, so the last six find none
  // free, and sources.back() is one of them.
  for (int i = 0; i < AudioBackend::kMaxVoices + 6; ++i) sources.push_back(MakeSource("S", clip));
  Frames(1);
  for (AudioSource* s : sources) s->Play();
  EXPECT_EQ(null->activeVoices(), AudioBackend::kMaxVoices);
  EXPECT_FALSE(sources.back()->isPlaying());
  // Frees exactly one voice, which the last source then takes. The first source still holds its
  // old handle, and unless that handle went stale it would report the other source's sound as its
  // own.
  sources.front()->Stop();
  sources.back()->Play();
  EXPECT_TRUE(sources.back()->isPlaying()) << "a freed voice is used again";
  EXPECT_FALSE(sources.front()->isPlaying()) << "and the old handle does not see the new voice";
}

TEST_F(AudioSourceTest, PlacedSourcesAndTheListenerFollowTheirObjects) {
  AudioSource* src = MakeSource("Lion", ToneClip("roar", 5.0));
  src->spatialBlend = 1.0f;
  GameObject* camera = GameObject::Create("Camera");
  camera->AddComponent<AudioListener>();
  camera->transform().SetPosition({0, 2, -5});
  Frames(1);
  src->Play();
  // Moved after Play, so the position read below shows that a voice follows its object and is not
  // fixed where it started.
  src->transform().SetPosition({3, 0, 4});
  Frames(1);
  const VoiceSettings v = VoiceOf("roar");
  EXPECT_TRUE(v.spatial);
  EXPECT_EQ(v.position, glm::vec3(3, 0, 4));
  EXPECT_EQ(null->listener().position, glm::vec3(0, 2, -5));
  // The blend is changed while the voice sounds, and the next frame must make it unplaced.
  src->spatialBlend = 0.0f;
  Frames(1);
  EXPECT_FALSE(VoiceOf("roar").spatial);
}


TEST_F(AudioSourceTest, APausedServiceHoldsEveryVoiceWhereItIs) {
  AudioSource* s = MakeSource("Short", ToneClip("short", 0.5));
  Frames(1);
  s->Play();
  // Half of the 0.5 s clip. The 2 s pause would run out the rest many times over if time passed,
  // and the 0.4 s after it covers the remaining 0.25 s.
  Seconds(0.25);
  audio->SetPaused(true);  // the window lost focus
  Seconds(2);
  EXPECT_TRUE(s->isPlaying()) << "no time passes for a paused voice";
  audio->SetPaused(false);
  Seconds(0.4);
  EXPECT_FALSE(s->isPlaying());
}

}  // namespace
}  // namespace wr::test
