// The wildlife's cost per physics step: 100, 300 and 1000 animals with their behaviour,
// navigation agent, animator, kinematic body and capsule, on a baked 320 m field, around a
// player's creature that walks a circle through them (so some wander, some chase and strike,
// some flee and freeze). One iteration is one engine frame of exactly one fixed step: the
// animals' FixedUpdate, the physics step and the crowd update, then the frame's other passes.
//
//   bench_wildlife   prints the table with its fitted growth and the time per animal.

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "content/DataFiles.hpp"
#include "level/GameManager.hpp"
#include "level/manager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/HeightField.hpp"
#include "platform/Log.hpp"
#include "platform/MemoryPrefs.hpp"
#include "platform/nav/NavAgent.hpp"
#include "platform/nav/NavMesh.hpp"
#include "platform/nav/NavMeshBaker.hpp"
#include "platform/nav/NavWorld.hpp"
#include "platform/nav/NavigationSystem.hpp"
#include "platform/Prefs.hpp"
#include "platform/Random.hpp"
#include "platform/Time.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/AnimatorLibrary.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/Minimap.hpp"
#include "wildlife/EnemyAI.hpp"
#include "wildlife/Tarv_Health.hpp"

namespace wr {
namespace {

constexpr float kField = 320.0f;  // metres per side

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

NavMesh BakeField() {
  const HeightField ground = HeightField::Flat(kField, 161);
  NavBakeInput in;
  ground.AppendTriangles(in.vertices, in.indices);
  NavMeshBaker baker;
  NavMesh mesh;
  baker.Bake(in, mesh);
  return mesh;
}

GameObject* Animal(int i, glm::vec3 at) {
  GameObject* a = GameObject::Create("Animal");
  a->tag = "Enemy";
  a->transform().SetPosition(at);
  const bool wild = i % 2 == 0;
  a->AddComponent<Animator>(wild ? "wolf" : "deer");
  auto* body = a->AddComponent<Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  auto* capsule = a->AddComponent<CapsuleCollider>();
  capsule->SetDirection(2);
  capsule->SetRadius(0.45f);
  capsule->SetHeight(1.8f);
  capsule->SetCenter({0, 0.45f, 0});
  a->AddComponent<AudioSource>();
  a->AddComponent<MinimapIcon>();
  auto* agent = a->AddComponent<NavAgent>();
  agent->radius = 0.45f;
  agent->height = 1.2f;
  a->AddComponent<Tarv_Health>();
  auto* ai = a->AddComponent<EnemyAI>();
  ai->WildAnimal = wild;
  ai->EnemyRunSpeed = 7;
  ai->EnemyWalkSpeed = 2;
  ai->StopDistance = 2;
  ai->DamageRate = 5;
  ai->FollowRange = 25;  // wider than the game's, so more of them are busy with the player
  ai->_agent = agent;
  if (wild) {
    GameObject* strike = GameObject::Create("AttackTrigger", a);
    strike->SetActive(false);
    ai->attackTrigger = strike;
  }
  return a;
}

void BM_WildlifeStep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Log::SetEcho(false);
  NavigationSystem nav;
  PhysicsWorld physics;
  Engine engine;  // a fresh store and input; the rest as the run sets it
  AnimatorLibrary::SetRoot(DataPath("animators"));
  Random::Seed(1);
  engine.AddSystem(&physics);
  engine.AddSystem(&nav);
  NavWorldSettings settings;
  settings.maxAgents = n;
  nav.SetWorld(NavWorld::Create(BakeField(), {}, settings));

  GameObject* player = GameObject::Create("Player");
  player->tag = "Player";
  player->transform().SetPosition({kField / 2, 0, kField / 2});
  GameObject* rig = GameObject::Create("Spawner");
  rig->SetActive(false);
  manager::Instance = rig->AddComponent<manager>();
  manager::Instance->spawnedcreature = player;

  std::vector<EnemyAI*> animals;
  Scatter rnd(11);
  const float spread = std::sqrt(static_cast<float>(n)) * 8.0f;  // about one animal per 64 m^2
  for (int i = 0; i < n; ++i)
    animals.push_back(
        Animal(i, {kField / 2 + rnd.Next(-spread, spread) * 0.5f, 0, kField / 2 + rnd.Next(-spread, spread) * 0.5f})
            ->GetComponent<EnemyAI>());
  engine.Frame(Time::kFixedDeltaTime);
  GameManager::OnPLayerSpawn.Raise();
  for (int i = 0; i < 50; ++i) engine.Frame(Time::kFixedDeltaTime);

  float angle = 0;
  for (auto _ : state) {
    angle += 0.004f;
    const float r = spread * 0.3f;
    player->transform().SetPosition({kField / 2 + r * std::cos(angle), 0, kField / 2 + r * std::sin(angle)});
    engine.Frame(Time::kFixedDeltaTime);
  }
  int busy = 0, placed = 0;  // with the player (not wandering) at the end; on the navmesh
  for (const EnemyAI* a : animals) {
    busy += a->_currentState != EnemyAI::enemyStates::Idle ? 1 : 0;
    placed += a->_agent->isOnNavMesh() ? 1 : 0;
  }
  state.counters["busy"] = busy;
  state.counters["placed"] = placed;
  state.SetComplexityN(n);
  state.counters["per_animal"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  manager::Instance = nullptr;
}
BENCHMARK(BM_WildlifeStep)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

}  // namespace
}  // namespace wr
