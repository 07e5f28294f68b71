// Bodies: the four force modes, drag, gravity, kinematic bodies, freezing, hand moves, a jump.

#include <gtest/gtest.h>

#include <algorithm>

#include "physics/physics_fixture.hpp"

namespace wr::test {
namespace {

constexpr float kStep = 0.02f;

struct ForceCase {
  const char* label;
  ForceMode mode;
  glm::vec3 push;
  float mass;
  float drag;
  glm::vec3 start;     // velocity before the step
  glm::vec3 expected;  // velocity after one step
};

class ForceModes : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, OneStepChangesVelocityByTheModesFormulaThenDrag) {
  const ForceCase& c = GetParam();
  Rigidbody* rb = Ball("Body", {0, 10, 0});
  rb->mass = c.mass;
  rb->drag = c.drag;
  rb->velocity = c.start;
  rb->AddForce(c.push, c.mode);
  Steps(1);
  EXPECT_NEAR(rb->velocity.x, c.expected.x, 1e-4f);
  EXPECT_NEAR(rb->velocity.y, c.expected.y, 1e-4f);
  EXPECT_NEAR(rb->velocity.z, c.expected.z, 1e-4f);
  // The body moved by its new velocity over the step, and the transform shows it.
  const glm::vec3 moved = rb->transform().position() - glm::vec3(0, 10, 0);
  EXPECT_NEAR(moved.y, c.expected.y * kStep, 1e-4f);
  EXPECT_NEAR(moved.x, c.expected.x * kStep, 1e-4f);
  EXPECT_EQ(rb->pendingForce(c.mode), glm::vec3(0.0f));  // used up
}

INSTANTIATE_TEST_SUITE_P(
    Table, ForceModes,
    ::testing::Values(
        // A jump: 20000 N for one step on 50 kg gains 20000 * 0.02 / 50 = 8 m/s, not 400.
        ForceCase{"ForceIsContinuous", ForceMode::Force, {0, 20000, 0}, 50, 0, {0, 0, 0}, {0, 8, 0}},
        ForceCase{"ImpulseDividesByMass", ForceMode::Impulse, {100, 0, 0}, 4, 0, {0, 0, 0}, {25, 0, 0}},
        ForceCase{"AccelerationIgnoresMass", ForceMode::Acceleration, {0, 50, 0}, 7, 0, {0, 0, 0}, {0, 1, 0}},
        ForceCase{"VelocityChangeIgnoresMass", ForceMode::VelocityChange, {3, 0, -2}, 9, 0, {1, 0, 0}, {4, 0, -2}},
        // Drag scales the result by 1 - drag * step: 10 * (1 - 5 * 0.02) = 9.
        ForceCase{"DragAfterThePush", ForceMode::VelocityChange, {0, 0, 0}, 1, 5, {10, 0, 0}, {9, 0, 0}},
        ForceCase{"DragOnAPushedBody", ForceMode::Force, {128, 0, 0}, 1, 10, {0, 0, 0}, {2.048f, 0, 0}},
        // A drag of 50 or more stops the body outright instead of turning it round.
        ForceCase{"HugeDragStops", ForceMode::Force, {0, 0, 0}, 1, 80, {6, 0, 0}, {0, 0, 0}}),
    [](const auto& testCase) { return std::string(testCase.param.label); });

TEST_F(PhysicsTest, PushesQueuedInOneStepAddUpAndGravityActsPerStep) {
  Rigidbody* rb = Ball("Body", {0, 100, 0}, 0.5f, true);
  rb->mass = 2;
  rb->AddForce({10, 0, 0}, ForceMode::Force);
  rb->AddForce({10, 0, 0}, ForceMode::Force);
  rb->AddForce({1, 0, 0}, ForceMode::Impulse);
  Steps(1);
  EXPECT_NEAR(rb->velocity.x, 20 * kStep / 2 + 0.5f, 1e-5f);
  EXPECT_NEAR(rb->velocity.y, -9.81f * kStep, 1e-5f);
  Steps(1);
  EXPECT_NEAR(rb->velocity.x, 20 * kStep / 2 + 0.5f, 1e-5f);  // the pushes were used up
  EXPECT_NEAR(rb->velocity.y, -2 * 9.81f * kStep, 1e-5f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndIgnoresForcesAndGravity) {
  Rigidbody* rb = Ball("Mover", {0, 5, 0}, 0.5f, true);
  rb->isKinematic = true;
  rb->AddForce({0, 1000, 0}, ForceMode::Impulse);
  Steps(3);
  EXPECT_EQ(rb->transform().position(), glm::vec3(0, 5, 0));
  rb->transform().SetPosition({2, 5, 0});
  Steps(1);
  EXPECT_EQ(rb->transform().position(), glm::vec3(2, 5, 0));
}

TEST_F(PhysicsTest, FrozenAxesDoNotMove) {
  Rigidbody* rb = Ball("Body", {0, 5, 0}, 0.5f, true);
  rb->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
  rb->AddForce({1, 0, 0}, ForceMode::VelocityChange);
  rb->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
  Steps(10);
  EXPECT_FLOAT_EQ(rb->transform().position().y, 5.0f);
  EXPECT_NEAR(rb->transform().position().x, 10 * kStep, 1e-4f);
  EXPECT_EQ(rb->angularVelocity, glm::vec3(0.0f));
}

TEST_F(PhysicsTest, MovingADynamicBodyByHandPlacesItAndKeepsItsVelocity) {
  Rigidbody* rb = Ball("Body", {0, 0, 0});
  rb->velocity = {1, 0, 0};
  Steps(1);
  rb->transform().SetPosition({50, 3, 0});
  Steps(1);
  EXPECT_NEAR(rb->transform().position().x, 50 + kStep, 1e-4f);
  EXPECT_FLOAT_EQ(rb->transform().position().y, 3.0f);
  EXPECT_FLOAT_EQ(rb->velocity.x, 1.0f);
}

TEST_F(PhysicsTest, JumpFromRestOnFlatTerrainRisesAndLands) {
  Ground();
  // A lion-sized capsule resting on the ground: 2 m long along z, radius 0.5.
  GameObject* lion;
  Rigidbody* rb;
  {
    BuildScope scope;
    lion = GameObject::Create("Lion");
    lion->transform().SetLocalPosition({0, 0.5f, 0});
    rb = lion->AddComponent<Rigidbody>();
    rb->mass = 100;
    rb->constraints = RigidbodyConstraints::FreezeRotation;
    lion->AddComponent<CapsuleCollider>()->SetDirection(2);
  }

  Steps(25);  // settle
  const float rest = lion->transform().position().y;
  EXPECT_NEAR(rest, 0.5f, 0.05f);
  EXPECT_NEAR(rb->velocity.y, 0.0f, 0.05f);

  rb->AddForce(lion->transform().up() * 20000.0f, ForceMode::Force);
  Steps(1);
  // 20000 * 0.02 / 100 = 4 m/s up, less one step of gravity.
  EXPECT_NEAR(rb->velocity.y, 4.0f - 9.81f * kStep, 0.02f);

  float peak = rest;
  int airborne = 0;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    peak = std::max(peak, lion->transform().position().y);
    if (lion->transform().position().y > rest + 0.05f) ++airborne;
  }
  // v^2 / 2g = 0.78 m above rest; about 0.8 s in the air.
  EXPECT_NEAR(peak - rest, 4.0f * 4.0f / (2 * 9.81f), 0.1f);
  EXPECT_NEAR(airborne * kStep, 2 * 4.0f / 9.81f, 0.1f);
  EXPECT_NEAR(lion->transform().position().y, rest, 0.05f);
  EXPECT_NEAR(rb->velocity.y, 0.0f, 0.1f);
}

}  // namespace
}  // namespace wr::test

namespace wr::test {
namespace {

TEST_F(PhysicsTest, ABodyAddedLaterTakesItsCollidersAndLeavesThemAsScenery) {
  GameObject* crate = GameObject::Create("Crate");
  crate->transform().SetLocalPosition({0, 10, 0});
  BoxCollider* box = crate->AddComponent<BoxCollider>();
  Steps(1);
  ASSERT_TRUE(box->isStatic());
  auto* rb = crate->AddComponent<Rigidbody>();
  Steps(10);
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0, 20, 0}, {0, -1, 0}, 100, hit));
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_LT(crate->transform().position().y, 10.0f);  // it falls now

  Destroy(rb);
  Steps(1);
  const float y = crate->transform().position().y;
  Steps(10);
  EXPECT_FLOAT_EQ(crate->transform().position().y, y);  // scenery again, where it stopped
  ASSERT_TRUE(world.Raycast({0, 20, 0}, {0, -1, 0}, 100, hit));
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(world.bodyCount(), 0);
  EXPECT_EQ(world.colliderCount(), 1);
}

}  // namespace
}  // namespace wr::test

namespace wr::test {
namespace {

// Where a ray straight down finds the body's shape: its top under the ray at `x`, `z`.
glm::vec3 TopUnder(float x, float z, const Rigidbody* expected) {
  RaycastHit hit;
  if (!Physics::Raycast({x, 20, z}, {0, -1, 0}, 40, hit) || hit.rigidbody != expected) return glm::vec3(-1e6f);
  return hit.point;
}

// A kinematic body whose box sits ahead of and above its origin, as an animal's shape sits above
// its feet: the world finds the box where it sits after each turn, move and rescale, and again
// once the body turns dynamic and falls onto the ground.
TEST_F(PhysicsTest, AShapeOffItsKinematicBodysOriginIsWhereItSitsThroughTurnsRescalesAndARelease) {
  Ground();
  GameObject* o = nullptr;
  Rigidbody* rb = nullptr;
  {
    BuildScope scope;
    o = GameObject::Create("Walker");
    o->transform().SetLocalPosition({0, 1, 0});
    rb = o->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize({1, 1, 1});
    box->SetCenter({0, 0.5f, 2});
  }
  Steps(2);
  EXPECT_NEAR(TopUnder(0, 2, rb).y, 2.0f, 1e-4f);

  o->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // ahead is now +x
  Steps(1);
  EXPECT_NEAR(TopUnder(2, 0, rb).y, 2.0f, 1e-4f);
  EXPECT_LT(TopUnder(0, 2, rb).y, -1e5f);  // nothing left where it was

  o->transform().SetPositionAndRotation({5, 1, 5}, glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
  Steps(3);  // moved, then still: asleep where it stopped, still found
  EXPECT_NEAR(TopUnder(5, 3, rb).y, 2.0f, 1e-4f);

  o->transform().SetLocalScale({2, 2, 2});  // twice the box, twice as far from the origin
  Steps(1);
  EXPECT_NEAR(TopUnder(5, 1, rb).y, 3.0f, 1e-4f);

  rb->isKinematic = false;
  rb->useGravity = true;
  rb->constraints = RigidbodyConstraints::FreezeRotation;
  Steps(150);
  EXPECT_NEAR(TopUnder(5, 1, rb).y, 2.0f, 0.05f);  // fell until the box stands on the ground
  EXPECT_NEAR(o->transform().position().y, 0.0f, 0.05f);
}

}  // namespace
}  // namespace wr::test
