#include "platform/physics/CapsuleCollider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Reflection.hpp"

namespace wr {

ColliderShape CapsuleCollider::Shape() const {
  if (radius < 0) WarnNegativeSize("CapsuleCollider", "radius");
  if (height < 0) WarnNegativeSize("CapsuleCollider", "height");
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center;
  s.radius = std::abs(radius);
  s.height = std::abs(height);
  s.direction = std::clamp(direction, 0, 2);
  return s;
}

void CapsuleCollider::Describe() {
  WR_CLASS(CapsuleCollider)
      .Base<Collider>()
      .WR_FIELD(radius)
      .WR_FIELD(height)
      .WR_FIELD(direction);
}

}  // namespace wr
