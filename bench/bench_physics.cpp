// One physics step of a busy level: 200 dynamic bodies (animals and props, resting, walking and
// falling) and 500 trigger volumes (coins, food, water, hit volumes) over a terrain. Goal
// (release build): at most 1 ms per step. A second case drops the volumes, leaving the bodies'
// contacts with the terrain and with each other (no goal of its own).

#include <benchmark/benchmark.h>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/HeightField.hpp"
#include "platform/Random.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/physics/Terrain.hpp"
#include "platform/physics/TerrainCollider.hpp"

namespace {

using namespace wr;

struct Level {
  explicit Level(int volumes) {
    Random::Seed(1);
    engine.AddSystem(&world);
    BuildScope scope;
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetLocalPosition({-100, 0, -100});
    HeightField f = HeightField::Flat(200, 65);
    for (float& h : f.heights) h = Random::Range(0.0f, 0.5f);
    ground->AddComponent<Terrain>()->SetHeights(f);
    ground->AddComponent<TerrainCollider>();

    for (int i = 0; i < volumes; ++i) {
      GameObject* v = GameObject::Create("Volume");
      v->transform().SetLocalPosition({Random::Range(-90.0f, 90.0f), 1, Random::Range(-90.0f, 90.0f)});
      auto* box = v->AddComponent<BoxCollider>();
      box->SetTrigger(true);
      box->SetSize(glm::vec3(Random::Range(1.0f, 4.0f)));
    }
    for (int i = 0; i < 200; ++i) {
      GameObject* o = GameObject::Create("Animal");
      o->transform().SetLocalPosition({Random::Range(-90.0f, 90.0f), Random::Range(1.0f, 3.0f),
                                       Random::Range(-90.0f, 90.0f)});
      auto* rb = o->AddComponent<Rigidbody>();
      rb->mass = 80;
      rb->constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
      rb->velocity = {Random::Range(-2.0f, 2.0f), 0, Random::Range(-2.0f, 2.0f)};
      auto* capsule = o->AddComponent<CapsuleCollider>();
      capsule->SetDirection(2);
      capsule->SetRadius(0.5f);
      capsule->SetHeight(2);
    }
  }

  Engine engine;
  PhysicsWorld world;
};

void RunSteps(benchmark::State& state, int volumes) {
  Level level(volumes);
  for (int i = 0; i < 50; ++i) level.world.FixedStep(0.02);  // land and settle first
  for (auto _ : state) level.world.FixedStep(0.02);
  state.counters["bodies"] = level.world.bodyCount();
  state.counters["colliders"] = level.world.colliderCount();
  state.counters["overlaps"] = level.world.overlapCount();
}

void BM_PhysicsStep(benchmark::State& state) { RunSteps(state, 500); }
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepBodiesOnly(benchmark::State& state) { RunSteps(state, 0); }
BENCHMARK(BM_PhysicsStepBodiesOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
