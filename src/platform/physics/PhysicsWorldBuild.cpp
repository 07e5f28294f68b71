// The physics world's structure: library objects for colliders and bodies, and how they are
// made, rebuilt and taken apart as components come and go.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/HeightField.hpp"
#include "platform/physics/PhysicsInternal.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace wr {

btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat ToGlm(const btQuaternion& q) { return glm::normalize(glm::quat(q.w(), q.x(), q.y(), q.z())); }
btTransform MakeTransform(const glm::vec3& p, const glm::quat& q) { return btTransform(ToBt(q), ToBt(p)); }
btTransform LibraryPose(const BodyProxy& b, const glm::vec3& pos, const glm::quat& rot) {
  return MakeTransform(b.shifted ? pos + rot * b.shapeOffset : pos, rot);
}

int PhysicsGroup::MaskFor(int group) {
  switch (group) {
    case Dynamic: return Dynamic | Kinematic | Static | Ground | StaticTrigger | BodyTrigger;
    case Kinematic: return Dynamic | Kinematic | Static | StaticTrigger | BodyTrigger;
    case Static: return Dynamic | Kinematic | BodyTrigger;
    case Ground: return Dynamic | BodyTrigger;
    case StaticTrigger: return Dynamic | Kinematic | BodyTrigger;
    case BodyTrigger: return Dynamic | Kinematic | Static | Ground | StaticTrigger | BodyTrigger;
    default: return 0;
  }
}

ColliderProxy* ColliderOf(const btCollisionObject* object, int child) {
  if (!object) return nullptr;
  if (object->getUserIndex() == static_cast<int>(ProxyKind::Collider))
    return static_cast<ColliderProxy*>(object->getUserPointer());
  if (object->getUserIndex() != static_cast<int>(ProxyKind::Body)) return nullptr;
  const auto* body = static_cast<const BodyProxy*>(object->getUserPointer());
  if (body->solids.empty()) return nullptr;
  if (body->direct || child < 0 || child >= static_cast<int>(body->solids.size())) return body->solids.front();
  return body->solids[static_cast<std::size_t>(child)];
}

bool PassesQuery(const ColliderProxy& p, int layerMask, QueryTriggers triggers) {
  if (p.trigger && triggers == QueryTriggers::Ignore) return false;
  const int layer = p.collider->layer();
  if (layer < 0 || layer > 31) return false;
  return (static_cast<unsigned>(layerMask) >> layer) & 1u;
}

namespace {

// Pairs pass the group test both ways and never join colliders of one body.
const BodyProxy* OwnerBody(const btBroadphaseProxy* proxy) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (!object) return nullptr;
  if (object->getUserIndex() == static_cast<int>(ProxyKind::Body))
    return static_cast<const BodyProxy*>(object->getUserPointer());
  if (object->getUserIndex() == static_cast<int>(ProxyKind::Collider))
    return static_cast<const ColliderProxy*>(object->getUserPointer())->body;
  return nullptr;
}

struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const BodyProxy* b0 = OwnerBody(p0);
    return b0 == nullptr || b0 != OwnerBody(p1);
  }
};

float MaxOf(const glm::vec3& v) { return std::max({v.x, v.y, v.z}); }

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, const glm::vec3& scale,
                                            std::vector<float>& heights) {
  switch (s.kind) {
    case ColliderShape::Kind::None:
      return nullptr;
    case ColliderShape::Kind::Box: {
      const glm::vec3 half = glm::max(s.halfExtents * scale, glm::vec3(1e-4f));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // The library keeps its margin inside the box; thin boxes need a thinner margin.
      box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
      return box;
    }
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::max(1e-4f, s.radius * MaxOf(scale)));
    case ColliderShape::Kind::Capsule: {
      const int axis = s.direction;
      const float r = std::max(1e-4f, s.radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]));
      const float straight = std::max(0.0f, s.height * scale[axis] - 2.0f * r);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
      return std::make_unique<btCapsuleShape>(r, straight);
    }
    case ColliderShape::Kind::HeightField: {
      if (!s.field || !s.field->Usable()) return nullptr;
      heights = s.field->heights;
      const auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
      const int n = s.field->resolution;
      auto shape = std::make_unique<btHeightfieldTerrainShape>(n, n, heights.data(), *lo, *hi, 1, false);
      const float spacing = s.field->Spacing();
      shape->setLocalScaling(btVector3(spacing, 1.0f, spacing));
      return shape;
    }
  }
  return nullptr;
}

// The broadphase's box of a moving object reaches a quarter of its size further along its
// motion, so an animal walking at a steady pace has its place in the tree redone every few steps
// instead of every step (what it touches is still decided by the shapes themselves).
std::unique_ptr<btBroadphaseInterface> MakeBroadphase() {
  auto broadphase = std::make_unique<btDbvtBroadphase>();
  broadphase->setVelocityPrediction(0.5f);
  return broadphase;
}

}  // namespace

PhysicsWorld::Impl::Impl(PhysicsWorld& service)
    : owner(service),
      config(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(MakeDispatcher(config.get(), &steps)),
      broadphase(MakeBroadphase()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(MakeWorld(dispatcher.get(), broadphase.get(), solver.get(), config.get(), &kinematicMovers)),
      filter(std::make_unique<PairFilter>()) {
  world->setGravity(btVector3(0, 0, 0));  // gravity is ours, applied with the other pushes
  world->getPairCache()->setOverlapFilterCallback(filter.get());
  // Only what moved gets its box recomputed; we tell the library when scenery moves.
  world->setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
  for (auto& b : bodies) RemoveBodyFromLibrary(*b);
  for (auto& c : colliders) RemoveColliderObject(*c);
  colliders.clear();
  bodies.clear();
  world.reset();
}

BodyProxy* PhysicsWorld::Impl::FindBody(const Rigidbody* rb) const {
  if (!rb) return nullptr;
  for (const auto& b : bodies)
    if (b->body == rb) return b.get();
  return nullptr;
}

ColliderProxy* PhysicsWorld::Impl::Attach(Collider& c) {
  auto owned = std::make_unique<ColliderProxy>();
  ColliderProxy& p = *owned;
  p.collider = &c;
  p.transform = &c.gameObject().transform();
  p.id = nextId++;
  p.body = FindBody(c.attachedRigidbody());
  p.trigger = c.isTrigger();
  p.shape = c.Shape();
  p.scale = glm::abs(c.gameObject().transform().lossyScale());
  colliders.push_back(std::move(owned));
  if (c.ShapeFollowsOthers()) followers.push_back(&p);
  if (!p.body || p.trigger) {
    p.watchIndex = static_cast<int>(watched.size());
    watched.push_back({p.transform, &p});
  }
  if (p.body && !p.trigger) {
    p.body->solids.push_back(&p);
    RebuildBody(*p.body);
  } else {
    BuildColliderObject(p);
  }
  return &p;
}

void PhysicsWorld::Impl::Detach(ColliderProxy& p, bool report) {
  std::vector<PendingReport> exits = TakePairsOf(p);
  if (!report) exits.clear();
  RemoveColliderObject(p);
  if (BodyProxy* b = p.body; b && !p.trigger) {
    std::erase(b->solids, &p);
    RebuildBody(*b);
  }
  Forget(p);
  Deliver(exits);
}

void PhysicsWorld::Impl::Forget(ColliderProxy& p) {
  if (p.queued) std::erase(written, &p);
  if (p.watchIndex >= 0) {
    watched[static_cast<std::size_t>(p.watchIndex)] = SceneryWatch{};
    ++watchGaps;
  }
  std::erase(followers, &p);
  std::erase_if(colliders, [&](const auto& owned) { return owned.get() == &p; });
}

void PhysicsWorld::Impl::BuildColliderObject(ColliderProxy& p) {
  RemoveColliderObject(p);
  p.btShape = MakeShape(p.shape, p.scale, p.heights);
  if (!p.btShape) return;
  p.object = std::make_unique<btCollisionObject>();
  p.seenRevision = -1;  // a new object: placed anew, whatever its count says
  btCollisionObject& o = *p.object;
  o.setCollisionShape(p.btShape.get());
  ShapePose(*p.collider, p.shape, p.placedPos, p.placedRot);
  o.setWorldTransform(MakeTransform(p.placedPos, p.placedRot));
  o.setUserPointer(&p);
  o.setUserIndex(static_cast<int>(ProxyKind::Collider));
  // Scenery sleeps: the library then skips its bounding box every step, and a pair still meets
  // while the other side (a body, which never sleeps) is awake. When game code moves it, the
  // sync hands the library its new box. Triggers riding a body move with it and stay awake.
  o.setActivationState(p.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  o.setFriction(0.6f);
  int flags = p.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  const bool ground = p.shape.kind == ColliderShape::Kind::HeightField;
  const int group = p.trigger  ? (p.body ? PhysicsGroup::BodyTrigger : PhysicsGroup::StaticTrigger)
                    : ground ? PhysicsGroup::Ground
                             : PhysicsGroup::Static;
  world->addCollisionObject(&o, group, PhysicsGroup::MaskFor(group));
  p.inLibrary = true;
}

void PhysicsWorld::Impl::RemoveColliderObject(ColliderProxy& p) {
  if (p.object && p.inLibrary) world->removeCollisionObject(p.object.get());
  p.inLibrary = false;
  p.object.reset();
  if (!p.body || p.trigger) p.btShape.reset();
}

void PhysicsWorld::Impl::RemoveBodyFromLibrary(BodyProxy& b) {
  if (b.rigid && b.rigid->isInWorld()) world->removeRigidBody(b.rigid.get());
}

void PhysicsWorld::Impl::AddBodyToLibrary(BodyProxy& b) {
  b.group = b.solids.empty() ? 0 : (b.kinematic ? PhysicsGroup::Kinematic : PhysicsGroup::Dynamic);
  world->addRigidBody(b.rigid.get(), b.group, PhysicsGroup::MaskFor(b.group));
}

namespace {

btVector3 LinearFactor(int c) {
  return {(c & RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f, (c & RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
          (c & RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}
btVector3 AngularFactor(int c) {
  return {(c & RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f, (c & RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
          (c & RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

}  // namespace

void ApplyMass(BodyProxy& b) {
  btRigidBody& r = *b.rigid;
  if (b.kinematic) {
    r.setMassProps(0.0f, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    if (!b.solids.empty()) r.getCollisionShape()->calculateLocalInertia(b.mass, inertia);
    r.setMassProps(b.mass, inertia);
  }
  r.updateInertiaTensor();
  r.setLinearFactor(LinearFactor(b.constraints));
  r.setAngularFactor(AngularFactor(b.constraints));
}

void PhysicsWorld::Impl::RebuildBody(BodyProxy& b) {
  RemoveBodyFromLibrary(b);
  const Rigidbody& rb = *b.body;
  const Transform& t = rb.gameObject().transform();
  const glm::vec3 bodyPos = t.position();
  const glm::quat bodyRot = t.rotation();

  // A search tree over the children pays only for bodies of many solids.
  const bool childTree = b.solids.size() > 4;
  auto compound = std::make_unique<btCompoundShape>(childTree, static_cast<int>(b.solids.size()));
  for (std::size_t i = 0; i < b.solids.size(); ++i) {
    ColliderProxy& s = *b.solids[i];
    s.shape = s.collider->Shape();
    const glm::vec3 scale = s.collider->gameObject().transform().lossyScale();
    s.scale = glm::abs(scale);
    s.btShape = MakeShape(s.shape, s.scale, s.heights);
    LocalPoseInBody(s, t, scale, s.placedPos, s.placedRot);
    s.childIndex = static_cast<int>(i);
  }
  // A child without a shape (kind None) still holds its index with an empty placeholder.
  for (ColliderProxy* s : b.solids) {
    if (!s->btShape) s->btShape = std::make_unique<btEmptyShape>();
    compound->addChildShape(MakeTransform(s->placedPos, s->placedRot), s->btShape.get());
  }
  // The common body, one shape centred on its object, skips the compound: half the narrowphase
  // work against terrain, and no compound box to refresh each step. A kinematic body has no mass
  // to balance, so one whose shape sits off its object's origin (an animal's capsule above its
  // feet) skips it too: the library holds the body where the shape sits.
  b.kinematic = rb.isKinematic;
  const bool single = b.solids.size() == 1 && b.solids[0]->shape.kind != ColliderShape::Kind::None;
  const bool centred = single && b.solids[0]->placedPos == glm::vec3(0.0f) &&
                       b.solids[0]->placedRot == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const bool shifted = single && !centred && b.kinematic && b.solids[0]->transform == &t &&
                       b.solids[0]->shape.kind != ColliderShape::Kind::HeightField;
  b.direct = centred || shifted;
  b.shifted = shifted;
  b.shapeOffset = shifted ? b.solids[0]->placedPos : glm::vec3(0.0f);
  btCollisionShape* shape = b.direct ? b.solids[0]->btShape.get() : compound.get();

  b.mass = std::max(1e-7f, rb.mass);
  b.constraints = rb.constraints;
  btRigidBody::btRigidBodyConstructionInfo info(b.kinematic ? 0.0f : b.mass, nullptr, shape);
  info.m_friction = 0.6f;
  info.m_restitution = 0.0f;
  info.m_linearDamping = 0.0f;
  info.m_angularDamping = 0.0f;
  info.m_startWorldTransform = LibraryPose(b, bodyPos, bodyRot);
  auto rigid = std::make_unique<btRigidBody>(info);
  rigid->setUserPointer(&b);
  rigid->setUserIndex(static_cast<int>(ProxyKind::Body));
  // A kinematic body's sleep is the step's to decide (it never moves by itself); a dynamic one
  // stays awake.
  if (!b.kinematic) rigid->setActivationState(DISABLE_DEACTIVATION);
  rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  rigid->setGravity(btVector3(0, 0, 0));
  if (b.kinematic) rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  rigid->setLinearVelocity(ToBt(rb.velocity));
  rigid->setAngularVelocity(ToBt(rb.angularVelocity));

  b.rigid = std::move(rigid);  // the old body goes before the old compound it points at
  bodySlotsStale = true;
  b.compound = std::move(compound);
  ApplyMass(b);
  b.writtenPos = bodyPos;
  b.writtenRot = bodyRot;
  b.written = true;
  b.shapeDirty = false;
  b.posed = false;  // a new library body: its first step is never a still one
  b.asleep = false;
  b.stampSynced = false;
  b.movedThisStep = true;
  b.transform = &t;
  b.rigidSolids = std::all_of(b.solids.begin(), b.solids.end(), [&](const ColliderProxy* s) {
    return s->transform == &t && s->shape.kind != ColliderShape::Kind::HeightField;
  });
  b.solidsScale = t.lossyScale();
  AddBodyToLibrary(b);
}

void PhysicsWorld::Impl::Reattach(const GameObject& root) {
  std::vector<Ref<Collider>> moving;
  for (const auto& p : colliders) {
    for (const GameObject* o = &p->collider->gameObject(); o; o = o->parent()) {
      if (o == &root) {
        moving.emplace_back(p->collider);
        break;
      }
    }
  }
  for (const Ref<Collider>& c : moving) {
    ColliderProxy* p = c ? PhysicsWorld::ProxyOf(*c) : nullptr;
    if (!p || FindBody(c->attachedRigidbody()) == p->body) continue;
    PhysicsWorld::Bind(*c, nullptr, nullptr);
    Detach(*p);
    if (c && c->isActiveAndEnabled()) PhysicsWorld::Bind(*c, &owner, Attach(*c));
  }
}

}  // namespace wr
