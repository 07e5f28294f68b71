/*
 * Exposes the heights of the terrain on the same object as a collision shape.
 */
#include "platform/physics/TerrainCollider.hpp"

#include "platform/GameObject.hpp"
#include "platform/Reflection.hpp"
#include "platform/physics/Terrain.hpp"

namespace wr {

Terrain* TerrainCollider::source() const {
  return gameObject().GetComponent<Terrain>();
}

ColliderShape TerrainCollider::Shape() const {
  ColliderShape s;
  const Terrain* t = source();
  if (!t || !t->hasGround()) return s;
  s.kind = ColliderShape::Kind::HeightField;
  // Borrowed, not copied: the pointer refers into the terrain, and the revision tells when its
  // samples changed.
  s.field = &t->heights();
  s.revision = t->revision();
  return s;
}

void TerrainCollider::Describe() {
  WR_CLASS(TerrainCollider).Base<Collider>();
}

}  // namespace wr
