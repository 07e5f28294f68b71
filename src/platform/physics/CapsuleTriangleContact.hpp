#pragma once
// Contacts between a capsule and one triangle of the terrain (or of any triangle mesh), worked
// out in closed form. The library's general convex test runs an iterative search for every
// triangle under every capsule, which is most of a busy step; the closest points between a
// segment and a triangle need no search.
//
// Triangles are one-sided: they push only towards the side their winding faces, so a capsule
// whose core has sunk below the ground is pushed back up rather than on through.

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <LinearMath/btVector3.h>

class btCollisionDispatcher;
class btPersistentManifold;

namespace wr {

// One contact of a capsule with a triangle, in the triangle's frame.
struct CapsuleTriangleHit {
  btVector3 normal;      // unit; from the triangle towards the capsule
  btVector3 onTriangle;  // the contact point on the triangle's surface (its margin included), metres
  btScalar depth = 0;    // gap along the normal in metres; below zero when they overlap
};

// The contact of the capsule whose core runs from `a` to `b` with radius `radius` against the
// triangle `tri` (wound so that its front faces the capsule's usual side) thickened by `margin`:
// between the closest points of the two. False when the gap is `maxGap` or more, or when the
// capsule is behind the triangle. One point a triangle, as the library's general test gives: a
// capsule lying on the ground gathers its points from the triangles under it and from step to
// step, so it moves as it did under that test.
bool CapsuleTriangleTouch(const btVector3& a, const btVector3& b, btScalar radius, const btVector3 tri[3],
                          btScalar margin, btScalar maxGap, CapsuleTriangleHit& out);

// The library's collision algorithm for a capsule against a triangle, built on the function above.
class CapsuleTriangleContact : public btActivatingCollisionAlgorithm {
 public:
  CapsuleTriangleContact(btPersistentManifold* shared, const btCollisionAlgorithmConstructionInfo& ci,
                         const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                         bool swapped);
  ~CapsuleTriangleContact() override;

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& info, btManifoldResult* result) override;
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;  // continuous collision is not used for these pairs
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override;

  struct CreateFunc : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
  };

 private:
  btPersistentManifold* manifold_ = nullptr;  // where contacts go; shared with the caller unless owned
  bool ownsManifold_ = false;                 // whether we made the manifold (and release it)
  bool swapped_ = false;                      // whether the triangle is the first object
};

// Makes `dispatcher` use the closed-form test for capsule and triangle pairs, in either order.
void RegisterCapsuleTriangleContacts(btCollisionDispatcher& dispatcher);

}  // namespace wr
