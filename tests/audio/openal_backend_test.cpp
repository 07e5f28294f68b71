// The OpenAL path itself, on OpenAL Soft's silent "null" device (there is no sound card here).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/Log.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/OpenAlAudioBackend.hpp"
#include "support/EngineFixture.hpp"

namespace wr::test {
namespace {

// Plays short clips through the real OpenAL backend, which mixes in real time without being heard.
// Each fixture test opens its own backend, starts voices and asks about them by the VoiceId that
// Start returned. Since the device keeps its own clock, the tests sleep and poll up to a deadline
// where a clip has to end. The last test goes through AudioSystem's choice of backend instead.
class OpenAlBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before Open, because OpenAL Soft picks its driver when it starts up.
    setenv("ALSOFT_DRIVERS", "null", 0);  // keep a caller's choice
    std::string error;
    backend = OpenAlAudioBackend::Open(error);
    // A fatal failure in SetUp skips the test body, which would otherwise use a null backend.
    ASSERT_TRUE(backend) << error;
  }
  std::unique_ptr<OpenAlAudioBackend> backend;
};

// Makes a square wave that changes sign every 50 samples. Stereo samples are interleaved, so there
// a half-wave is 25 frames and the tone is an octave higher.
ClipRef Beep(const char* name, double seconds, int channels) {
  const auto frames = static_cast<std::size_t>(seconds * 22050);
  std::vector<float> s(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = (i / 50) % 2 ? 0.3f : -0.3f;
  return AudioClip::FromSamples(name, 22050, channels, std::move(s));
}

TEST_F(OpenAlBackend, PlaysLoopsAndStops) {
  const ClipRef mono = Beep("mono", 0.1, 1);
  VoiceSettings placed;
  placed.spatial = true;
  placed.position = {2, 0, 3};
  const VoiceId once = backend->Start(mono, placed);
  ASSERT_TRUE(once);
  EXPECT_TRUE(backend->IsPlaying(once));

  VoiceSettings looped;
  looped.loop = true;
  looped.gain = 0.5f;
  // The test keeps no reference to this clip, and the loop must play on regardless.
  const VoiceId loop = backend->Start(Beep("stereo", 0.05, 2), looped);
  ASSERT_TRUE(loop);
  EXPECT_EQ(backend->bufferCount(), 2);
  backend->SetListener({{0, 1, 0}, {0, 0, 1}, {0, 1, 0}});

  // The device mixes in real time: wait for the 0.1 s clip to run out.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The deadline turns a voice that does not end into a failed check rather than a hung test.
  while (backend->IsPlaying(once) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    backend->Advance(0.02);
  }
  EXPECT_FALSE(backend->IsPlaying(once)) << "a 0.1 s clip ends";
  EXPECT_TRUE(backend->IsPlaying(loop)) << "a loop goes on";
  EXPECT_EQ(backend->activeVoices(), 1);
  backend->Stop(loop);
  EXPECT_FALSE(backend->IsPlaying(loop));
  EXPECT_EQ(backend->activeVoices(), 0);
}

TEST_F(OpenAlBackend, APausedDeviceKeepsItsVoicesPlaying) {
  const VoiceId v = backend->Start(Beep("short", 0.1, 1), {});
  ASSERT_TRUE(v);
  backend->SetPaused(true);
  // Three times the clip's length, so a device that was still running would have finished it.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(backend->IsPlaying(v)) << "a paused device does not run its clips out";
  backend->SetPaused(false);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (backend->IsPlaying(v) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(backend->IsPlaying(v));
}

TEST_F(OpenAlBackend, BuffersAreFreedWithTheirClips) {
  ClipRef clip = Beep("short", 0.02, 1);
  const VoiceId v = backend->Start(clip, {});
  ASSERT_TRUE(v);
  backend->Stop(v);
  EXPECT_EQ(backend->bufferCount(), 1) << "kept while the clip lives, for the next play";
  // Drops the test's reference to the clip. The next Advance must then release the buffer, even
  // with a time step of zero.
  clip.reset();
  backend->Advance(0.0);
  EXPECT_EQ(backend->bufferCount(), 0);
  EXPECT_FALSE(backend->Start(AudioClip::FromSamples("empty", 22050, 1, {}), {})) << "an empty clip has no voice";
}

TEST(AudioBackendChoice, TheDeviceChoiceOpensOpenAlOrFallsBackWithOneLine) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  // Taken before the backend is made, so the line looked for belongs to this call.
  const wr::test::LogMark since;
  std::unique_ptr<AudioBackend> b = AudioSystem::MakeBackend(AudioSystem::BackendChoice::Device);
  EXPECT_EQ(b->name(), "OpenAL");
  EXPECT_TRUE(since.Contains("Audio: playing through"));
  EXPECT_EQ(AudioSystem::MakeBackend(AudioSystem::BackendChoice::Null)->name(), "null");
}

}  // namespace
}  // namespace wr::test
