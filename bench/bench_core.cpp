// The engine's own costs per frame. Goals (release build): at most 30 ns per hook call with
// 10 000 behaviours (all active, or one in ten as in a level), at most 60 ns per routine resume
// with 10 000 waiting routines; the empty headless frame is reported as the floor every other
// frame pays.
// BM_AnimalMoves: a step of 1000 animals that each carry a model tree of Arg parts: every root
// is moved and turned, then one solid per animal is asked for its stamp and pose, as the
// physics sync does. The cost per animal should not grow with the size of its model.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/Behaviour.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Transform.hpp"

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

// A level's shape: most behaviours sit on objects switched off (other levels' content, closed
// panels), one in ten runs. Reported per hook call made.
void BM_HookDispatchSparse(benchmark::State& state) {
  wr::Engine engine;
  for (int i = 0; i < kCount; ++i) {
    wr::GameObject* o = wr::GameObject::Create("T");
    o->AddComponent<Ticker>();
    if (i % 10 != 0) o->SetActive(false);
  }
  engine.Frame(kStep);
  for (auto _ : state) engine.Frame(kStep);
  state.counters["per_hook"] = PerItem(3.0 * kCount / 10);
}
BENCHMARK(BM_HookDispatchSparse)->Unit(benchmark::kMicrosecond);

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

void BM_AnimalMoves(benchmark::State& state) {
  wr::Engine engine;
  constexpr int kAnimals = 1000;
  const int parts = static_cast<int>(state.range(0));
  std::vector<wr::Transform*> roots, solids;
  for (int a = 0; a < kAnimals; ++a) {
    wr::GameObject* root = wr::GameObject::Create("Animal");
    // A body with limbs of three segments each, the way the model builders hang them.
    wr::GameObject* body = wr::GameObject::Create("Body", root);
    wr::GameObject* limb = body;
    for (int p = 1; p < parts; ++p) {
      limb = wr::GameObject::Create("Part", p % 3 == 1 ? body : limb);
      limb->transform().SetLocalPosition({0.1f * static_cast<float>(p), 0.2f, 0.0f});
    }
    roots.push_back(&root->transform());
    solids.push_back(&body->transform());
  }
  float t = 0.0f;
  std::uint64_t seen = 0;
  for (auto _ : state) {
    t += 0.02f;
    for (int a = 0; a < kAnimals; ++a)
      roots[a]->SetPositionAndRotation({static_cast<float>(a) + t, 0.0f, t},
                                       glm::angleAxis(t, glm::vec3(0.0f, 1.0f, 0.0f)));
    for (wr::Transform* s : solids) {
      seen += s->worldStamp();
      benchmark::DoNotOptimize(s->position());
    }
  }
  benchmark::DoNotOptimize(seen);
  state.counters["per_animal"] = PerItem(kAnimals);
}
BENCHMARK(BM_AnimalMoves)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
  wr::Engine engine;
  for (auto _ : state) engine.Frame(1.0 / 60);
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
