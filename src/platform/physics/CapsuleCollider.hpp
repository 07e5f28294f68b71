#pragma once
// A capsule: a cylinder with half-sphere caps along one local axis (animals' bodies).

#include "platform/physics/Collider.hpp"

namespace wr {

class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }     // metres, before scale
  void SetRadius(float value);
  float height() const { return height_; }     // end to end including both caps, metres, before scale
  void SetHeight(float value);
  int direction() const { return direction_; }  // the axis it lies along: 0 x, 1 y, 2 z
  void SetDirection(int value);

  ColliderShape Shape() const override;
  static void Describe();

 private:
  float radius_ = 0.5f;  // see radius()
  float height_ = 2.0f;  // see height()
  int direction_ = 1;    // see direction()
};

}  // namespace wr
