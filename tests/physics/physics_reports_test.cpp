// Trigger enter/exit and contact enter: once per overlap or touch, routed to the collider's
// object and its body's object, and exits when a side goes away.

#include <gtest/gtest.h>

#include <functional>

#include "physics/physics_fixture.hpp"

namespace wr::test {
namespace {

using Lines = std::vector<std::string>;

// A body (gravity off) carrying a recorder, moved along x at `speed` m/s.
Rigidbody* Runner(GameObject* o, float speed) {
  // The object must already have its Rigidbody, as the result is used without a test for null.
  auto* rb = o->GetComponent<Rigidbody>();
  rb->velocity = {speed, 0, 0};
  return rb;
}

TEST_F(PhysicsTest, BodyPassingThroughATriggerEntersAndExitsOnce) {
  BoxCollider* volume = Box("Coin", {0, 0, 0}, {1, 1, 1}, true);
  auto* coinLog = volume->gameObject().AddComponent<Recorder>();
  Rigidbody* rb = Ball("Player", {-3, 0, 0}, 0.5f);
  auto* playerLog = rb->gameObject().AddComponent<Recorder>();
  Runner(&rb->gameObject(), 5);

  // At 5 m/s a step covers 0.1 m. The ball touches the coin when its centre reaches -1, after
  // about 20 steps, and is at 0 after 30.
  Steps(30);  // 3 m: from just before to well inside
  EXPECT_EQ(coinLog->Take(), (Lines{"enter Player"}));
  EXPECT_EQ(playerLog->Take(), (Lines{"enter Coin"}));
  // One overlap is counted for the pair, though both sides heard of it.
  EXPECT_EQ(world.overlapCount(), 1);
  // Brings the centre to x 4, well past 1, where the two part. Take emptied the logs above, so
  // only new lines are compared below.
  Steps(40);  // out the far side
  EXPECT_EQ(coinLog->Take(), (Lines{"exit Player"}));
  EXPECT_EQ(playerLog->Take(), (Lines{"exit Coin"}));
  EXPECT_EQ(world.overlapCount(), 0);
}

TEST_F(PhysicsTest, ReportsGoToTheCollidersObjectAndItsBodysObject) {
  // An animal: the body on the root, its strike volume on a child.
  GameObject* animal;
  GameObject* strike;
  {
    BuildScope scope;
    animal = GameObject::Create("Animal");
    animal->transform().SetLocalPosition({-3, 0, 0});
    animal->AddComponent<Rigidbody>()->useGravity = false;
    animal->AddComponent<Recorder>();
    strike = GameObject::Create("Strike", animal);
    strike->transform().SetLocalPosition({1, 0, 0});
    strike->AddComponent<SphereCollider>()->SetTrigger(true);
    strike->AddComponent<Recorder>();
  }
  BoxCollider* victim = Box("Victim", {0, 0, 0}, {1, 1, 1});
  auto* victimLog = victim->gameObject().AddComponent<Recorder>();
  Runner(animal, 5);

  // Moves the animal 2 m, which carries the strike volume from x -2 to the victim's centre.
  Steps(20);
  EXPECT_EQ(strike->GetComponent<Recorder>()->Take(), (Lines{"enter Victim"}));
  // The root has no collider of its own; it hears this because it holds the body that the strike
  // volume belongs to.
  EXPECT_EQ(animal->GetComponent<Recorder>()->Take(), (Lines{"enter Victim"}));
  EXPECT_EQ(victimLog->Take(), (Lines{"enter Strike"}));  // the other collider, not the body's root
  // The strike object has no Rigidbody itself; the one on its parent is what makes its collider
  // count as moving.
  EXPECT_FALSE(strike->GetComponent<SphereCollider>()->isStatic());
  EXPECT_TRUE(victim->isStatic());
}

TEST_F(PhysicsTest, CollidersOfOneBodyAndStaticPairsNeverReport) {
  GameObject* animal;
  {
    BuildScope scope;
    animal = GameObject::Create("Animal");
    animal->AddComponent<Rigidbody>()->useGravity = false;
    animal->AddComponent<CapsuleCollider>();
    animal->AddComponent<Recorder>();
    GameObject* sense = GameObject::Create("Sense", animal);
    auto* s = sense->AddComponent<SphereCollider>();
    s->SetTrigger(true);
    // Wide enough to enclose the animal's own capsule, so the two overlap throughout. The wall and
    // water stand 20 m off, out of its reach.
    s->SetRadius(3);
  }
  BoxCollider* wall = Box("Wall", {20, 0, 0}, {1, 1, 1});
  auto* wallLog = wall->gameObject().AddComponent<Recorder>();
  Box("Water", {20, 0, 0}, {3, 3, 3}, true);  // scenery inside scenery
  Steps(10);
  EXPECT_TRUE(animal->GetComponent<Recorder>()->lines.empty());
  EXPECT_TRUE(wallLog->lines.empty());
}

// One way for a volume to go away. The label becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct Departure {
  const char* label;
  std::function<void(BoxCollider&)> leave;
};

// Adds the parameter to the ordinary fixture, so these tests keep its world and helpers.
class TriggerDeparture : public PhysicsTest, public ::testing::WithParamInterface<Departure> {};

TEST_P(TriggerDeparture, TheOtherSideHearsOneExit) {
  BoxCollider* volume = Box("Water", {0, 0, 0}, {4, 4, 4}, true);
  Rigidbody* rb = Ball("Player", {0, 0, 0});
  auto* playerLog = rb->gameObject().AddComponent<Recorder>();
  Steps(2);
  ASSERT_EQ(playerLog->Take(), (Lines{"enter Water"}));

  GetParam().leave(*volume);
  // Several steps, so that an exit sent late still counts and one sent twice is caught.
  Steps(3);
  EXPECT_EQ(playerLog->Take(), (Lines{"exit Water"}));
  EXPECT_EQ(world.overlapCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerDeparture,
    ::testing::Values(Departure{"Deactivated", [](BoxCollider& c) { c.gameObject().SetActive(false); }},
                      Departure{"Disabled", [](BoxCollider& c) { c.SetEnabled(false); }},
                      Departure{"Destroyed", [](BoxCollider& c) { Destroy(&c.gameObject()); }},
                      Departure{"ColliderDestroyed", [](BoxCollider& c) { Destroy(&c); }}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

TEST_F(PhysicsTest, ABodyLeavingEndsItsOverlapsAndReenteringReportsAgain) {
  BoxCollider* volume = Box("Food", {0, 0, 0}, {4, 4, 4}, true);
  auto* foodLog = volume->gameObject().AddComponent<Recorder>();
  Rigidbody* rb = Ball("Player", {0, 0, 0});
  Steps(2);
  ASSERT_EQ(foodLog->Take(), (Lines{"enter Player"}));
  // Here the body leaves and the volume stays, the reverse of the departures above.
  rb->gameObject().SetActive(false);
  EXPECT_EQ(foodLog->Take(), (Lines{"exit Player"}));  // at once, while the player still exists
  Steps(2);
  EXPECT_TRUE(foodLog->lines.empty());
  // It comes back in the same place, still inside the volume; the old overlap has ended, so this
  // counts as a new one.
  rb->gameObject().SetActive(true);
  Steps(2);
  EXPECT_EQ(foodLog->Take(), (Lines{"enter Player"}));
}

TEST_F(PhysicsTest, AHandlerThatSwitchesAVolumeOffGetsNoStaleEnter) {
  // Two volumes entered in the same step; the first handler switches the second one off.
  BoxCollider* first = Box("First", {0, 0, 0}, {2, 2, 2}, true);
  BoxCollider* second = Box("Second", {0, 0, 0}, {2, 2, 2}, true);
  struct Switcher : Recorder {
    BoxCollider* target = nullptr;
    void OnTriggerEnter(Collider& other) override {
      Recorder::OnTriggerEnter(other);
      // Relies on First being reported before Second. In the other order both enters would be
      // logged before anything was switched off.
      if (other.gameObject().name == "First") target->gameObject().SetActive(false);
    }
  };
  Rigidbody* rb = Ball("Player", {0, 0, 0});
  auto* log = rb->gameObject().AddComponent<Switcher>();
  // Must be set before the first step, since the handler uses it without a test for null.
  log->target = second;
  Steps(2);
  // Second gives no enter, and no exit either, as its overlap was never announced.
  EXPECT_EQ(log->Take(), (Lines{"enter First"}));
  (void)first;
}

TEST_F(PhysicsTest, ContactEnterIsReportedOncePerTouch) {
  Ground();
  Rigidbody* rb = Ball("Rock", {0, 3, 0}, 0.5f, true);
  auto* rockLog = rb->gameObject().AddComponent<Recorder>();
  Steps(100);  // falls, lands, rests on the ground
  // The drop of 2.5 m takes about 0.7 s, or 36 of the 100 steps. The rock lies on the ground for
  // the rest, and that must add no more lines.
  EXPECT_EQ(rockLog->Take(), (Lines{"hit Ground"}));
  ASSERT_EQ(rockLog->hits.size(), 1u);
  const Collision& c = rockLog->hits.front();
  EXPECT_EQ(c.gameObject->name, "Ground");
  EXPECT_EQ(c.rigidbody, nullptr);  // the ground is static
  EXPECT_NEAR(c.normal.y, 1.0f, 1e-3f);  // from the ground toward the rock
  EXPECT_NEAR(c.point.y, 0.0f, 0.15f);  // within one step's fall of the surface
  EXPECT_GT(c.relativeVelocity.y, 5.0f);  // the ground rushed up at it at about 7 m/s
  // c refers to an element of this list, so it must not be used from here on.
  rockLog->hits.clear();

  // Lifting the rock ends the touch, so the next landing is a new one. Its velocity is cleared so
  // that it falls from rest again.
  rb->transform().SetPosition({0, 3, 0});
  rb->velocity = glm::vec3(0.0f);
  Steps(100);
  EXPECT_EQ(rockLog->Take(), (Lines{"hit Ground"}));
}

TEST_F(PhysicsTest, BothBodiesOfAContactHearIt) {
  Rigidbody* a = Ball("Lion", {-2, 0, 0});
  Rigidbody* b = Ball("Rabbit", {2, 0, 0});
  auto* lionLog = a->gameObject().AddComponent<Recorder>();
  auto* rabbitLog = b->gameObject().AddComponent<Recorder>();
  a->velocity = {10, 0, 0};
  // The gap between the surfaces is 4 - 1 = 3 m, closed at 0.2 m a step in about 15 steps.
  Steps(30);
  EXPECT_EQ(lionLog->Take(), (Lines{"hit Rabbit"}));
  EXPECT_EQ(rabbitLog->Take(), (Lines{"hit Lion"}));
  ASSERT_EQ(rabbitLog->hits.size(), 1u);
  EXPECT_EQ(rabbitLog->hits[0].rigidbody, a);
  EXPECT_NEAR(rabbitLog->hits[0].normal.x, 1.0f, 1e-3f);  // from the lion toward the rabbit
  // The other side's velocity minus the hearer's own, as it was before the hit: 10 - 0. The same
  // rule gives the falling rock a positive y against still ground.
  EXPECT_NEAR(rabbitLog->hits[0].relativeVelocity.x, 10.0f, 1e-3f);
  EXPECT_GT(b->velocity.x, 0.0f);  // and it was pushed
}

TEST_F(PhysicsTest, TurningIntoATriggerStopsPushingAndReportsAsATrigger) {
  Rigidbody* a = Ball("Camera", {-2, 0, 0});
  auto* camLog = a->gameObject().AddComponent<Recorder>();
  BoxCollider* wall = Box("Wall", {0, 0, 0}, {1, 4, 4});
  (void)wall;
  // Switched after the collider was made but before the first step, so the wall never meets it as
  // a solid.
  a->gameObject().GetComponent<SphereCollider>()->SetTrigger(true);
  a->velocity = {5, 0, 0};
  Steps(30);
  // A solid ball would have been stopped with its centre at -1.
  EXPECT_GT(a->transform().position().x, 0.5f);  // went through
  // A trigger on a body against scenery: enter, and exit once it is through.
  Steps(30);
  // Checked only after the second run, because after the first the ball is at x 1, just touching
  // the far face, where the exit could fall on either side.
  EXPECT_EQ(camLog->Take(), (Lines{"enter Wall", "exit Wall"}));
}

}  // namespace
}  // namespace wr::test

namespace wr::test {
namespace {

TEST_F(PhysicsTest, ASceneLoadEndsItsOverlapsAndOnlyKeptObjectsHearTheExit) {
  engine.scenes().Register(1, "Next", [](SceneBuild& build) { build.Step([] { GameObject::Create("Empty"); }); });
  BoxCollider* volume = Box("Water", {0, 0, 0}, {4, 4, 4}, true);
  auto* waterLog = volume->gameObject().AddComponent<Recorder>();
  Rigidbody* keeper = Ball("Keeper", {0, 0, 0});
  auto* keeperLog = keeper->gameObject().AddComponent<Recorder>();
  DontDestroyOnLoad(&keeper->gameObject());
  // Inside the water but about 2.1 m from the keeper, more than their two radii together, so the
  // keeper's log holds nothing but the water.
  Rigidbody* local = Ball("Local", {1.5f, 0, 1.5f});
  local->gameObject().AddComponent<Recorder>();
  Steps(2);
  ASSERT_EQ(keeperLog->Take(), (Lines{"enter Water"}));
  // Emptied for the last time: the water belongs to the scene being left, so this pointer must not
  // be used after the load.
  waterLog->Take();

  engine.scenes().LoadAsync(1);
  // The limit of ten frames makes a load that never finishes fail at the next check instead of
  // hanging the test.
  for (int i = 0; i < 10 && engine.scenes().loading(); ++i) Steps(1);
  ASSERT_FALSE(engine.scenes().loading());
  // The kept object hears that the water has gone, though it never moved itself.
  EXPECT_EQ(keeperLog->Take(), (Lines{"exit Water"}));
  EXPECT_EQ(world.overlapCount(), 0);
  EXPECT_EQ(world.colliderCount(), 1);  // the keeper's
}

}  // namespace
}  // namespace wr::test

namespace wr::test {
namespace {

TEST_F(PhysicsTest, AKinematicBodyReportsTouchingScenerySolidsWithoutBeingPushed) {
  Rigidbody* mover = Ball("Mover", {-3, 0, 0});
  mover->isKinematic = true;
  auto* moverLog = mover->gameObject().AddComponent<Recorder>();
  BoxCollider* rock = Box("Rock", {0, 0, 0}, {1, 1, 1});
  auto* rockLog = rock->gameObject().AddComponent<Recorder>();
  for (int i = 0; i < 30; ++i) {
    // The mover is placed by its transform, not by velocity: 30 moves of 0.1 m take it from -3 to
    // the rock's centre. It touches at about -1 and stays in contact for the last ten or so steps,
    // yet each side hears one hit.
    mover->transform().Translate({0.1f, 0, 0});
    Steps(1);
  }
  EXPECT_EQ(moverLog->Take(), (Lines{"hit Rock"}));
  EXPECT_EQ(rockLog->Take(), (Lines{"hit Mover"}));
  // A body that was pushed out of the rock would end well short of 0; the tolerance only covers
  // rounding in the 30 additions.
  EXPECT_NEAR(mover->transform().position().x, 0.0f, 1e-4f);  // went where it was put
}

}  // namespace
}  // namespace wr::test
