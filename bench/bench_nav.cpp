// Navigation costs: one crowd update (a fixed step) with 100, 300 and 1000 walking agents, and
// the bake of a 512 m x 512 m terrain with 400 obstacles on one thread.
//
//   bench_nav --benchmark_filter=Crowd   prints the update table with its fitted growth (BigO
//                                        and RMS) and the time per agent.
// BM_NavigationStep is the same walk through the service: NavAgent objects, their settings
// handed over and their transforms written each step.
// BM_CrowdFreePlay is the crowd of free play: wanderers round a player, most far, most at rest.

#include <cmath>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/HeightField.hpp"
#include "platform/nav/NavAgent.hpp"
#include "platform/nav/NavCrowd.hpp"
#include "platform/nav/NavMesh.hpp"
#include "platform/nav/NavMeshBaker.hpp"
#include "platform/nav/NavWorld.hpp"
#include "platform/nav/NavigationSystem.hpp"

namespace wr {
namespace {

// A small linear congruential generator: the same scattering on every run and machine.
class Scatter {
 public:
  explicit Scatter(std::uint32_t seed) : s_(seed) {}
  float Next(float lo, float hi) {
    s_ = s_ * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(s_ >> 8) / static_cast<float>(1u << 24);
  }

 private:
  std::uint32_t s_;
};

HeightField Rolling(float size, int resolution) {
  HeightField f = HeightField::Flat(size, resolution);
  const float sp = f.Spacing();
  for (int z = 0; z < resolution; ++z)
    for (int x = 0; x < resolution; ++x)
      f.heights[static_cast<std::size_t>(z) * resolution + x] =
          3.0f * std::sin(0.021f * sp * x) * std::cos(0.017f * sp * z) + 0.8f * std::sin(0.11f * sp * (x + z));
  return f;
}

NavBakeInput World(float size, int resolution, int obstacles) {
  const HeightField ground = Rolling(size, resolution);
  NavBakeInput in;
  ground.AppendTriangles(in.vertices, in.indices);
  Scatter rnd(7);
  for (int i = 0; i < obstacles; ++i) {
    const float x = rnd.Next(4.0f, size - 4.0f), z = rnd.Next(4.0f, size - 4.0f);
    const float y = ground.SampleHeight(x, z);
    if (i % 2 == 0) {  // trees
      in.cylinders.push_back({{x, y - 0.5f, z}, rnd.Next(0.3f, 0.8f), 6.0f});
    } else {  // rocks and huts
      const float yaw = rnd.Next(0.0f, 3.14159f);
      in.boxes.push_back({{x, y, z},
                          {rnd.Next(0.5f, 3.0f), 1.5f, rnd.Next(0.5f, 3.0f)},
                          glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f))});
    }
  }
  return in;
}

void BM_Bake512WithObstacles(benchmark::State& state) {
  const NavBakeInput in = World(512.0f, 513, 400);  // default settings, one thread
  int polys = 0;
  for (auto _ : state) {
    NavMeshBaker baker;
    NavMesh mesh;
    const NavStatus st = baker.Bake(in, mesh);
    if (!st) {
      state.SkipWithError(st.message.c_str());
      return;
    }
    polys = mesh.PolygonCount();
    benchmark::DoNotOptimize(polys);
  }
  state.counters["polygons"] = polys;
}
BENCHMARK(BM_Bake512WithObstacles)->Unit(benchmark::kMillisecond)->Iterations(3);

// Agents 4 m apart on a square grid at the middle of a 320 m world (so the crowd is as dense at
// 1000 agents as at 100), each row walking 24 m east or west past the next row and back again,
// so every update moves all of them and neighbours pass each other.
// Each agent's start on the grid and the point 24 m along its row where it turns back.
struct Lane {
  glm::vec3 a, b;
};
std::vector<Lane> Lanes(int n) {
  std::vector<Lane> lanes;
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  const float gap = 4.0f;
  const float corner = 160.0f - 0.5f * gap * static_cast<float>(side);
  for (int i = 0; i < n; ++i) {
    const int row = i / side;
    const glm::vec3 a{corner + gap * static_cast<float>(i % side), 0.0f, corner + gap * static_cast<float>(row)};
    lanes.push_back({a, a + glm::vec3(row % 2 == 0 ? 24.0f : -24.0f, 0.0f, 0.0f)});
  }
  return lanes;
}

const NavMesh& CrowdMesh() {
  static const NavMesh mesh = [] {
    NavMeshBaker baker;
    NavMesh m;
    baker.Bake(World(320.0f, 321, 80), m);
    return m;
  }();
  return mesh;
}

void BM_CrowdUpdate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  NavCrowd crowd(CrowdMesh());
  if (!crowd.Init(n)) {
    state.SkipWithError("crowd init failed");
    return;
  }
  struct Walker {
    int id;
    glm::vec3 a, b;
    bool toB = true;
  };
  std::vector<Walker> walkers;
  for (const Lane& lane : Lanes(n)) {
    const int id = crowd.AddAgent(lane.a, 0.5f, 1.6f, 4.0f, 8.0f);
    if (id < 0) continue;  // a start under an obstacle
    crowd.SetDestination(id, lane.b);
    walkers.push_back({id, lane.a, lane.b});
  }
  // Let the first paths be planned so the table shows walking, not the opening burst of requests.
  for (int i = 0; i < 100; ++i) crowd.Update(0.02f);
  for (auto _ : state) {
    crowd.Update(0.02f);
    for (Walker& w : walkers) {
      if (crowd.Destination(w.id)) continue;
      w.toB = !w.toB;
      crowd.SetDestination(w.id, w.toB ? w.b : w.a);
    }
  }
  state.SetComplexityN(n);
  state.counters["agents"] = static_cast<double>(walkers.size());
  // Seconds per agent per update (printed with an SI prefix: "3.1us").
  state.counters["per_agent"] = benchmark::Counter(static_cast<double>(walkers.size()),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrowdUpdate)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

// Free play as the crowd sees it: animals in a ring 25 to 115 m round the player, those beyond
// 60 m at low detail, each wandering to a point up to 20 m away every 30 s (phases spread out),
// so at any moment about a quarter walk and the rest stand about, near and far alike.
void BM_CrowdFreePlay(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  NavCrowd crowd(CrowdMesh());
  if (!crowd.Init(n)) {
    state.SkipWithError("crowd init failed");
    return;
  }
  constexpr float kDt = 0.02f, kPeriod = 30.0f;
  const glm::vec3 player{160.0f, 0.0f, 160.0f};
  struct Animal {
    int id;
    float phase;  // seconds into the period at which it picks its next point
  };
  std::vector<Animal> animals;
  Scatter rnd(11);
  for (int i = 0; i < n; ++i) {
    const float angle = 2.399963f * static_cast<float>(i);
    const float radius = 25.0f + 90.0f * std::sqrt(static_cast<float>(i + 1) / static_cast<float>(n));
    const glm::vec3 at = player + glm::vec3(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
    const int id = crowd.AddAgent(at, rnd.Next(0.3f, 1.2f), 1.6f, 2.0f, 8.0f);
    if (id < 0) continue;
    crowd.SetFar(id, radius > 60.0f);
    animals.push_back({id, kPeriod * static_cast<float>(i) / static_cast<float>(n)});
  }
  float clock = 0.0f;
  auto step = [&] {
    const float before = std::fmod(clock, kPeriod);
    clock += kDt;
    const float now = std::fmod(clock, kPeriod);
    for (const Animal& a : animals) {
      const bool due = before <= now ? (a.phase > before && a.phase <= now) : (a.phase > before || a.phase <= now);
      if (due) crowd.SetDestination(a.id, crowd.Position(a.id) + glm::vec3(rnd.Next(-20, 20), 0.0f, rnd.Next(-20, 20)));
    }
    crowd.Update(kDt);
  };
  // One whole period first, so the mix of walkers and idlers is the steady one.
  for (int i = 0; i < static_cast<int>(kPeriod / kDt); ++i) step();
  for (auto _ : state) step();
  state.SetComplexityN(n);
  state.counters["agents"] = static_cast<double>(animals.size());
  state.counters["per_agent"] = benchmark::Counter(static_cast<double>(animals.size()),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrowdFreePlay)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

void BM_NavigationStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  NavigationSystem nav;
  Engine engine;
  engine.AddSystem(&nav);
  NavMeshBaker baker;
  NavMesh mesh;
  baker.Bake(World(320.0f, 321, 80), mesh);
  NavWorldSettings settings;
  settings.maxAgents = n;
  nav.SetWorld(NavWorld::Create(std::move(mesh), {}, settings));
  struct Walker {
    NavAgent* agent;
    Lane lane;
    bool toB = true;
  };
  std::vector<Walker> walkers;
  for (const Lane& lane : Lanes(n)) {
    GameObject* o = GameObject::Create("Animal");
    o->transform().SetPosition(lane.a);
    auto* agent = o->AddComponent<NavAgent>();
    agent->speed = 4.0f;
    agent->height = 1.6f;
    if (!agent->isOnNavMesh()) continue;
    agent->SetDestination(lane.b);
    walkers.push_back({agent, lane});
  }
  for (int i = 0; i < 100; ++i) nav.FixedStep(0.02);
  for (auto _ : state) {
    nav.FixedStep(0.02);
    for (Walker& w : walkers) {
      if (w.agent->hasPath() || w.agent->pathPending()) continue;
      w.toB = !w.toB;
      w.agent->SetDestination(w.toB ? w.lane.b : w.lane.a);
    }
  }
  state.SetComplexityN(n);
  state.counters["agents"] = static_cast<double>(walkers.size());
  state.counters["per_agent"] = benchmark::Counter(static_cast<double>(walkers.size()),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_NavigationStep)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

}  // namespace
}  // namespace wr
