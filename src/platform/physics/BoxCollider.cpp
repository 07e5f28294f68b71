/*
 * Turns a box's edge lengths into the shape the physics world builds, passing each real change on
 * through MarkWritten.
 */
#include "platform/physics/BoxCollider.hpp"

#include <cmath>

#include "platform/Reflection.hpp"

namespace wr {

void BoxCollider::SetSize(const glm::vec3& value) {
  if (size_ == value) return;
  size_ = value;
  MarkWritten();
}

ColliderShape BoxCollider::Shape() const {
  if (size_.x < 0 || size_.y < 0 || size_.z < 0) WarnNegativeSize("BoxCollider", "size");
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center();
  // Half extents stay non-negative: an edge of -3 gives 1.5, as 3 would.
  s.halfExtents = glm::abs(size_) * 0.5f;
  return s;
}

void BoxCollider::Describe() {
  WR_CLASS(BoxCollider).Base<Collider>().Property("size", &BoxCollider::size, &BoxCollider::SetSize);
}

}  // namespace wr
