#include "platform/physics/SphereCollider.hpp"

#include <cmath>

#include "platform/Reflection.hpp"

namespace wr {

ColliderShape SphereCollider::Shape() const {
  if (radius < 0) WarnNegativeSize("SphereCollider", "radius");
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = center;
  s.radius = std::abs(radius);
  return s;
}

void SphereCollider::Describe() {
  WR_CLASS(SphereCollider).Base<Collider>().WR_FIELD(radius);
}

}  // namespace wr
