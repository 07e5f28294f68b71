#pragma once
// The solid ground of a Terrain on the same object: its height samples as a collision surface.

#include "platform/physics/Collider.hpp"

namespace wr {

class TerrainCollider : public Collider {
 public:
  Terrain* source() const;  // the Terrain on our object, if any
  ColliderShape Shape() const override;  // kind None while there is no usable terrain
  bool ShapeFollowsOthers() const override { return true; }  // the terrain's samples may change
  static void Describe();
};

}  // namespace wr
