// Scenery that does not move sleeps in the physics library, yet still meets bodies where it
// stands: after game code moves it (wherever it hangs in the tree, however long it rested) and
// when a body runs into it.

#include <gtest/gtest.h>

#include "physics/physics_fixture.hpp"

namespace wr::test {
namespace {

TEST_F(PhysicsTest, SceneryAndGroundSleepWhileBodiesAndTheirTriggersStayAwake) {
  Ground();
  Box("Wall", {0, 1, 5}, {2, 2, 0.5f});
  Box("Zone", {0, 1, -5}, {2, 2, 2}, true);
  Rigidbody* ball = Ball("Ball", {0, 3, 0});
  {
    BuildScope scope;
    GameObject* sensor = GameObject::Create("Sensor", &ball->gameObject());
    sensor->AddComponent<SphereCollider>()->isTrigger = true;
  }
  Steps(3);
  EXPECT_EQ(world.sleepingCount(), 3);  // ground, wall and zone; the ball's sensor rides awake
}

// How a test moves a wall that sits under a holder object.
enum class Move { Root, Holder, ChildLocal };

struct MoveCase {
  const char* label;
  Move how;
  int restSteps = 2;     // steps the world runs before the move
  bool trigger = false;  // the slab is a trigger volume: the ball falls through, heard
};

class SleepingSceneryMoved : public PhysicsTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(SleepingSceneryMoved, IsFoundAndLandedOnWhereItWasPut) {
  Ground();
  GameObject* holder = nullptr;
  GameObject* wall = nullptr;
  Recorder* rec = nullptr;
  {
    BuildScope scope;
    holder = GameObject::Create("Holder");
    holder->transform().SetLocalPosition({20, 0, 0});
    wall = GameObject::Create("Wall", GetParam().how == Move::Root ? nullptr : holder);
    wall->transform().SetLocalPosition(GetParam().how == Move::Root ? glm::vec3(20, 2, 0) : glm::vec3(0, 2, 0));
    auto* slab = wall->AddComponent<BoxCollider>();
    slab->size = {2, 0.5f, 2};
    slab->isTrigger = GetParam().trigger;
    rec = wall->AddComponent<Recorder>();
  }
  Steps(GetParam().restSteps);
  ASSERT_EQ(world.sleepingCount(), 2);

  // Put the slab right under where the ball will fall, at x = 0.
  switch (GetParam().how) {
    case Move::Root: wall->transform().SetLocalPosition({0, 2, 0}); break;
    case Move::Holder: holder->transform().SetLocalPosition({0, 0, 0}); break;
    case Move::ChildLocal: wall->transform().SetLocalPosition({-20, 2, 0}); break;
  }
  Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20.0f, hit));
  EXPECT_EQ(&hit.collider->gameObject(), wall);
  EXPECT_NEAR(hit.point.y, 2.25f, 1e-3f);

  Rigidbody* ball = Ball("Ball", {0, 4, 0}, 0.5f, true);
  Steps(100);
  if (GetParam().trigger) {
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);  // through the volume to the ground
    EXPECT_EQ(rec->Take(), (std::vector<std::string>{"enter Ball", "exit Ball"}));
  } else {
    EXPECT_NEAR(ball->transform().position().y, 2.75f, 0.05f);  // resting on the slab, not the ground
    EXPECT_EQ(rec->Take(), std::vector<std::string>{"hit Ball"});
  }
}

INSTANTIATE_TEST_SUITE_P(Table, SleepingSceneryMoved,
                         ::testing::Values(MoveCase{"RootMoved", Move::Root}, MoveCase{"HolderMoved", Move::Holder},
                                           MoveCase{"ChildMovedInsideHolder", Move::ChildLocal},
                                           MoveCase{"HolderMovedAfterALongRest", Move::Holder, 500},
                                           MoveCase{"TriggerMovedAfterALongRest", Move::Root, 500, true},
                                           MoveCase{"TriggerInsideHolderMoved", Move::Holder, 2, true}),
                         [](const auto& testCase) { return std::string(testCase.param.label); });

TEST_F(PhysicsTest, ABodyRunningIntoSleepingSceneryIsStoppedAndBothHearTheHit) {
  BoxCollider* wall = Box("Wall", {0, 0, 3}, {4, 4, 0.5f});
  Recorder* wallRec = nullptr;
  Recorder* ballRec = nullptr;
  {
    BuildScope scope;
    wallRec = wall->gameObject().AddComponent<Recorder>();
  }
  Steps(2);
  Rigidbody* ball = Ball("Ball", {0, 0, 0});
  {
    BuildScope scope;
    ballRec = ball->gameObject().AddComponent<Recorder>();
  }
  ball->velocity = {0, 0, 5};
  Steps(50);
  EXPECT_LT(ball->transform().position().z, 2.3f);  // against the wall's near face
  EXPECT_LE(ball->velocity.z, 0.05f);  // no longer going in (the contact may push it back a little)
  EXPECT_EQ(wallRec->Take(), std::vector<std::string>{"hit Ball"});
  EXPECT_EQ(ballRec->Take(), std::vector<std::string>{"hit Wall"});
}

}  // namespace
}  // namespace wr::test
