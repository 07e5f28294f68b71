#include "content/NavDemoScene.hpp"

#include <cmath>
#include <memory>

#include "platform/GameObject.hpp"
#include "platform/HeightField.hpp"
#include "platform/nav/NavAgent.hpp"
#include "platform/nav/NavSceneBake.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Terrain.hpp"
#include "platform/physics/TerrainCollider.hpp"

namespace wr {

namespace {

constexpr float kSize = 80.0f;      // metres per side
constexpr int kResolution = 81;     // one sample a metre

// Rolling ground, a little over a metre of relief, rising gently to the east.
HeightField Hills() {
  HeightField f = HeightField::Flat(kSize, kResolution);
  for (int z = 0; z < kResolution; ++z) {
    for (int x = 0; x < kResolution; ++x) {
      const float fx = static_cast<float>(x), fz = static_cast<float>(z);
      f.heights[static_cast<std::size_t>(z * kResolution + x)] =
          1.2f * std::sin(fx * 0.15f) * std::cos(fz * 0.12f) + 0.02f * fx;
    }
  }
  return f;
}

void Box(const char* name, const glm::vec3& centre, const glm::vec3& size, float yawDegrees = 0.0f) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetPosition(centre);
  o->transform().SetEulerAngles({0.0f, yawDegrees, 0.0f});
  o->AddComponent<BoxCollider>()->SetSize(size);
}

void BuildNavDemo(SceneBuild& build) {
  auto ground = std::make_shared<HeightField>(Hills());
  build.Step([ground] {
    GameObject* terrain = GameObject::Create("Terrain");
    terrain->AddComponent<Terrain>()->SetHeights(*ground);
    terrain->AddComponent<TerrainCollider>();
    // The wall stands across the straight way from the zebra to its destination.
    Box("Wall", {40.0f, 1.0f, 43.0f}, {2.0f, 8.0f, 30.0f});
    Box("Rock1", {24.0f, 0.5f, 31.0f}, {3.0f, 3.0f, 3.0f});
    Box("Rock2", {56.0f, 0.5f, 50.0f}, {4.0f, 3.0f, 2.0f}, 30.0f);
  });
  AddNavMeshBake(build, 6.0f);
  build.Step([ground] {
    GameObject* zebra = GameObject::Create("Zebra");
    zebra->transform().SetPosition({10.0f, ground->SampleHeight(10.0f, 40.0f), 40.0f});
    auto* agent = zebra->AddComponent<NavAgent>();
    agent->speed = 4.0f;
    agent->acceleration = 8.0f;
    agent->radius = 0.5f;
    agent->height = 1.6f;
    // Aimed now, walked once the scene is up and the agent stands on its mesh.
    agent->SetDestination({70.0f, ground->SampleHeight(70.0f, 40.0f), 40.0f});
  });
}

}  // namespace

void RegisterNavDemoScene(SceneManager& scenes) { scenes.Register(kNavDemoSceneIndex, "NavDemo", BuildNavDemo); }

}  // namespace wr
