// The follow camera's framing: where it rests for a creature with and without its kind's
// framing, the player's zoom within its limits, and a wall between camera and creature.

#include <gtest/gtest.h>

#include <memory>

#include "creature/BlendTreeController.hpp"
#include "level/CameraFraming.hpp"
#include "level/manager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/MemoryPrefs.hpp"
#include "platform/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace wr {
namespace {

constexpr int kTreeLayer = 9;

class CameraFramingTest : public ::testing::Test {
 protected:
  CameraFramingTest() {
    engine.AddSystem(&input);
    engine.AddSystem(&world);
  }
  ~CameraFramingTest() override {
    engine.RemoveSystem(&world);
  }

  // The play camera's rig as the gameplay scene builds it, spawning a creature at the origin
  // facing north; `framed` gives the creature its kind's framing.
  void Spawn(bool framed) {
    BuildScope scope;
    rig = GameObject::Create("MainCamParent");
    rig->SetActive(false);
    auto* body = rig->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->constraints = RigidbodyConstraints::FreezeRotation;
    auto* bubble = rig->AddComponent<SphereCollider>();
    bubble->SetRadius(0.5f);
    bubble->SetTrigger(true);
    camera = GameObject::Create("MainCamera", rig)->AddComponent<manager>();
    camera->treeLayer = kTreeLayer;
    camera->CollectionList.push_back([framed](const glm::vec3& p, const glm::quat& r) {
      GameObject* c = GameObject::Create("Creature");
      c->transform().SetPositionAndRotation(p, r);
      c->AddComponent<BlendTreeController>()->withersHeight = 2;
      if (framed) {
        auto* f = c->AddComponent<CameraFraming>();
        f->distance = 7;
        f->aimHeight = 1.4f;
        f->minDistance = 3.5f;
        f->maxDistance = 16;
      }
      return c;
    });
    rig->SetActive(true);
  }
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) engine.Frame(1.0 / 60);
  }
  glm::vec3 RigAt() const { return rig->transform().position(); }
  glm::vec3 CameraForward() const { return camera->transform().rotation() * glm::vec3(0, 0, 1); }
  // A wall across the view, `z` metres north of the creature.
  void Wall(float z) {
    GameObject* w = GameObject::Create("Wall");
    w->layer = kTreeLayer;
    w->transform().SetPosition({0, 2, z});
    w->AddComponent<BoxCollider>()->SetSize({20, 8, 0.5f});
  }

  Engine engine;
  InputSystem input;
  PhysicsWorld world;  // gone before the objects
  GameObject* rig = nullptr;
  manager* camera = nullptr;
};

TEST_F(CameraFramingTest, RestsBehindTheAimPointByTheCreaturesFraming) {
  struct Case {
    bool framed;
    float aimUp;     // metres above the creature's root
    float distance;  // metres behind the aim point
  };
  // Without its kind's framing a creature two metres at the withers is aimed at three metres up
  // from 25 metres behind.
  for (const Case c : {Case{false, 3.0f, 25.0f}, Case{true, 1.4f, 7.0f}}) {
    Spawn(c.framed);
    Run(4);
    const glm::vec3 aim{0, c.aimUp, 0};
    EXPECT_LT(glm::length(RigAt() - (aim - c.distance * CameraForward())), 0.05f) << c.framed;
    EXPECT_GE(camera->vy, 20.0f);
    EXPECT_LE(camera->vy, 30.0f);
    engine.DestroyImmediate(camera->spawnedcreature.get());
    engine.DestroyImmediate(rig);
  }
}

TEST_F(CameraFramingTest, ZoomsWithinTheLimitsByWheelAndStickClick) {
  Spawn(true);
  Run(0.1);
  EXPECT_FLOAT_EQ(camera->followDistance, 7);
  Input::QueueKey(InputSource::Mouse, "Mouse Right", false);
  Input::QueueAxisDelta(InputSource::Mouse, Input::kMouseScrollWheel, 0.1f);  // one notch forward: closer
  Run(0.05);
  EXPECT_LT(camera->followDistance, 7 * 0.9f);
  for (const float wheel : {50.0f, -50.0f}) {
    Input::QueueAxisDelta(InputSource::Mouse, Input::kMouseScrollWheel, wheel);
    Run(0.05);
    EXPECT_FLOAT_EQ(camera->followDistance, wheel > 0 ? 3.5f : 16.0f) << wheel;
  }
  // The stick's click steps: far -> at rest -> near -> far.
  for (const float next : {7.0f, 3.5f, 16.0f}) {
    Input::QueueKey(InputSource::Gamepad, "Gamepad RightStick", true);
    Run(0.05);
    Input::QueueKey(InputSource::Gamepad, "Gamepad RightStick", false);
    Run(0.05);
    EXPECT_FLOAT_EQ(camera->followDistance, next);
  }
}

TEST_F(CameraFramingTest, AWallBetweenCameraAndCreaturePullsTheCameraIn) {
  Spawn(true);
  Run(3);
  ASSERT_LT(RigAt().z, -5.0f) << "at rest the camera stands some six metres south";
  // A wall rises three metres south of the creature: once the physics world has it (the next
  // step), the camera is on its near side at once, not after the follow law's lag.
  Wall(-3);
  Run(0.05);
  EXPECT_GT(RigAt().z, -3.0f);
  Run(2);
  EXPECT_GT(RigAt().z, -3.0f);
  EXPECT_LT(RigAt().z, -1.5f) << "as close to the wall as it may come, not on the creature";
  const glm::vec3 aim{0, 1.4f, 0};
  EXPECT_FALSE(Physics::Raycast(aim, glm::normalize(RigAt() - aim), glm::length(RigAt() - aim), 1 << kTreeLayer,
                                QueryTriggers::Ignore));
  EXPECT_LT(camera->ClearDistance(aim, -CameraForward(), 7), 3.5f);
  EXPECT_FLOAT_EQ(camera->ClearDistance(aim, CameraForward(), 7), 7) << "nothing in the way the other way";
}

TEST_F(CameraFramingTest, AShakeSettlesBackToTheRig) {
  Spawn(true);
  Run(0.1);
  camera->Shake(1);
  Run(0.05);
  EXPECT_GT(glm::length(camera->transform().localPosition()), 0.0f);
  Run(1);
  EXPECT_FLOAT_EQ(camera->shake, 0);
  EXPECT_LT(glm::length(camera->transform().localPosition()), 1e-6f);
}

}  // namespace
}  // namespace wr
