#pragma once
// A sphere-shaped collider. Under a non-uniform scale the sphere takes the largest axis.

#include "platform/physics/Collider.hpp"

namespace wr {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // metres, before scale

  ColliderShape Shape() const override;
  static void Describe();
};

}  // namespace wr
