#pragma once
// A box-shaped collider.

#include "platform/physics/Collider.hpp"

namespace wr {

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};  // edge lengths in the object's local space, metres (before scale)

  ColliderShape Shape() const override;
  static void Describe();
};

}  // namespace wr
