#pragma once
// A box-shaped collider.

#include "platform/physics/Collider.hpp"

namespace wr {

class BoxCollider : public Collider {
 public:
  glm::vec3 size() const { return size_; }  // edge lengths in the object's local space, metres (before scale)
  void SetSize(const glm::vec3& value);

  ColliderShape Shape() const override;
  static void Describe();

 private:
  glm::vec3 size_{1.0f};  // see size()
};

}  // namespace wr
