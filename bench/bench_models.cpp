// What the creature models cost. Goals (release build): posing one creature for a frame,
// blend included, well under 10 us, so fifty animals on screen take less than half a
// millisecond; building the whole library once at load well under 50 ms.

#include <benchmark/benchmark.h>

#include <array>

#include "content/models/CreatureKinds.hpp"
#include "content/models/CreaturePoser.hpp"
#include "content/models/ModelLibrary.hpp"
#include "content/models/PropModels.hpp"

namespace {

// One frame's pose of a walking lion blending into a claw swipe.
void BM_PoseBlendedLion(benchmark::State& state) {
  const wr::CreatureModel& lion = *wr::ModelLibrary::Creature("lion");
  wr::CreaturePoser poser;
  wr::Pose pose;
  float t = 0.0f;
  for (auto _ : state) {
    poser.Evaluate(lion, "ClawAttack", t, "Locomotion", t + 0.3f, 0.5f, pose);
    benchmark::DoNotOptimize(pose.rotation.data());
    t += 1.0f / 60.0f;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PoseBlendedLion);

// A single unblended motion on the model with the most bones.
void BM_PoseDragonFlight(benchmark::State& state) {
  const wr::CreatureModel& dragon = *wr::ModelLibrary::Creature("dragon");
  wr::Pose pose;
  float t = 0.0f;
  for (auto _ : state) {
    wr::CreaturePoser::Sample(dragon, wr::Motion::FlyFast, t, pose);
    benchmark::DoNotOptimize(pose.rotation.data());
    t += 1.0f / 60.0f;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PoseDragonFlight);

// Building every creature and prop from scratch, as the library does once.
void BM_BuildAllModels(benchmark::State& state) {
  std::size_t vertices = 0;
  for (auto _ : state) {
    vertices = 0;
    for (std::string_view k : wr::CreatureKinds()) vertices += wr::ModelLibrary::BuildCreature(k).mesh.vertices.size();
    for (const wr::PropKind& k : wr::PropKinds()) vertices += k.make().mesh.vertices.size();
    benchmark::DoNotOptimize(vertices);
  }
  state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_BuildAllModels)->Unit(benchmark::kMillisecond);

}  // namespace
