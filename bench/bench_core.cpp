// The engine's own costs per frame. Goals (release build): at most 30 ns per hook call with
// 10 000 behaviours, at most 60 ns per routine resume with 10 000 waiting routines; the empty
// headless frame is reported as the floor every other frame pays.

#include <benchmark/benchmark.h>

#include "platform/Behaviour.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"

namespace {

constexpr int kCount = 10000;
constexpr double kStep = 0.02;  // one fixed step a frame: FixedUpdate, Update, LateUpdate

class Ticker : public wr::Behaviour {
 public:
  void FixedUpdate() override { ++fixed; }
  void Update() override { ++frames; }
  void LateUpdate() override { ++late; }
  wr::Routine Loop() {
    for (;;) {
      co_await wr::NextFrame{};
      ++resumes;
    }
  }
  long long fixed = 0, frames = 0, late = 0, resumes = 0;
};

// Seconds per counted item, shown as ns in the report.
benchmark::Counter PerItem(double itemsPerIteration) {
  return benchmark::Counter(itemsPerIteration, benchmark::Counter::kIsIterationInvariantRate |
                                                   benchmark::Counter::kInvert);
}

void BM_HookDispatch(benchmark::State& state) {
  wr::Engine engine;
  for (int i = 0; i < kCount; ++i) wr::GameObject::Create("T")->AddComponent<Ticker>();
  engine.Frame(kStep);  // Start pass done
  for (auto _ : state) engine.Frame(kStep);
  state.counters["per_hook"] = PerItem(3.0 * kCount);
}
BENCHMARK(BM_HookDispatch)->Unit(benchmark::kMicrosecond);

void BM_RoutineResume(benchmark::State& state) {
  wr::Engine engine;
  // One behaviour per routine would measure dispatch again; a few hosts keep the hooks cheap.
  auto* host = wr::GameObject::Create("Host")->AddComponent<Ticker>();
  for (int i = 0; i < kCount; ++i) host->StartRoutine(host->Loop());
  engine.Frame(kStep);
  for (auto _ : state) engine.Frame(kStep);
  state.counters["per_resume"] = PerItem(kCount);
}
BENCHMARK(BM_RoutineResume)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
  wr::Engine engine;
  for (auto _ : state) engine.Frame(1.0 / 60);
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
