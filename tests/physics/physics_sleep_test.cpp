// Scenery that does not move sleeps in the physics library, yet still meets bodies where it
// stands: after game code moves it (wherever it hangs in the tree, however long it rested) and
// when a body runs into it. A kinematic body that stood still in a step sleeps through it too, and
// meets the world as if awake as soon as it, or scenery beside it, is moved.

#include <gtest/gtest.h>

#include "physics/physics_fixture.hpp"
#include "platform/Reflection.hpp"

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
    sensor->AddComponent<SphereCollider>()->SetTrigger(true);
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
    slab->SetSize({2, 0.5f, 2});
    slab->SetTrigger(GetParam().trigger);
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

// A kinematic box set off its object's centre, as an animal's body is, hearing its own reports
// (tests let it stand still for a few steps).
struct StillMover {
  Rigidbody* body;
  Recorder* rec;
};

StillMover MakeStillMover(glm::vec3 at) {
  StillMover m{};
  {
    BuildScope scope;
    GameObject* o = GameObject::Create("Mover");
    o->transform().SetLocalPosition(at);
    m.body = o->AddComponent<Rigidbody>();
    m.body->isKinematic = true;
    m.body->useGravity = false;
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize({1, 1, 1});
    box->SetCenter({0, 0.5f, 0});
    m.rec = o->AddComponent<Recorder>();
  }
  return m;
}

TEST_F(PhysicsTest, AStillKinematicBodyMovedByCodeMeetsTriggersAndPushesBodies) {
  Box("Zone", {10, 1, 0}, {2, 2, 2}, true);
  Rigidbody* ball = Ball("Ball", {20, 1, 0});
  Recorder* ballRec = nullptr;
  {
    BuildScope scope;
    ballRec = ball->gameObject().AddComponent<Recorder>();
  }
  StillMover mover = MakeStillMover({0, 0.5f, 0});
  Steps(5);
  EXPECT_TRUE(mover.rec->Take().empty());

  mover.body->transform().SetLocalPosition({10, 0.5f, 0});
  Steps(1);
  EXPECT_EQ(mover.rec->Take(), std::vector<std::string>{"enter Zone"});
  Steps(3);  // standing still inside: no exit
  EXPECT_TRUE(mover.rec->Take().empty());
  // On towards the ball, pausing a step now and then: it is pushed along as by a moving body.
  for (int i = 1; i <= 20; ++i) {
    mover.body->transform().SetLocalPosition({10 + 0.5f * static_cast<float>(i), 0.5f, 0});
    Steps(i % 4 == 0 ? 2 : 1);
  }
  EXPECT_EQ(mover.rec->Take(), (std::vector<std::string>{"exit Zone", "hit Ball"}));
  EXPECT_EQ(ballRec->Take(), std::vector<std::string>{"hit Mover"});
  EXPECT_GT(ball->transform().position().x, 20.5f);
  EXPECT_GT(ball->velocity.x, 1.0f);
}

TEST_F(PhysicsTest, AKinematicBodyThatStoppedCarriesNothingAlong) {
  StillMover mover = MakeStillMover({0, 0.5f, 0});
  for (int i = 1; i <= 10; ++i) {
    mover.body->transform().SetLocalPosition({0.5f * static_cast<float>(i), 0.5f, 0});
    Steps(1);
  }
  Steps(2);  // stopped at x = 5, and still since
  EXPECT_EQ(mover.body->velocity, glm::vec3(0.0f));
  Rigidbody* ball = Ball("Ball", {5, 2.0f, 0}, 0.25f, true);
  Steps(50);
  const glm::vec3 p = ball->transform().position();
  EXPECT_NEAR(p.y, 1.75f, 0.05f);  // resting on the box's top
  EXPECT_NEAR(p.x, 5.0f, 0.02f);   // and not dragged along by a speed the box no longer has
}

TEST_F(PhysicsTest, AKinematicBodyWokenAfterALongRestCarriesWhatStandsOnIt) {
  StillMover mover = MakeStillMover({0, 0.5f, 0});
  Rigidbody* ball = Ball("Ball", {0, 1.8f, 0}, 0.25f, true);
  Steps(40);  // the ball settles on top; the box has slept long past any recent move
  ASSERT_NEAR(ball->transform().position().x, 0.0f, 1e-3f);
  for (int i = 1; i <= 10; ++i) {
    mover.body->transform().SetLocalPosition({0.04f * static_cast<float>(i), 0.5f, 0});
    Steps(1);
  }
  // Only the box's own speed, worked out from its two poses, drags the ball along.
  EXPECT_GT(ball->velocity.x, 0.3f);
  EXPECT_GT(ball->transform().position().x, 0.03f);
}

enum class Place { TriggerJoins, TriggerMovedIn, WallMovedIn };

struct PlaceCase {
  const char* label;
  Place place;
};

class SceneryPlacedAtAStillKinematicBody : public PhysicsTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(SceneryPlacedAtAStillKinematicBody, MeetsItAsIfItHadMoved) {
  const Place place = GetParam().place;
  BoxCollider* away = place == Place::TriggerJoins ? nullptr : Box("Zone", {0, 1, 10}, {2, 2, 2}, place != Place::WallMovedIn);
  StillMover mover = MakeStillMover({0, 0.5f, 0});
  Steps(5);
  if (place == Place::TriggerJoins)
    Box("Zone", {0, 1, 0}, {2, 2, 2}, true);
  else
    away->transform().SetLocalPosition({0, 1, 0.5f});
  Steps(1);
  EXPECT_EQ(mover.rec->Take(), std::vector<std::string>{place == Place::WallMovedIn ? "hit Zone" : "enter Zone"});
  Steps(3);  // both still: the touch holds, nothing more is said
  EXPECT_TRUE(mover.rec->Take().empty());
  EXPECT_EQ(world.overlapCount(), place == Place::WallMovedIn ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Table, SceneryPlacedAtAStillKinematicBody,
                         ::testing::Values(PlaceCase{"TriggerJoins", Place::TriggerJoins},
                                           PlaceCase{"TriggerMovedIn", Place::TriggerMovedIn},
                                           PlaceCase{"WallMovedIn", Place::WallMovedIn}),
                         [](const auto& testCase) { return std::string(testCase.param.label); });

TEST_F(PhysicsTest, AStillKinematicBodyWhoseSolidGrowsMeetsTheTriggerItNowReaches) {
  Box("Zone", {3, 1, 0}, {2, 2, 2}, true);
  StillMover mover = MakeStillMover({0, 0.5f, 0});
  Steps(5);
  EXPECT_TRUE(mover.rec->Take().empty());
  mover.body->gameObject().GetComponent<BoxCollider>()->SetSize({6, 1, 1});  // its object stays put
  Steps(1);
  EXPECT_EQ(mover.rec->Take(), std::vector<std::string>{"enter Zone"});
}

// Values written after joining reach the world in the next step, from code and from the
// console alike; a scaled body is rebuilt to its new size. Each write makes a zone beside a still
// body reach it.
enum class Write { ZoneSize, ZoneCenter, ZoneSizeFromConsole, MoverScale };

struct WriteCase {
  const char* label;
  Write write;
};

class AWrittenColliderReachesAStillBody : public PhysicsTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(AWrittenColliderReachesAStillBody, InTheNextStep) {
  BoxCollider* zone = Box("Zone", {3, 1, 0}, {2, 2, 2}, true);
  StillMover mover = MakeStillMover({0, 0.5f, 0});
  Steps(5);
  EXPECT_TRUE(mover.rec->Take().empty());
  switch (GetParam().write) {
    case Write::ZoneSize: zone->SetSize({6, 2, 2}); break;
    case Write::ZoneCenter: zone->SetCenter({-2.5f, 0, 0}); break;
    case Write::ZoneSizeFromConsole: {
      Collider::Describe();
      BoxCollider::Describe();
      const ClassInfo* info = Reflection::Of(*zone);
      ASSERT_NE(info, nullptr);
      const WriteError e = info->FindField("size")->set(info->fromComponent(zone), Value::array({6, 2, 2}), nullptr);
      ASSERT_EQ(e, "");
      EXPECT_EQ(zone->size(), glm::vec3(6, 2, 2));
      break;
    }
    case Write::MoverScale: mover.body->transform().SetLocalScale({5, 1, 1}); break;
  }
  Steps(1);
  EXPECT_EQ(mover.rec->Take(), std::vector<std::string>{"enter Zone"});
  Steps(3);
  EXPECT_TRUE(mover.rec->Take().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, AWrittenColliderReachesAStillBody,
                         ::testing::Values(WriteCase{"ZoneSize", Write::ZoneSize},
                                           WriteCase{"ZoneCenter", Write::ZoneCenter},
                                           WriteCase{"ZoneSizeFromConsole", Write::ZoneSizeFromConsole},
                                           WriteCase{"MoverScale", Write::MoverScale}),
                         [](const auto& testCase) { return std::string(testCase.param.label); });

}  // namespace
}  // namespace wr::test
