// One physics step of a busy level: 200 dynamic bodies (animals and props, resting, walking and
// falling) and 500 trigger volumes (coins, food, water, hit volumes) over a terrain. Goal
// (release build): at most 1 ms per step. A second case drops the volumes, leaving the bodies'
// contacts with the terrain and with each other (no goal of its own). A third case is free
// play's shape of work: 300 animals whose bodies follow their transforms (a third walking every
// step, a third every fourth step, the rest standing), among 500 rocks, no goal of its own.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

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

// Animals as free play makes them: a kinematic capsule above the feet, and a second, box solid
// on the small prey; walkers move a little and turn as their paths bend.
struct Herd {
  Herd() {
    Random::Seed(2);
    engine.AddSystem(&world);
    BuildScope scope;
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetLocalPosition({-100, 0, -100});
    ground->AddComponent<Terrain>()->SetHeights(HeightField::Flat(200, 65));
    ground->AddComponent<TerrainCollider>();
    for (int i = 0; i < 500; ++i) {
      GameObject* rock = GameObject::Create("Rock");
      rock->transform().SetLocalPosition({Random::Range(-90.0f, 90.0f), 0.5f, Random::Range(-90.0f, 90.0f)});
      rock->AddComponent<BoxCollider>()->SetSize(glm::vec3(Random::Range(0.5f, 2.0f)));
    }
    for (int i = 0; i < 300; ++i) {
      GameObject* o = GameObject::Create("Animal");
      o->transform().SetLocalPosition({Random::Range(-90.0f, 90.0f), 0, Random::Range(-90.0f, 90.0f)});
      auto* rb = o->AddComponent<Rigidbody>();
      rb->isKinematic = true;
      rb->useGravity = false;
      auto* capsule = o->AddComponent<CapsuleCollider>();
      capsule->SetDirection(2);
      capsule->SetRadius(0.4f);
      capsule->SetHeight(1.6f);
      capsule->SetCenter({0, 0.4f, 0});
      if (i % 3 == 0) o->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.64f));
      animals.push_back(o);
      heading.push_back(Random::Range(0.0f, 6.28f));
    }
  }

  // Moves the walkers of step `n`: those with i % 3 == 0 every step, i % 3 == 1 every fourth.
  void Walk(long long n) {
    for (std::size_t i = 0; i < animals.size(); ++i) {
      const bool due = i % 3 == 0 || (i % 3 == 1 && (n + static_cast<long long>(i)) % 4 == 0);
      if (!due) continue;
      heading[i] += 0.02f;
      const glm::vec3 step = 0.03f * glm::vec3(std::sin(heading[i]), 0, std::cos(heading[i]));
      Transform& t = animals[i]->transform();
      t.SetPositionAndRotation(t.position() + step, glm::angleAxis(heading[i], glm::vec3(0, 1, 0)));
    }
  }

  Engine engine;
  PhysicsWorld world;
  std::vector<GameObject*> animals;  // in creation order
  std::vector<float> heading;        // each animal's heading, radians
};

void BM_PhysicsStepKinematicHerd(benchmark::State& state) {
  Herd herd;
  long long n = 0;
  for (int i = 0; i < 20; ++i, ++n) {
    herd.Walk(n);
    herd.world.FixedStep(0.02);
  }
  for (auto _ : state) {
    herd.Walk(n++);
    herd.world.FixedStep(0.02);
  }
  state.counters["bodies"] = herd.world.bodyCount();
}
BENCHMARK(BM_PhysicsStepKinematicHerd)->Unit(benchmark::kMicrosecond);

}  // namespace
