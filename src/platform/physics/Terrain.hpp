#pragma once
// A terrain: a square of height samples laid out from its object's position (the corner with the
// smallest x and z) along +x and +z. Rotation and scale of the object are not applied. The most
// recently activated terrain that is still active is the scene's active terrain.

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/Component.hpp"
#include "platform/HeightField.hpp"
#include "platform/Object.hpp"
#include "platform/physics/PhysicsTypes.hpp"

namespace wr {

class TerrainCollider;

class Terrain : public Component {
 public:
  ~Terrain() override;

  // Takes new heights (size, resolution and samples; the field's origin is ignored, the object's
  // position is used). A field that fails validation is logged with the object's path and
  // replaced by flat ground of the same size, or by no ground at all when even its size or
  // resolution is unusable. Returns whether the field was taken as given.
  bool SetHeights(HeightField field);
  const HeightField& heights() const { return field_; }  // origin at (0, 0, 0)
  bool hasGround() const { return field_.Usable(); }
  std::uint64_t revision() const { return revision_; }   // bumps on every SetHeights

  // Height of the ground at world x, z above the terrain object's own height (add
  // transform().position().y for a world height). Outside the square: the nearest edge's height.
  float SampleHeight(float x, float z) const;
  float SampleHeight(const glm::vec3& world) const { return SampleHeight(world.x, world.z); }
  // World height of the ground at world x, z.
  float WorldHeight(float x, float z) const;
  glm::vec3 Normal(float x, float z) const;  // unit upward normal at world x, z

  // The heights placed in the world (origin = the object's position), for the navmesh baker.
  HeightField WorldHeightField() const;
  Bounds worldBounds() const;

  int layer() const;                  // the object's layer
  TerrainCollider* collider() const;  // the TerrainCollider on the same object, if any

  // The scene's active terrain, or empty.
  static Ref<Terrain> activeTerrain();

  static void Describe();

 private:
  void HandleActivate() override;
  void HandleDeactivate() override;
  void HandleDestroy() override;

  HeightField field_;           // samples relative to the object's position
  std::uint64_t revision_ = 0;  // see revision()
};

}  // namespace wr
