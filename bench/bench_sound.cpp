// The synthesised sounds and the audio frame. Goals (release build): the whole bank renders in
// under 1.5 s on two workers (a window run does it on the splash's loading worker); a headless
// splash makes its registry without rendering anything (microseconds); one audio frame with 64
// sounding sources costs under 50 us.

#include <benchmark/benchmark.h>

#include "audio/AudioManager.hpp"
#include "content/AudioContent.hpp"
#include "content/sound/SoundBank.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/NullAudioBackend.hpp"

namespace {

void BM_RenderSound(benchmark::State& state, const char* name) {
  for (auto _ : state) benchmark::DoNotOptimize(wr::SoundBank::Render(name));
}
BENCHMARK_CAPTURE(BM_RenderSound, ButtonClick, "ButtonClick")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderSound, CoinPickUP, "CoinPickUP")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderSound, LionRoar, "LionRoar")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderSound, FireWorks, "FireWorks")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderSound, MainMenu, "MainMenu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderSound, GamePlay, "GamePlay")->Unit(benchmark::kMillisecond);

// The whole bank from nothing, on two workers, as the splash's loading worker does it.
void BM_RenderWholeBank(benchmark::State& state) {
  for (auto _ : state) {
    wr::SoundBank bank;
    bank.PrepareAll(2);
  }
}
BENCHMARK(BM_RenderWholeBank)->Unit(benchmark::kMillisecond)->Iterations(3);

// What a headless splash pays for its registry: deferred clips, no samples.
void BM_HeadlessRegistry(benchmark::State& state) {
  wr::AudioSystem audio(std::make_unique<wr::NullAudioBackend>());
  wr::Engine engine;
  engine.AddSystem(&audio);
  const wr::SoundTable table = wr::GameSoundTable();
  for (auto _ : state) {
    wr::GameObject* registry = wr::BuildAudioManager(table);
    engine.Frame(1.0 / 60);
    state.PauseTiming();
    engine.DestroyImmediate(registry);
    wr::AudioManager::instance = nullptr;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HeadlessRegistry)->Unit(benchmark::kMicrosecond);

// One audio frame with every voice busy: fields carried to 64 voices and time moved on.
void BM_AudioFrame64(benchmark::State& state) {
  wr::AudioSystem audio(std::make_unique<wr::NullAudioBackend>());
  wr::Engine engine;
  const auto clip = wr::AudioClip::FromSamples("loop", 1000, 1, std::vector<float>(1000, 0.1f));
  std::vector<wr::AudioSource*> sources;
  for (int i = 0; i < wr::AudioBackend::kMaxVoices; ++i) {
    auto* src = wr::GameObject::Create("S")->AddComponent<wr::AudioSource>();
    src->clip = clip;
    src->loop = true;
    src->spatialBlend = 1.0f;
    sources.push_back(src);
  }
  engine.Frame(1.0 / 60);
  for (wr::AudioSource* src : sources) src->Play();
  for (auto _ : state) audio.PostUpdate();
  state.counters["voices"] = audio.backend().activeVoices();
}
BENCHMARK(BM_AudioFrame64)->Unit(benchmark::kMicrosecond);

}  // namespace
