#pragma once
// A sphere-shaped collider. Under a non-uniform scale the sphere takes the largest axis.

#include "platform/physics/Collider.hpp"

namespace wr {

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }  // metres, before scale
  void SetRadius(float value);

  ColliderShape Shape() const override;
  static void Describe();

 private:
  float radius_ = 0.5f;  // see radius()
};

}  // namespace wr
