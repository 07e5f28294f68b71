// Kinematic bodies that did not move in a step sleep through it: the library then skips their
// bounding boxes, their kinematic velocities and every pair whose other side sleeps too (scenery,
// other still animals), all of which would come out as they were. What such a step would have
// computed is set by hand: no velocity, and the pose as the start of the next move.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "platform/physics/CapsuleTriangleContact.hpp"
#include "platform/physics/PhysicsInternal.hpp"

namespace wr {

namespace {

void NotePose(BodyProxy& b, const btTransform& pose) {
  const btMatrix3x3& basis = pose.getBasis();
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) b.lastBasis[col][row] = basis[row][col];
  b.lastOrigin = ToGlm(pose.getOrigin());
}

// Whether the library object was placed anew (or joined) since it was last looked at in this
// way; such a look in step `step` and any later look in the same step say yes.
bool PlacedThisStep(const btCollisionObject& o, long long step) {
  if (o.getUserIndex() != static_cast<int>(ProxyKind::Collider)) return false;
  auto* p = static_cast<ColliderProxy*>(o.getUserPointer());
  const int revision = o.getUpdateRevisionInternal();
  if (p->seenRevision != revision) {
    p->seenRevision = revision;
    p->placedStep = step;
  }
  return p->placedStep == step;
}

// The library skips a pair whose two sides sleep. Scenery sleeps even while game code moves it,
// so a pair with a side placed anew this step is still tested.
class SleepAwareDispatcher : public btCollisionDispatcher {
 public:
  SleepAwareDispatcher(btCollisionConfiguration* config, const long long* steps)
      : btCollisionDispatcher(config), steps_(steps) {}

  bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override {
    if (body0->isActive() || body1->isActive()) return btCollisionDispatcher::needsCollision(body0, body1);
    const bool placed0 = PlacedThisStep(*body0, *steps_), placed1 = PlacedThisStep(*body1, *steps_);
    if (!placed0 && !placed1) return false;
    return body0->checkCollideWith(body1) && body1->checkCollideWith(body0);
  }

 private:
  const long long* steps_;  // the world's count of steps taken
};

// Left out of the library's box refresh for two steps, an object goes from the broadphase's tree
// of moving objects to its tree of still ones, and at its next move back again, looking for new
// pairs in both trees. Handing it the box it already has keeps it where it is for almost nothing.
void KeepAmongMovers(btBroadphaseInterface& broadphase, btDispatcher* dispatcher, btCollisionObject& o) {
  btBroadphaseProxy* proxy = o.getBroadphaseHandle();
  if (!proxy) return;
  const btVector3 lo = proxy->m_aabbMin, hi = proxy->m_aabbMax;
  broadphase.setAabb(proxy, lo, hi, dispatcher);
}

// The library's own pass looks at every object it holds, scenery included, to find the awake
// kinematic bodies; the rest pass has just listed them.
class MoverAwareWorld : public btDiscreteDynamicsWorld {
 public:
  MoverAwareWorld(btCollisionDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* config, const std::vector<btRigidBody*>* movers)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), movers_(movers) {}

 protected:
  void saveKinematicState(btScalar timeStep) override {
    if (timeStep == btScalar(0)) return;
    for (btRigidBody* body : *movers_)
      if (body->isInWorld() && body->isKinematicObject() && body->getActivationState() != ISLAND_SLEEPING)
        SaveMove(*body, timeStep);
  }

 private:
  // An animal that walks without turning keeps its rotation exactly: its speed is the distance
  // over the step and it does not spin. The library's own way goes through a matrix inverse and
  // leaves a rounding-sized spin; turning bodies still take it.
  static void SaveMove(btRigidBody& body, btScalar timeStep) {
    const btTransform& from = body.getInterpolationWorldTransform();
    const btTransform& to = body.getWorldTransform();
    if (!(from.getBasis() == to.getBasis())) {
      body.saveKinematicState(timeStep);
      return;
    }
    const btVector3 linear = (to.getOrigin() - from.getOrigin()) / timeStep;
    const btVector3 still(0, 0, 0);
    body.setLinearVelocity(linear);
    body.setAngularVelocity(still);
    body.setInterpolationLinearVelocity(linear);
    body.setInterpolationAngularVelocity(still);
    body.setInterpolationWorldTransform(to);
  }

  const std::vector<btRigidBody*>* movers_;  // the awake kinematic bodies of the coming step
};

}  // namespace

std::unique_ptr<btDiscreteDynamicsWorld> MakeWorld(btCollisionDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                                   btConstraintSolver* solver, btCollisionConfiguration* config,
                                                   const std::vector<btRigidBody*>* movers) {
  return std::make_unique<MoverAwareWorld>(dispatcher, broadphase, solver, config, movers);
}

std::unique_ptr<btCollisionDispatcher> MakeDispatcher(btCollisionConfiguration* config, const long long* steps) {
  auto dispatcher = std::make_unique<SleepAwareDispatcher>(config, steps);
  RegisterCapsuleTriangleContacts(*dispatcher);
  return dispatcher;
}

bool PhysicsWorld::Impl::SamePose(const BodyProxy& b, const btTransform& pose) {
  const btMatrix3x3& basis = pose.getBasis();
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      if (b.lastBasis[col][row] != basis[row][col]) return false;
  return ToGlm(pose.getOrigin()) == b.lastOrigin;
}

void PhysicsWorld::Impl::RestOrWake(BodyProxy& b, bool still) {
  btRigidBody& r = *b.rigid;
  // Asleep and not touched by this step's sync: the library holds it as it was, and only our
  // own calls below change a sleeping kinematic body's state.
  if (b.asleep && !b.movedThisStep) {
    if (steps - b.movedStep <= kMoverPauseSteps) KeepAmongMovers(*broadphase, dispatcher.get(), r);
    return;
  }
  if (!still) {
    NotePose(b, r.getWorldTransform());
    b.posed = true;
    b.asleep = false;
    b.movedStep = steps;
    if (r.getActivationState() == ISLAND_SLEEPING) r.forceActivationState(ACTIVE_TAG);
    kinematicMovers.push_back(&r);
    awake.push_back(&b);
    return;
  }
  // Asleep already, perhaps by the library's own rule for slow bodies, which keeps its
  // velocities: left as it is.
  if (r.getActivationState() == ISLAND_SLEEPING) {
    if (!b.asleep) awake.push_back(&b);
    return;
  }
  r.forceActivationState(ISLAND_SLEEPING);
  b.asleep = true;
  b.stepVelocity = glm::vec3(0.0f);
  if (steps - b.movedStep <= kMoverPauseSteps) KeepAmongMovers(*broadphase, dispatcher.get(), r);
  r.setLinearVelocity(btVector3(0, 0, 0));
  r.setAngularVelocity(btVector3(0, 0, 0));
  r.setInterpolationLinearVelocity(btVector3(0, 0, 0));
  r.setInterpolationAngularVelocity(btVector3(0, 0, 0));
  r.setInterpolationWorldTransform(r.getWorldTransform());
}

}  // namespace wr
