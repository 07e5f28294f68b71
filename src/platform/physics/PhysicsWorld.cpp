// The physics service's frame work: joining and leaving, and one fixed step.
#include "platform/physics/PhysicsWorld.hpp"

#include <chrono>

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/GameObject.hpp"
#include "platform/SceneManager.hpp"
#include "platform/physics/PhysicsInternal.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace wr {

namespace {
PhysicsWorld* g_current = nullptr;  // the world new components join

// Names the library object's broadphase entry, which only a derived class may name.
struct HandleField : btCollisionObject {
  static constexpr btBroadphaseProxy* btCollisionObject::*kMember = &HandleField::m_broadphaseHandle;
};

// Asks memory for the line of `body` that holds its broadphase entry and activation state,
// without reading it.
void PrefetchBroadphaseHandle(const btRigidBody& body) { __builtin_prefetch(&(body.*HandleField::kMember)); }
}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) { g_current = this; }

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive us must not call back into a freed world.
  for (const auto& c : impl_->colliders) Bind(*c->collider, nullptr, nullptr);
  for (const auto& b : impl_->bodies) Bind(*b->body, nullptr, nullptr);
  impl_.reset();
  if (g_current == this) g_current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return g_current; }

// ---- components' side ----

void PhysicsWorld::Bind(Collider& c, PhysicsWorld* world, ColliderProxy* proxy) {
  c.world_ = world;
  c.proxy_ = proxy;
}

void PhysicsWorld::Bind(Rigidbody& b, PhysicsWorld* world, BodyProxy* proxy) {
  b.world_ = world;
  b.proxy_ = proxy;
}

ColliderProxy* PhysicsWorld::ProxyOf(const Collider& c) { return c.proxy_; }
BodyProxy* PhysicsWorld::ProxyOf(const Rigidbody& b) { return b.proxy_; }

void PhysicsWorld::NoteWritten(ColliderProxy& p) {
  if (p.queued) return;
  p.queued = true;
  impl_->written.push_back(&p);
}

void PhysicsWorld::TakePending(Rigidbody& b, glm::vec3* force, glm::vec3* torque) {
  b.anyPending_ = false;
  for (int i = 0; i < 4; ++i) {
    force[i] = b.pending_[i];
    torque[i] = b.pendingTorque_[i];
    b.pending_[i] = glm::vec3(0.0f);
    b.pendingTorque_[i] = glm::vec3(0.0f);
  }
}

void PhysicsWorld::DropPending(Rigidbody& b) {
  if (!b.anyPending_) return;
  glm::vec3 force[4], torque[4];
  TakePending(b, force, torque);
}

void PhysicsWorld::SendTriggerEnter(Component& to, Collider& other) { to.DeliverTriggerEnter(other); }
void PhysicsWorld::SendTriggerExit(Component& to, Collider& other) { to.DeliverTriggerExit(other); }
void PhysicsWorld::SendCollisionEnter(Component& to, Collision& collision) { to.DeliverCollisionEnter(collision); }

void PhysicsWorld::Join(Collider& c) {
  if (c.proxy_) return;
  Bind(c, this, impl_->Attach(c));
}

void PhysicsWorld::Leave(Collider& c, bool report) {
  ColliderProxy* p = c.proxy_;
  if (!p) return;
  Bind(c, nullptr, nullptr);
  impl_->Detach(*p, report);
}

void PhysicsWorld::Join(Rigidbody& rb) {
  if (rb.proxy_) return;
  auto owned = std::make_unique<BodyProxy>();
  BodyProxy& b = *owned;
  b.body = &rb;
  b.id = impl_->nextId++;
  impl_->bodies.push_back(std::move(owned));
  impl_->bodySlotsStale = true;
  impl_->RebuildBody(b);
  Bind(rb, this, &b);
  // Colliders already in the world below us now move with us.
  impl_->Reattach(rb.gameObject());
}

void PhysicsWorld::Leave(Rigidbody& rb, bool report) {
  BodyProxy* b = rb.proxy_;
  if (!b) return;
  Bind(rb, nullptr, nullptr);
  Impl& m = *impl_;
  m.RemoveBodyFromLibrary(*b);

  std::vector<Ref<Collider>> riders;
  std::vector<PendingReport> exits;
  for (const auto& p : m.colliders)
    if (p->body == b) riders.emplace_back(p->collider);
  for (const Ref<Collider>& c : riders) {
    ColliderProxy* p = c->proxy_;
    Bind(*c, nullptr, nullptr);
    std::vector<PendingReport> ended = m.TakePairsOf(*p);
    exits.insert(exits.end(), ended.begin(), ended.end());
    m.RemoveColliderObject(*p);
    m.Forget(*p);
  }
  std::erase_if(m.bodies, [&](const auto& owned) { return owned.get() == b; });
  m.bodySlotsStale = true;
  // Colliders that stay active carry on as scenery (or with a body further up).
  for (const Ref<Collider>& c : riders)
    if (c && c->isActiveAndEnabled()) Join(*c);
  if (report) m.Deliver(exits);
}

// ---- the step ----

void PhysicsWorld::FixedStep(double dt) {
  const float step = static_cast<float>(dt);
  if (!(step > 0.0f)) return;
  Impl& m = *impl_;
  m.SyncScenery();
  m.SyncBodiesIn(step, gravity);
  const auto began = std::chrono::steady_clock::now();
  m.world->stepSimulation(step, 0, step);
  // Handlers below may free bodies: no pointer to one outlives the step (the write-back
  // empties its own list).
  m.kinematicMovers.clear();
  m.librarySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  ++m.steps;
  m.WriteBodiesBack();
  m.CollectReports();
  // The two lists trade places each step, so handing reports out allocates nothing; a handler
  // that changes the world delivers what that causes from lists of its own.
  m.delivering.swap(m.reports);
  m.Deliver(m.delivering);
  m.delivering.clear();
}

void PhysicsWorld::SceneWillUnload() {
  const Scene* kept = Engine::Exists() ? Engine::Get().scenes().keptScene() : nullptr;
  std::vector<PendingReport> exits = impl_->TakePairsLeavingScene(kept);
  impl_->Deliver(exits);
}

void PhysicsWorld::Impl::CloseWatchGaps() {
  std::erase_if(watched, [](const SceneryWatch& w) { return w.proxy == nullptr; });
  for (std::size_t i = 0; i < watched.size(); ++i) watched[i].proxy->watchIndex = static_cast<int>(i);
  watchGaps = 0;
}

void PhysicsWorld::Impl::TakeWrites(std::vector<Ref<Collider>>& rejoin) {
  for (ColliderProxy* p : followers) owner.NoteWritten(*p);
  for (ColliderProxy* q : written) {
    ColliderProxy& p = *q;
    p.queued = false;
    const Collider& c = *p.collider;
    if (c.isTrigger() != p.trigger) {
      rejoin.emplace_back(p.collider);
      continue;
    }
    const ColliderShape shape = c.Shape();
    if (shape == p.shape) continue;
    if (p.body && !p.trigger) {
      p.body->shapeDirty = true;
      continue;
    }
    p.shape = shape;
    p.scale = glm::abs(p.transform->lossyScale());
    BuildColliderObject(p);
  }
  written.clear();
}

void PhysicsWorld::Impl::SyncScenery() {
  if (watchGaps * 4 > watched.size()) CloseWatchGaps();
  std::vector<Ref<Collider>> rejoin;
  TakeWrites(rejoin);
  // Only transforms are read here: an unmoved collider costs one stamp compare, and the loop
  // mostly waits on memory, so each stamp is asked for a few colliders ahead.
  constexpr std::size_t kAhead = 8;
  const std::size_t count = watched.size();
  const auto ask = [&](std::size_t i) {
    if (const Transform* t = watched[i].transform) t->PrefetchStamp();
  };
  for (std::size_t i = 0; i < std::min(count, kAhead); ++i) ask(i);
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) ask(i + kAhead);
    SceneryWatch& w = watched[i];
    if (!w.proxy) continue;
    const std::uint64_t stamp = w.transform->worldStamp();
    if (w.synced && stamp == w.stamp) continue;  // the common case, kept cheap
    w.stamp = stamp;
    w.synced = true;
    ColliderProxy& p = *w.proxy;
    const glm::vec3 scale = glm::abs(w.transform->lossyScale());
    if (scale != p.scale) {
      p.scale = scale;
      BuildColliderObject(p);
      continue;
    }
    if (!p.object) continue;
    glm::vec3 pos;
    glm::quat rot;
    ShapePose(*p.collider, p.shape, pos, rot);
    if (pos == p.placedPos && rot == p.placedRot) continue;
    p.placedPos = pos;
    p.placedRot = rot;
    p.object->setWorldTransform(MakeTransform(pos, rot));
    world->updateSingleAabb(p.object.get());
  }
  // A collider that turned into a trigger (or back) meets the world afresh.
  for (const Ref<Collider>& c : rejoin) {
    if (!c) continue;
    owner.Leave(*c);
    if (c && c->isActiveAndEnabled()) owner.Join(*c);
  }
}

namespace {

glm::vec3 Freeze(glm::vec3 v, int constraints, int xBit) {
  for (int axis = 0; axis < 3; ++axis)
    if (constraints & (xBit << axis)) v[axis] = 0.0f;
  return v;
}

}  // namespace

bool PhysicsWorld::Impl::PlaceSolids(BodyProxy& b) {
  const Transform& t = *b.transform;
  if (b.rigidSolids) {
    // Solids on the body's own object keep their place in it while the scale holds.
    const glm::vec3 scale = t.lossyScale();
    if (scale == b.solidsScale) return false;
    b.solidsScale = scale;
  }
  for (ColliderProxy* s : b.solids) {
    // A solid's own stamp moves with the body too (the body is the solid's object or an
    // ancestor of it), so an unchanged stamp means an unchanged pose in the body.
    const std::uint64_t stamp = s->transform->worldStamp();
    if (s->inBodySynced && stamp == s->inBodyStamp) continue;
    s->inBodyStamp = stamp;
    s->inBodySynced = true;
    const glm::vec3 scale = s->transform->lossyScale();
    if (glm::abs(scale) != s->scale) {
      RebuildBody(b);  // a new scale is a new shape
      return true;
    }
    glm::vec3 lp;
    glm::quat lq;
    LocalPoseInBody(*s, t, scale, lp, lq);
    if (lp == s->placedPos && lq == s->placedRot) continue;
    if (b.direct) {
      RebuildBody(b);  // the shape moved off the body's centre: it needs a compound now
      return true;
    }
    s->placedPos = lp;
    s->placedRot = lq;
    b.compound->updateChildTransform(s->childIndex, MakeTransform(lp, lq), true);
    b.movedThisStep = true;
  }
  return b.movedThisStep;
}

void PhysicsWorld::Impl::SyncKinematic(BodyProxy& b) {
  const Transform& t = *b.transform;
  const std::uint64_t stamp = t.worldStamp();
  const bool bodyMoved = !b.stampSynced || stamp != b.syncedStamp;
  b.movedThisStep = false;
  // Solids on the body's own object share its stamp, so they can only have moved with it, and
  // then only by a new scale.
  const bool solidsMoved = b.rigidSolids ? bodyMoved && t.lossyScale() != b.solidsScale && PlaceSolids(b)
                                         : PlaceSolids(b);
  b.movedThisStep = bodyMoved || solidsMoved;
  b.syncedStamp = stamp;
  b.stampSynced = true;
  PhysicsWorld::DropPending(*b.body);
  if (!b.movedThisStep) {
    // The library already holds this pose, the one it was last found in.
    RestOrWake(b, b.posed);
    return;
  }
  // The library derives the kinematic velocity from where it was to where we put it.
  const btTransform pose = LibraryPose(b, t.position(), t.rotation());
  const bool still = b.posed && !solidsMoved && SamePose(b, pose);
  if (!still) b.rigid->setWorldTransform(pose);
  RestOrWake(b, still);
}

void PhysicsWorld::Impl::SyncDynamic(BodyProxy& b, float dt, const glm::vec3& gravity) {
  // Its transform is written back after every step, so the stamp always moves.
  b.movedThisStep = true;
  const Transform& t = *b.transform;
  if (!b.rigidSolids || t.lossyScale() != b.solidsScale) PlaceSolids(b);
  Rigidbody& rb = *b.body;
  btRigidBody& r = *b.rigid;
  const glm::vec3 pos = t.position();
  const glm::quat rot = t.rotation();
  if (!b.written || pos != b.writtenPos || rot != b.writtenRot) {
    // Game code moved the body by hand: it is where it was put, its velocity kept.
    const btTransform placed = MakeTransform(pos, rot);
    r.setWorldTransform(placed);
    r.setInterpolationWorldTransform(placed);
  }

  glm::vec3 force[4], torque[4];
  PhysicsWorld::TakePending(rb, force, torque);
  const int F = static_cast<int>(ForceMode::Force), A = static_cast<int>(ForceMode::Acceleration),
            I = static_cast<int>(ForceMode::Impulse), V = static_cast<int>(ForceMode::VelocityChange);
  glm::vec3 v = rb.velocity;
  v += force[F] * dt / b.mass + force[A] * dt + force[I] / b.mass + force[V];
  if (rb.useGravity) v += gravity * dt;
  v *= std::max(0.0f, 1.0f - rb.drag * dt);
  v = Freeze(v, b.constraints, RigidbodyConstraints::FreezePositionX);

  r.updateInertiaTensor();
  const btMatrix3x3& invInertia = r.getInvInertiaTensorWorld();
  glm::vec3 w = rb.angularVelocity;
  w += ToGlm(invInertia * ToBt(torque[F] * dt + torque[I])) + torque[A] * dt + torque[V];
  w *= std::max(0.0f, 1.0f - rb.angularDrag * dt);
  w = Freeze(w, b.constraints, RigidbodyConstraints::FreezeRotationX);

  r.setLinearVelocity(ToBt(v));
  r.setAngularVelocity(ToBt(w));
  b.stepVelocity = v;
  awake.push_back(&b);
}

void PhysicsWorld::Impl::SyncBodiesIn(float dt, const glm::vec3& gravity) {
  if (bodySlotsStale) {
    bodySlots.clear();
    for (const auto& b : bodies)
      bodySlots.push_back({b.get(), b->body, &b->body->gameObject().transform(), b->rigid.get()});
    bodySlotsStale = false;
  }
  // The loop mostly waits on memory: each body's parts are asked for a few bodies ahead. A
  // transform keeps its world pose at its end, read when the body moved; the library body's line
  // with its activation and broadphase entry is read for every kinematic body.
  constexpr std::size_t kAhead = 6;
  const std::size_t count = bodySlots.size();
  awake.clear();
  kinematicMovers.clear();
  const auto ask = [&](std::size_t i) {
    const BodySlot& next = bodySlots[i];
    __builtin_prefetch(next.proxy);
    __builtin_prefetch(next.body);
    next.transform->PrefetchStamp();
    __builtin_prefetch(reinterpret_cast<const char*>(next.transform) + sizeof(Transform) - 1);
    PrefetchBroadphaseHandle(*next.rigid);
  };
  for (std::size_t i = 0; i < std::min(count, kAhead); ++i) ask(i);
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) ask(i + kAhead);
    BodyProxy& b = *bodySlots[i].proxy;
    const Rigidbody& rb = *bodySlots[i].body;
    if (b.shapeDirty || rb.isKinematic != b.kinematic) {
      RebuildBody(b);
    } else if (std::max(1e-7f, rb.mass) != b.mass || rb.constraints != b.constraints) {
      b.mass = std::max(1e-7f, rb.mass);
      b.constraints = rb.constraints;
      ApplyMass(b);
    }
    if (b.kinematic)
      SyncKinematic(b);
    else
      SyncDynamic(b, dt, gravity);
  }
}

void PhysicsWorld::Impl::WriteBodiesBack() {
  // A kinematic body put to sleep for the step is not listed: it keeps the zero velocity it was
  // given.
  for (BodyProxy* listed : awake) {
    BodyProxy& b = *listed;
    const btRigidBody& r = *b.rigid;
    if (b.kinematic) {
      b.stepVelocity = ToGlm(r.getLinearVelocity());
      continue;
    }
    Rigidbody& rb = *b.body;
    Transform& t = rb.gameObject().transform();
    const btTransform& placed = r.getWorldTransform();
    t.SetPositionAndRotation(ToGlm(placed.getOrigin()), ToGlm(placed.getRotation()));
    b.writtenPos = t.position();
    b.writtenRot = t.rotation();
    b.written = true;
    rb.velocity = ToGlm(r.getLinearVelocity());
    rb.angularVelocity = ToGlm(r.getAngularVelocity());
  }
  awake.clear();
}

// ---- counts ----

int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->colliders.size()); }
int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
long long PhysicsWorld::stepCount() const { return impl_->steps; }
double PhysicsWorld::librarySeconds() const { return impl_->librarySeconds; }
int PhysicsWorld::sleepingCount() const {
  return static_cast<int>(std::count_if(impl_->colliders.begin(), impl_->colliders.end(), [](const auto& p) {
    return p->object && p->inLibrary && !p->object->isActive();
  }));
}
int PhysicsWorld::overlapCount() const {
  return static_cast<int>(std::count_if(impl_->pairs.begin(), impl_->pairs.end(),
                                        [](const auto& kv) { return kv.second.trigger; }));
}

}  // namespace wr
