/*
 * Keeps a capsule's radius, height and axis as written and cleans them up only when Shape() is
 * asked, so the getters return the raw values. A setter given a new value calls MarkWritten so
 * that a joined world rebuilds the shape.
 */
#include "platform/physics/CapsuleCollider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Reflection.hpp"

namespace wr {

void CapsuleCollider::SetRadius(float value) {
  if (radius_ == value) return;
  radius_ = value;
  MarkWritten();
}

void CapsuleCollider::SetHeight(float value) {
  if (height_ == value) return;
  height_ = value;
  MarkWritten();
}

void CapsuleCollider::SetDirection(int value) {
  if (direction_ == value) return;
  direction_ = value;
  MarkWritten();
}

ColliderShape CapsuleCollider::Shape() const {
  if (radius_ < 0) WarnNegativeSize("CapsuleCollider", "radius");
  if (height_ < 0) WarnNegativeSize("CapsuleCollider", "height");
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center();
  s.radius = std::abs(radius_);
  s.height = std::abs(height_);
  // An axis outside 0..2 is pulled to the nearest valid one: 5 gives 2, z.
  s.direction = std::clamp(direction_, 0, 2);
  return s;
}

void CapsuleCollider::Describe() {
  WR_CLASS(CapsuleCollider)
      .Base<Collider>()
      .Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
      .Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
      .Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}

}  // namespace wr
