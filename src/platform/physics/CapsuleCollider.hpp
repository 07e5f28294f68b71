#pragma once
// A capsule: a cylinder with half-sphere caps along one local axis (animals' bodies).

#include "platform/physics/Collider.hpp"

namespace wr {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;  // metres, before scale
  float height = 2.0f;  // end to end including both caps, metres, before scale
  int direction = 1;    // the axis it lies along: 0 x, 1 y, 2 z

  ColliderShape Shape() const override;
  static void Describe();
};

}  // namespace wr
