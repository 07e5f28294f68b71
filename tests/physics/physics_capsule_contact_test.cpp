// The closed-form capsule against triangle contacts: each case against its answer worked out by
// hand; a capsule dropped on a sloped height field resting, and one sliding over a field's edges,
// as under the library's own general test; and a lone triangle met in either order.

#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/CapsuleTriangleContact.hpp"

namespace wr::test {
namespace {

// A right triangle on the ground, facing up: legs along x and z from the origin, 4 m each.
const btVector3 kTriangle[3] = {{0, 0, 0}, {0, 0, 4}, {4, 0, 0}};
constexpr btScalar kRadius = 0.5f;
constexpr btScalar kMaxGap = 0.1f;
const btScalar kHalfRoot = std::sqrt(0.5f);

struct ContactCase {
  const char* label;
  btVector3 a, b;     // the capsule's core
  btScalar margin;    // the triangle's
  bool touches;       // whether there is a contact
  btVector3 normal;   // its normal
  btScalar depth;     // its gap
  btVector3 point;    // on the triangle
  bool slidesAlongX;  // a parallel core: any point along x on the edge is as close
};

const ContactCase kCases[] = {
    {"upright above the face", {1, 0.45f, 1}, {1, 3, 1}, 0, true, {0, 1, 0}, -0.05f, {1, 0, 1}, false},
    {"face margin counts", {1, 0.45f, 1}, {1, 3, 1}, 0.04f, true, {0, 1, 0}, -0.09f, {1, 0.04f, 1}, false},
    {"tilted: its lower end", {0.5f, 0.5f, 1}, {2.5f, 0.3f, 1}, 0, true, {0, 1, 0}, -0.2f, {2.5f, 0, 1}, false},
    {"lying flat: its first end", {0.5f, 0.4f, 1}, {2.5f, 0.4f, 1}, 0, true, {0, 1, 0}, -0.1f, {0.5f, 0, 1}, false},
    {"lying across the rim: where it comes over the face", {-1, 0.45f, 1}, {5, 0.45f, 1}, 0, true, {0, 1, 0},
     -0.05f, {0, 0, 1}, false},
    {"upright beside an edge", {2, 0, -0.4f}, {2, 2, -0.4f}, 0, true, {0, 0, -1}, -0.1f, {2, 0, 0}, false},
    {"parallel to an edge, above and beside it", {1, 0.3f, -0.3f}, {3, 0.3f, -0.3f}, 0, true,
     {0, kHalfRoot, -kHalfRoot}, std::sqrt(0.18f) - 0.5f, {1, 0, 0}, true},
    {"beyond a corner", {4.3f, 0.2f, -0.3f}, {4.3f, 2, -0.3f}, 0, true,
     btVector3(0.3f, 0.2f, -0.3f) / std::sqrt(0.22f), std::sqrt(0.22f) - 0.5f, {4, 0, 0}, false},
    {"penetrating: the core crosses the face", {1, -0.2f, 1}, {1, 1.8f, 1}, 0, true, {0, 1, 0}, -0.7f,
     {1, 0, 1}, false},
    {"core just below the face: pushed out to the front", {1, -0.3f, 1}, {3, -0.3f, 1}, 0, true, {0, 1, 0},
     -0.8f, {1, 0, 1}, false},
    {"too far above", {1, 0.65f, 1}, {2, 0.65f, 1}, 0, false, {}, 0, {}, false},
    {"wholly behind", {1, -0.6f, 1}, {2, -0.6f, 1}, 0, false, {}, 0, {}, false},
    {"beside an edge from behind", {1, -0.3f, -0.3f}, {3, -0.3f, -0.3f}, 0, false, {}, 0, {}, false},
};

class CapsuleTriangleCase : public ::testing::TestWithParam<ContactCase> {};

TEST_P(CapsuleTriangleCase, MatchesTheClosedFormAnswer) {
  const ContactCase& c = GetParam();
  SCOPED_TRACE(c.label);
  CapsuleTriangleHit hit;
  ASSERT_EQ(CapsuleTriangleTouch(c.a, c.b, kRadius, kTriangle, c.margin, kMaxGap, hit), c.touches);
  if (!c.touches) return;
  EXPECT_NEAR((hit.normal - c.normal).length(), 0, 1e-4f);
  EXPECT_NEAR(hit.depth, c.depth, 1e-4f);
  btVector3 point = hit.onTriangle;
  if (c.slidesAlongX) {
    EXPECT_GE(point.x(), 1 - 1e-4f);
    EXPECT_LE(point.x(), 3 + 1e-4f);
    point.setX(c.point.x());
  }
  EXPECT_NEAR((point - c.point).length(), 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CapsuleTriangleCase, ::testing::ValuesIn(kCases));

// A capsule lying or standing on a height field that rises `slope` metres a metre along x, in a
// world built as the game builds its own, with or without the closed-form test.
struct SlopeWorld {
  SlopeWorld(bool closedForm, int axis, btScalar slope, btScalar spacing, const btVector3& start)
      : slope_(slope), spacing_(spacing) {
    if (closedForm) RegisterCapsuleTriangleContacts(dispatcher);
    world.setGravity(btVector3(0, -9.81f, 0));
    for (int z = 0; z < kSamples; ++z)
      for (int x = 0; x < kSamples; ++x) heights.push_back(slope * spacing * static_cast<float>(x));
    ground = std::make_unique<btHeightfieldTerrainShape>(kSamples, kSamples, heights.data(), heights.front(),
                                                         heights.back(), 1, false);
    ground->setLocalScaling(btVector3(spacing, 1, spacing));
    // The library centres the field between its lowest and highest samples.
    terrain.setCollisionShape(ground.get());
    terrain.setWorldTransform(btTransform(btMatrix3x3::getIdentity(), btVector3(0, heights.back() / 2, 0)));
    world.addCollisionObject(&terrain);

    if (axis == 2) shape = std::make_unique<btCapsuleShapeZ>(kRadius, 1.0f);
    else shape = std::make_unique<btCapsuleShape>(kRadius, 1.0f);
    btVector3 inertia;
    shape->calculateLocalInertia(80, inertia);
    body = std::make_unique<btRigidBody>(80, nullptr, shape.get(), inertia);
    body->setWorldTransform(btTransform(btMatrix3x3::getIdentity(), start));
    body->setAngularFactor(btVector3(0, 1, 0));  // animals and the player stay upright
    body->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(body.get());
  }
  ~SlopeWorld() {
    world.removeRigidBody(body.get());
    world.removeCollisionObject(&terrain);
  }

  // Where the capsule's centre rests over `x`: its round touches the plane r·√(1 + slope²)
  // above the ground under its centre, and an upright one stands on its lower round.
  btScalar RestAt(btScalar x, int axis) const {
    const btScalar groundY = slope_ * (x + spacing_ * (kSamples - 1) / 2);
    return groundY + (axis == 2 ? 0 : 0.5f) + kRadius * std::sqrt(1 + slope_ * slope_);
  }
  btVector3 At() const { return body->getWorldTransform().getOrigin(); }

  static constexpr int kSamples = 9;
  btScalar slope_, spacing_;  // metres of rise a metre; metres between samples
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<float> heights;
  std::unique_ptr<btHeightfieldTerrainShape> ground;
  btCollisionObject terrain;
  std::unique_ptr<btCapsuleShape> shape;
  std::unique_ptr<btRigidBody> body;
};

const char* AxisLabel(int axis) { return axis == 2 ? "lying along z" : "upright"; }

TEST(CapsuleTriangleWorld, ADroppedCapsuleRestsOnASlopeWhereTheGeneralTestLetsItRest) {
  for (const int axis : {2, 1}) {
    SCOPED_TRACE(AxisLabel(axis));
    const btVector3 start(-3.3f, 4, 1.7f);
    SlopeWorld ours(true, axis, 0.2f, 2.5f, start), general(false, axis, 0.2f, 2.5f, start);
    for (int i = 0; i < 150; ++i) {
      ours.world.stepSimulation(0.02f, 0);
      general.world.stepSimulation(0.02f, 0);
    }
    const btVector3 at = ours.At(), theirs = general.At();
    EXPECT_NEAR(at.y(), theirs.y(), 0.01f);
    // Where it stops on the slope is settled by the first contacts of the landing, which the two
    // tests find in their own order: a centimetre or two of slide either way.
    EXPECT_NEAR(at.x(), theirs.x(), 0.03f);
    EXPECT_NEAR(at.z(), theirs.z(), 0.03f);
    EXPECT_LT(ours.body->getLinearVelocity().length(), 0.05f);
    EXPECT_NEAR(at.y(), ours.RestAt(at.x(), axis), 0.02f);  // on the slope: not through it, not above
  }
}

// Sliding across a field of small triangles crosses their edges at every angle: a capsule that
// snagged on one would hop or stop short.
TEST(CapsuleTriangleWorld, ACapsuleSlidesOverTriangleEdgesWithoutSnagging) {
  for (const int axis : {2, 1}) {
    SCOPED_TRACE(AxisLabel(axis));
    SlopeWorld probe(true, axis, 0, 0.7f, {});
    const btVector3 start(-2, probe.RestAt(-2, axis), -1.5f);
    SlopeWorld ours(true, axis, 0, 0.7f, start), general(false, axis, 0, 0.7f, start);
    ours.body->setLinearVelocity({3, 0, 2});
    general.body->setLinearVelocity({3, 0, 2});
    btScalar lowest = start.y(), highest = start.y();
    for (int i = 0; i < 100; ++i) {
      ours.world.stepSimulation(0.02f, 0);
      general.world.stepSimulation(0.02f, 0);
      lowest = std::min(lowest, ours.At().y());
      highest = std::max(highest, ours.At().y());
    }
    EXPECT_GT(lowest, start.y() - 0.01f);
    EXPECT_LT(highest, start.y() + 0.01f);
    // An upright capsule slides as it does under the general test. A lying one, over several
    // triangles' edges at once, loses a little less to them and goes a few centimetres further;
    // friction alone would take it about 2.6 m.
    const btScalar slid = (ours.At() - start).length(), slidTheirs = (general.At() - start).length();
    if (axis == 1) {
      EXPECT_NEAR(slid, slidTheirs, 0.01f);
    }
    EXPECT_GE(slid, slidTheirs - 0.01f);
    EXPECT_GT(slid, 2.0f);
  }
}

// A triangle on its own (not part of a mesh) meets a capsule directly, in the order the two joined
// the world: the contacts' sides and normals must come out right either way.
TEST(CapsuleTriangleWorld, ALoneTriangleHoldsACapsuleUpWhicheverJoinedFirst) {
  for (const bool triangleFirst : {true, false}) {
    SCOPED_TRACE(triangleFirst ? "triangle first" : "capsule first");
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    RegisterCapsuleTriangleContacts(dispatcher);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    btTriangleShape floorShape({-10, 0, -10}, {-10, 0, 10}, {10, 0, -10});
    btCollisionObject floor;
    floor.setCollisionShape(&floorShape);
    btCapsuleShape shape(kRadius, 1.0f);
    btVector3 inertia;
    shape.calculateLocalInertia(80, inertia);
    btRigidBody body(80, nullptr, &shape, inertia);
    body.setWorldTransform(btTransform(btMatrix3x3::getIdentity(), btVector3(-2, 2, -2)));
    body.setAngularFactor(btVector3(0, 1, 0));
    if (triangleFirst) world.addCollisionObject(&floor);
    world.addRigidBody(&body);
    if (!triangleFirst) world.addCollisionObject(&floor);
    for (int i = 0; i < 100; ++i) world.stepSimulation(0.02f, 0);
    // On the triangle's skin: a lone triangle keeps the library's default margin.
    EXPECT_NEAR(body.getWorldTransform().getOrigin().y(), 0.5f + kRadius + floorShape.getMargin(), 0.01f);
    world.removeRigidBody(&body);
    world.removeCollisionObject(&floor);
  }
}

}  // namespace
}  // namespace wr::test
