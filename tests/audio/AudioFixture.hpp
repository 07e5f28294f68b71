#pragma once
// An engine with the audio service on the null backend, which keeps time with the frames and
// writes down every play and stop.

#include <gtest/gtest.h>

#include <memory>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/NullAudioBackend.hpp"

namespace wr::test {

inline ClipRef ToneClip(const char* name, double seconds, int channels = 1) {
  const auto frames = static_cast<std::size_t>(seconds * 1000);
  return AudioClip::FromSamples(name, 1000, channels, std::vector<float>(frames * static_cast<std::size_t>(channels), 0.25f));
}

class AudioFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  AudioFixture() {
    auto backend = std::make_unique<NullAudioBackend>();
    null = backend.get();
    audio = std::make_unique<AudioSystem>(std::move(backend));
    engine.AddSystem(audio.get());
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

  AudioSource* MakeSource(const char* name, ClipRef clip) {
    GameObject* o = GameObject::Create(name);
    auto* src = o->AddComponent<AudioSource>();
    src->clip = std::move(clip);
    return src;
  }

  // The settings of the one live voice of `clip`; fails the test when there is not exactly one.
  VoiceSettings VoiceOf(const char* clip) {
    const auto voices = null->VoicesOf(clip);
    EXPECT_EQ(voices.size(), 1u) << clip;
    return voices.empty() ? VoiceSettings{} : *null->SettingsOf(voices[0]);
  }

  std::unique_ptr<AudioSystem> audio;  // outlives the engine: objects stop their voices as they go
  NullAudioBackend* null = nullptr;     // owned by `audio`
  Engine engine;
};

}  // namespace wr::test
