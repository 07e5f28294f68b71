#include "platform/physics/BoxCollider.hpp"

#include <cmath>

#include "platform/Reflection.hpp"

namespace wr {

ColliderShape BoxCollider::Shape() const {
  if (size.x < 0 || size.y < 0 || size.z < 0) WarnNegativeSize("BoxCollider", "size");
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center;
  s.halfExtents = glm::abs(size) * 0.5f;
  return s;
}

void BoxCollider::Describe() {
  WR_CLASS(BoxCollider).Base<Collider>().WR_FIELD(size);
}

}  // namespace wr
