#include "platform/physics/CapsuleTriangleContact.hpp"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

namespace wr {

namespace {

constexpr btScalar kTiny = btScalar(1e-12);  // squared lengths below this count as zero
// Where the face and an edge give the same distance (the capsule's core crosses the rim of the
// triangle's prism), the face wins: its normal is the one the surface has there.
constexpr btScalar kTie = btScalar(1e-4);  // metres

btScalar Clamp01(btScalar v) { return std::clamp(v, btScalar(0), btScalar(1)); }

struct Closest {
  btVector3 onSegment{0, 0, 0};
  btVector3 onEdge{0, 0, 0};
  btScalar distance2 = BT_LARGE_FLOAT;  // squared, metres²
};

// The closest points between segment p + s·d (s in [0, 1]) and segment q + t·e.
Closest SegmentToSegment(const btVector3& p, const btVector3& d, const btVector3& q, const btVector3& e) {
  const btVector3 r = p - q;
  const btScalar dd = d.dot(d), ee = e.dot(e), er = e.dot(r);
  btScalar s = 0, t = 0;
  if (dd <= kTiny && ee <= kTiny) {
    // two points
  } else if (dd <= kTiny) {
    t = Clamp01(er / ee);
  } else {
    const btScalar dr = d.dot(r);
    if (ee <= kTiny) {
      s = Clamp01(-dr / dd);
    } else {
      const btScalar de = d.dot(e);
      const btScalar denom = dd * ee - de * de;  // zero when parallel: any s then does
      s = denom > kTiny * dd * ee ? Clamp01((de * er - dr * ee) / denom) : 0;
      t = (de * s + er) / ee;
      if (t < 0) {
        t = 0;
        s = Clamp01(-dr / dd);
      } else if (t > 1) {
        t = 1;
        s = Clamp01((de - dr) / dd);
      }
    }
  }
  Closest c;
  c.onSegment = p + d * s;
  c.onEdge = q + e * t;
  c.distance2 = (c.onSegment - c.onEdge).length2();
  return c;
}

// The part [lo, hi] of segment a + t·d that lies over the triangle (inside the prism its edges
// sweep along the normal); false when none does.
bool ClipToPrism(const btVector3& a, const btVector3& d, const btVector3 tri[3], const btVector3& normal,
                 btScalar& lo, btScalar& hi) {
  lo = 0;
  hi = 1;
  for (int i = 0; i < 3; ++i) {
    const btVector3& from = tri[i];
    const btVector3 inward = normal.cross(tri[(i + 1) % 3] - from);
    const btScalar start = (a - from).dot(inward), rate = d.dot(inward);
    if (rate * rate <= kTiny * inward.length2()) {
      if (start < 0) return false;
      continue;
    }
    const btScalar t = -start / rate;
    if (rate > 0) lo = std::max(lo, t);
    else hi = std::min(hi, t);
    if (lo > hi) return false;
  }
  return true;
}

}  // namespace

bool CapsuleTriangleTouch(const btVector3& a, const btVector3& b, btScalar radius, const btVector3 tri[3],
                          btScalar margin, btScalar maxGap, CapsuleTriangleHit& out) {
  const btVector3 d = b - a;
  const btScalar reach = radius + margin;

  Closest edge;
  for (int i = 0; i < 3; ++i) {
    const Closest c = SegmentToSegment(a, d, tri[i], tri[(i + 1) % 3] - tri[i]);
    if (c.distance2 < edge.distance2) edge = c;
  }

  btVector3 normal = (tri[1] - tri[0]).cross(tri[2] - tri[0]);
  const bool flat = normal.length2() <= kTiny;  // a sliver: only its edges count
  if (!flat) normal.normalize();

  btScalar lo = 0, hi = 0;
  if (!flat && ClipToPrism(a, d, tri, normal, lo, hi)) {
    const btScalar base = (a - tri[0]).dot(normal), rise = d.dot(normal);
    const btScalar heightLo = base + rise * lo, heightHi = base + rise * hi;
    const btScalar t = heightHi < heightLo ? hi : lo;
    const btScalar height = std::min(heightLo, heightHi);
    if (height <= btSqrt(edge.distance2) + kTie) {
      // Over the face. A core below it is pushed back out to the front; one wholly behind it
      // (further than the capsule reaches) is another surface's.
      const btScalar gap = height - reach;
      if (height < -reach || gap >= maxGap) return false;
      out = {normal, a + d * t - normal * (height - margin), gap};
      return true;
    }
  }

  const btScalar distance = btSqrt(edge.distance2);
  if (distance - reach >= maxGap) return false;
  btVector3 towards;
  if (distance * distance > kTiny) {
    towards = (edge.onSegment - edge.onEdge) / distance;
  } else if (!flat) {
    towards = normal;
  } else {
    return false;  // a core through a sliver's edge: no way out to pick
  }
  // An edge pushes only to the front, as the face does; what lies behind is another
  // triangle's to hold.
  if (!flat && towards.dot(normal) < 0) return false;
  out = {towards, edge.onEdge + towards * margin, distance - reach};
  return true;
}

CapsuleTriangleContact::CapsuleTriangleContact(btPersistentManifold* shared,
                                               const btCollisionAlgorithmConstructionInfo& ci,
                                               const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1, bool swapped)
    : btActivatingCollisionAlgorithm(ci, body0, body1), manifold_(shared), swapped_(swapped) {
  if (!manifold_) {
    manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
    ownsManifold_ = true;
  }
}

CapsuleTriangleContact::~CapsuleTriangleContact() {
  if (ownsManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

void CapsuleTriangleContact::processCollision(const btCollisionObjectWrapper* body0,
                                              const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                              btManifoldResult* result) {
  const btCollisionObjectWrapper* capsuleSide = swapped_ ? body1 : body0;
  const btCollisionObjectWrapper* triangleSide = swapped_ ? body0 : body1;
  const auto* capsule = static_cast<const btCapsuleShape*>(capsuleSide->getCollisionShape());
  const auto* triangle = static_cast<const btTriangleShape*>(triangleSide->getCollisionShape());
  result->setPersistentManifold(manifold_);

  // Worked out in the triangle's frame: two points move there instead of three.
  const btTransform& place = triangleSide->getWorldTransform();
  const btTransform toTriangle = place.inverseTimes(capsuleSide->getWorldTransform());
  btVector3 half(0, 0, 0);
  half[capsule->getUpAxis()] = capsule->getHalfHeight();
  const btScalar maxGap = manifold_->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold;

  CapsuleTriangleHit hit;
  if (CapsuleTriangleTouch(toTriangle(half), toTriangle(-half), capsule->getRadius(), triangle->m_vertices1,
                           triangle->getMargin(), maxGap, hit)) {
    // The manifold takes its normal from its second object towards its first, and the point on
    // the second.
    const btVector3 normal = place.getBasis() * hit.normal;
    const btVector3 onTriangle = place(hit.onTriangle);
    if (manifold_->getBody0() == capsuleSide->getCollisionObject())
      result->addContactPoint(normal, onTriangle, hit.depth);
    else
      result->addContactPoint(-normal, onTriangle + normal * hit.depth, hit.depth);
  }
  // A manifold of our own (a triangle met outside a mesh) drops the points that drifted apart.
  if (ownsManifold_) result->refreshContactPoints();
}

void CapsuleTriangleContact::getAllContactManifolds(btManifoldArray& manifolds) {
  if (ownsManifold_ && manifold_) manifolds.push_back(manifold_);
}

btCollisionAlgorithm* CapsuleTriangleContact::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
  void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleTriangleContact));
  return new (memory) CapsuleTriangleContact(ci.m_manifold, ci, body0, body1, m_swapped);
}

void RegisterCapsuleTriangleContacts(btCollisionDispatcher& dispatcher) {
  // Stateless, so every world shares the two.
  static CapsuleTriangleContact::CreateFunc capsuleFirst;
  static CapsuleTriangleContact::CreateFunc triangleFirst = [] {
    CapsuleTriangleContact::CreateFunc f;
    f.m_swapped = true;
    return f;
  }();
  dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE, &capsuleFirst);
  dispatcher.registerCollisionCreateFunc(TRIANGLE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &triangleFirst);
}

}  // namespace wr
