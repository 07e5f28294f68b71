// A whole headless frame of free play in the gameplay scene with N animals roaming round the
// player: how many game seconds run per real second. Goals (release, one core): at least 500x
// with 30 animals and 150x with 300, one fixed step at most 3 ms with 1000; the table's fitted
// growth (BigO, RMS) shows whether the cost per animal stays the same.
// BM_FreePlayFrame adds its animals in a fixed ring round the player, which grows denser with
// N (every neighbour-driven cost grows faster than N there); BM_FreePlayEven spreads them over
// a disc that grows with N, so each animal has the same ground round it at every count: the
// table whose growth says whether the cost per animal stays the same. Both put every animal
// on the walkable ground (`navigating` counts the crowd's agents: all of them).
// `step_ms` is the real time per fixed step; `over_libraries` the whole frame divided by the
// time inside Bullet's step and Detour's crowd update (goal: at most 1.3, the game's own work
// round the two libraries costing under a third of theirs).
//
// BM_GameplayLoad: entering the gameplay scene headless, from the call to the new scene
// playing. Arg 0 bakes its navmesh (an empty cache), Arg 1 reads it from the cache. Goals:
// 0.4 s cold on several threads, 0.15 s from the cache.

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "app/Game.hpp"
#include "content/animals/AnimalData.hpp"
#include "content/animals/AnimalTemplates.hpp"
#include "level/GameManager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Prefs.hpp"
#include "platform/SceneManager.hpp"
#include "platform/nav/NavWorld.hpp"
#include "platform/nav/NavigationSystem.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Terrain.hpp"

namespace {

constexpr double kFrame = 1.0 / 60;

// Where the benchmark puts the animals it adds round the player's spawn point.
enum class Spread {
  Ring,  // a fixed ring 25-115 m out: more animals make it denser (neighbours grow with N)
  Even,  // a disc whose area grows with the count: each animal has as much ground round it at every N
};

// The point of the walkable ground nearest (x, z), so that every added animal joins the crowd
// (the river, the rocks and the steep hills have none); nothing when there is none near.
std::optional<glm::vec3> WalkableNear(float x, float z, float groundY) {
  const wr::NavigationSystem* nav = wr::NavigationSystem::Current();
  if (!nav || !nav->world()) return glm::vec3(x, groundY, z);
  return nav->world()->mesh().FindNearestPoint({x, groundY, z}, glm::vec3(30.0f, 12.0f, 30.0f));
}

// Brings the count of animals in free mode up to `total` on a golden-angle spiral (even spacing).
void AddAnimals(int total, Spread spread) {
  const wr::AnimalsData& data = wr::GameAnimals();
  wr::GameObject* freeMode = wr::GameManager::instance ? wr::GameManager::instance->FreeMode.get() : nullptr;
  auto ground = wr::Terrain::activeTerrain();
  if (!freeMode || !ground || data.animals.empty()) return;
  const int extra = total - static_cast<int>(data.freeMode.size());
  constexpr float kGroundPerAnimal = 200.0f;  // m^2 each in the even spread: 1000 fill a 252 m disc
  const float evenRadius = std::sqrt(static_cast<float>(total) * kGroundPerAnimal / 3.14159265f);
  for (int i = 0; i < extra; ++i) {
    const float angle = 2.399963f * static_cast<float>(i);
    const float share = static_cast<float>(i + 1) / static_cast<float>(extra);
    const float radius = spread == Spread::Ring ? 25.0f + 90.0f * std::sqrt(share)
                                                : std::sqrt(100.0f + (evenRadius * evenRadius - 100.0f) * share);
    const float x = -20.0f + radius * std::cos(angle), z = -30.0f + radius * std::sin(angle);
    const auto at = WalkableNear(x, z, ground->WorldHeight(x, z));
    const auto& kind = data.animals[static_cast<std::size_t>(i) % data.animals.size()];
    wr::MakeAnimal(kind, *at, glm::quat(1, 0, 0, 0), freeMode);
  }
}

void FreePlayFrame(benchmark::State& state, Spread spread) {
  std::string error;
  auto game = wr::Game::Create(wr::GameOptions{}, error);
  if (!game) {
    state.SkipWithError(error.c_str());
    return;
  }
  wr::Prefs::Current().SetInt("ModeToPlay", 1);
  auto load = wr::Engine::Get().scenes().LoadAsync(2);
  while (load && !load->isDone()) game->Frame(kFrame);
  AddAnimals(static_cast<int>(state.range(0)), spread);
  for (int i = 0; i < 120; ++i) game->Frame(kFrame);  // the creature spawned, the animals awake
  wr::PhysicsWorld* physics = wr::PhysicsWorld::Current();
  wr::NavigationSystem* nav = wr::NavigationSystem::Current();
  auto libraries = [&] {
    double s = physics ? physics->librarySeconds() : 0.0;
    if (nav && nav->world()) s += nav->world()->crowd().librarySeconds();
    return s;
  };
  const double librariesBefore = libraries();
  const long long stepsBefore = physics ? physics->stepCount() : 0;
  const auto began = std::chrono::steady_clock::now();
  for (auto _ : state) game->Frame(kFrame);
  const double whole = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  const double inLibraries = libraries() - librariesBefore;
  const long long steps = (physics ? physics->stepCount() : 0) - stepsBefore;
  state.SetComplexityN(state.range(0));
  state.counters["realtime_x"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
  if (steps > 0) state.counters["step_ms"] = 1e3 * whole / static_cast<double>(steps);
  if (inLibraries > 0) state.counters["over_libraries"] = whole / inLibraries;
  if (nav && nav->world()) state.counters["navigating"] = nav->world()->crowd().AgentCount();
}

void BM_FreePlayFrame(benchmark::State& state) { FreePlayFrame(state, Spread::Ring); }
void BM_FreePlayEven(benchmark::State& state) { FreePlayFrame(state, Spread::Even); }

// The same counts and run length for both spreads, so their tables compare row by row.
void FreePlayCounts(benchmark::internal::Benchmark* b) {
  b->Arg(30)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->Complexity(benchmark::oN);
}
BENCHMARK(BM_FreePlayFrame)->Apply(FreePlayCounts);
BENCHMARK(BM_FreePlayEven)->Apply(FreePlayCounts);

void BM_GameplayLoad(benchmark::State& state) {
  // A cache of the benchmark's own, never the user's.
  const std::filesystem::path cache = std::filesystem::temp_directory_path() / "wildroar-bench-cache";
  std::filesystem::remove_all(cache);
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  std::string error;
  auto game = wr::Game::Create(wr::GameOptions{}, error);
  if (!game) {
    state.SkipWithError(error.c_str());
    return;
  }
  wr::Prefs::Current().SetInt("ModeToPlay", 1);
  auto enter = [&] {
    auto load = wr::Engine::Get().scenes().LoadAsync(2);
    while (load && !load->isDone()) game->Frame(kFrame);
  };
  enter();  // warm: data read, the cache filled
  for (auto _ : state) {
    if (state.range(0) == 0) {
      state.PauseTiming();
      std::filesystem::remove_all(cache);
      state.ResumeTiming();
    }
    enter();
  }
  std::filesystem::remove_all(cache);
}
BENCHMARK(BM_GameplayLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
