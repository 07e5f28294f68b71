// Ray tests and overlap queries against the physics world, filtered by layer mask.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/physics/PhysicsInternal.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace wr {

namespace {

struct RayHitRecord {
  float fraction;         // 0 at the origin, 1 at the far end
  ColliderProxy* proxy;   // what was hit
  glm::vec3 normal;       // world
};

// Gathers the hits that pass the filter; the library asks per object, we answer per collider.
struct RayCollector : btCollisionWorld::RayResultCallback {
  // `everyHit` selects between two modes: gather hits along the full ray, or let each accepted hit
  // shorten it.
  RayCollector(int queryMask, QueryTriggers queryTriggers, bool everyHit)
      : mask(queryMask), triggers(queryTriggers), all(everyHit) {}

  // Runs once per library object, before any shape test. It replaces the base class's group and
  // mask check, so layers and triggers are decided later, per collider, in addSingleResult. An
  // index of -1 is the library's default for an object nobody tagged.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o && o->getUserIndex() != 0 && o->getUserIndex() != -1;
  }

  // The returned fraction is where the library clips the ray for the tests that follow. It starts
  // at 1, so returning it unchanged keeps everything farther along in play.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a body, the part index names the compound child that was hit.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderProxy* p = ColliderOf(r.m_collisionObject, child);
    // A filtered hit must leave the fraction alone: a trigger at 0.2 that the query ignores would
    // otherwise hide a wall at 0.6.
    if (!p || !PassesQuery(*p, mask, triggers)) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hits.push_back({static_cast<float>(r.m_hitFraction), p, ToGlm(n)});
    // In closest mode later hits can still be nearer, so `hits` may hold several: 0.8 and then 0.3
    // are both recorded, and CastRay's sort picks 0.3. With `all` set the fraction stays at 1, and
    // hits are not merged by collider.
    if (!all) {
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
    }
    return m_closestHitFraction;
  }

  int mask;
  QueryTriggers triggers;
  bool all;
  std::vector<RayHitRecord> hits;
};

// `direction` needs no particular length. With direction (0, 0, 2) and maxDistance 10 the ray ends
// 10 units along z, and a hit at fraction 0.25 comes back with distance 2.5. The result is sorted
// nearest first and holds at most one entry unless `all` is set.
std::vector<RaycastHit> CastRay(const btDiscreteDynamicsWorld& world, const glm::vec3& origin, const glm::vec3& direction,
                                float maxDistance, int mask, QueryTriggers triggers, bool all) {
  const float len = glm::length(direction);
  // The comparisons are negated so that NaN fails them too. An infinite maxDistance passes, since
  // it is cut to a finite reach below.
  if (!(len > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(len)) return {};
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return {};
  const glm::vec3 dir = direction / len;
  const float reach = std::min(maxDistance, 1e7f);  // the library's rays need a finite end
  const glm::vec3 end = origin + dir * reach;
  RayCollector cb(mask, triggers, all);
  world.rayTest(ToBt(origin), ToBt(end), cb);
  // Hits arrive in the library's traversal order, not by distance. Equal fractions keep that
  // order.
  std::stable_sort(cb.hits.begin(), cb.hits.end(),
                   [](const RayHitRecord& a, const RayHitRecord& b) { return a.fraction < b.fraction; });
  std::vector<RaycastHit> out;
  for (const RayHitRecord& h : cb.hits) {
    RaycastHit hit;
    hit.collider = h.proxy->collider;
    // A collider without a body reports a null rigidbody.
    hit.rigidbody = h.proxy->body ? h.proxy->body->body : nullptr;
    // Fractions are measured along the clamped ray, so this has to scale by `reach` and not by
    // maxDistance.
    hit.distance = h.fraction * reach;
    hit.point = origin + dir * hit.distance;
    // Normalizing a zero vector would give NaN, so a zero normal is passed on as zero.
    hit.normal = glm::length(h.normal) > 0.0f ? glm::normalize(h.normal) : glm::vec3(0.0f);
    out.push_back(hit);
    if (!all) break;
  }
  return out;
}

// Collects each overlapping collider once, however many contact points it has with the probe.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(const btCollisionObject* probeObject, int queryMask, QueryTriggers queryTriggers)
      : probe(probeObject), mask(queryMask), triggers(queryTriggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o && o != probe && o->getUserIndex() != 0 && o->getUserIndex() != -1;
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // The library can report points that are still apart: a distance of 0.01 is dropped, while 0
    // (touching) and -0.02 (penetrating) count.
    if (cp.getDistance() > 0.0f) return 0;
    // The probe may arrive on either side, so the other object and its part index must be taken
    // from the same, opposite side.
    const bool probeFirst = w0->getCollisionObject() == probe;
    const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    ColliderProxy* p = ColliderOf(other, probeFirst ? index1 : index0);
    if (p && PassesQuery(*p, mask, triggers) && std::find(found.begin(), found.end(), p) == found.end())
      found.push_back(p);
    return 0;
  }

  const btCollisionObject* probe;
  int mask;
  QueryTriggers triggers;
  std::vector<ColliderProxy*> found;
};

// The objects whose bounds meet the probe's, as the collector would let through.
struct OverlapCandidates : btBroadphaseAabbCallback {
  explicit OverlapCandidates(const OverlapCollector& collector) : filter(collector) {}
  bool process(const btBroadphaseProxy* proxy) override {
    if (filter.needsCollision(const_cast<btBroadphaseProxy*>(proxy)))
      objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    // True tells the broadphase to go on to the next object.
    return true;
  }
  // Held by reference, so the collector must outlive this object.
  const OverlapCollector& filter;
  std::vector<const btCollisionObject*> objects;
};

// True when the ground or mesh `object` crosses the vertical through a sphere's centre within its
// radius: that point of its surface lies inside the sphere, so they overlap. A sphere resting on
// a terrain answers here without the contact test over every triangle under it.
bool SurfaceInsideSphere(const btCollisionObject& object, const glm::vec3& center, float radius) {
  const btTransform from(btQuaternion::getIdentity(), ToBt(center + glm::vec3(0.0f, radius, 0.0f)));
  const btTransform to(btQuaternion::getIdentity(), ToBt(center - glm::vec3(0.0f, radius, 0.0f)));
  btCollisionWorld::ClosestRayResultCallback hit(from.getOrigin(), to.getOrigin());
  btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(&object), object.getCollisionShape(),
                                  object.getWorldTransform(), hit);
  return hit.hasHit();
}

// Works in two stages: bounding boxes pick candidates, then each gets an exact test. The probe is
// never added to the world. A negative `sphereRadius` means the shape is not a sphere and turns
// the vertical-ray shortcut off.
std::vector<Collider*> Overlap(btDiscreteDynamicsWorld& world, btCollisionShape& shape, const glm::vec3& center,
                               const glm::quat& rotation, int mask, QueryTriggers triggers, float sphereRadius = -1.0f) {
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(MakeTransform(center, glm::normalize(rotation)));
  OverlapCollector cb(&probe, mask, triggers);
  btVector3 lo, hi;
  shape.getAabb(probe.getWorldTransform(), lo, hi);
  OverlapCandidates candidates(cb);
  world.getBroadphase()->aabbTest(lo, hi, candidates);
  for (const btCollisionObject* o : candidates.objects) {
    if (sphereRadius >= 0.0f && o->getCollisionShape()->isConcave() &&
        o->getUserIndex() == static_cast<int>(ProxyKind::Collider)) {
      ColliderProxy* p = ColliderOf(o, -1);
      // The shortcut bypasses the collector, so the filter has to be applied here as well.
      if (p && !PassesQuery(*p, mask, triggers)) continue;
      if (p && SurfaceInsideSphere(*o, center, sphereRadius)) {
        cb.found.push_back(p);
        continue;
      }
    }
    // This call does not consult needsCollision, which is why the candidates were filtered while
    // being gathered.
    world.contactPairTest(&probe, const_cast<btCollisionObject*>(o), cb);
  }
  // Ordering by id makes the result independent of the broadphase's traversal order.
  std::sort(cb.found.begin(), cb.found.end(), [](const ColliderProxy* a, const ColliderProxy* b) { return a->id < b->id; });
  std::vector<Collider*> out;
  for (ColliderProxy* p : cb.found) out.push_back(p->collider);
  return out;
}

}  // namespace

// `hit` is written only when the result is true.
bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                           int layerMask, QueryTriggers triggers) const {
  std::vector<RaycastHit> hits = CastRay(*impl_->world, origin, direction, maxDistance, layerMask, triggers, false);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, int layerMask, QueryTriggers triggers) const {
  return CastRay(*impl_->world, origin, direction, maxDistance, layerMask, triggers, true);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                                   QueryTriggers triggers) const {
  // Rejects negative, NaN and infinite radii. Zero is accepted and widened to 1e-4, so it acts as
  // a point test.
  if (!(radius >= 0.0f) || !std::isfinite(radius)) return {};
  btSphereShape sphere(std::max(radius, 1e-4f));
  return Overlap(*impl_->world, sphere, center, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), layerMask, triggers,
                 std::max(radius, 1e-4f));
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                const glm::quat& rotation, int layerMask,
                                                QueryTriggers triggers) const {
  // Signs are dropped and flat sides get a minimum thickness: (-2, 0, 1) becomes (2, 0.0001, 1).
  const glm::vec3 half = glm::max(glm::abs(halfExtents), glm::vec3(1e-4f));
  btBoxShape box(ToBt(half));
  // The margin lies inside the box, so it must stay below the smallest half extent. A half extent
  // of 1 keeps 0.04, while 0.02 gives 0.01.
  box.setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
  return Overlap(*impl_->world, box, center, rotation, layerMask, triggers);
}

namespace Physics {

// Without a current world this returns false and leaves `hit` as it was.
bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit, int layerMask,
             QueryTriggers triggers) {
  const PhysicsWorld* w = PhysicsWorld::Current();
  return w && w->Raycast(origin, direction, maxDistance, hit, layerMask, triggers);
}

bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
             QueryTriggers triggers) {
  RaycastHit unused;
  return Raycast(origin, direction, maxDistance, unused, layerMask, triggers);
}

// An empty list can mean no hit or no current world; the overlap functions below behave the same
// way.
std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                   int layerMask, QueryTriggers triggers) {
  const PhysicsWorld* w = PhysicsWorld::Current();
  return w ? w->RaycastAll(origin, direction, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}

std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask, QueryTriggers triggers) {
  const PhysicsWorld* w = PhysicsWorld::Current();
  return w ? w->OverlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}

std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                                  int layerMask, QueryTriggers triggers) {
  const PhysicsWorld* w = PhysicsWorld::Current();
  return w ? w->OverlapBox(center, halfExtents, rotation, layerMask, triggers) : std::vector<Collider*>{};
}

}  // namespace Physics

}  // namespace wr
