/*
 * Describes the collider as a sphere shape and marks it written when its radius really changes.
 */
#include "platform/physics/SphereCollider.hpp"

#include <cmath>

#include "platform/Reflection.hpp"

namespace wr {

void SphereCollider::SetRadius(float value) {
  if (radius_ == value) return;
  radius_ = value;
  MarkWritten();
}

ColliderShape SphereCollider::Shape() const {
  if (radius_ < 0) WarnNegativeSize("SphereCollider", "radius");
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = center();
  // A radius of -2 is warned about above, then used as 2.
  s.radius = std::abs(radius_);
  return s;
}

void SphereCollider::Describe() {
  WR_CLASS(SphereCollider).Base<Collider>().Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}

}  // namespace wr
