#pragma once
// Geometry as plain data, made on the CPU by content's model builders and uploaded by the
// renderer. Low-poly creatures are rigidly skinned: every vertex follows exactly one bone, which
// keeps the shader simple and the faceted look crisp.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wr {

struct MeshVertex {
  glm::vec3 position{0.0f};           // metres, in the model's own space (+Z forward, +Y up)
  glm::vec3 normal{0.0f, 1.0f, 0.0f}; // unit length
  glm::vec4 color{1.0f};              // linear RGBA, 0..1; the flat colour of the face
  std::uint16_t bone = 0;             // index into the skeleton's bones; 0 for unskinned meshes
};

struct MeshData {
  std::vector<MeshVertex> vertices;   // shared by the triangles below
  std::vector<std::uint32_t> indices; // three per triangle, counter-clockwise seen from outside
};

struct Bone {
  std::string name;                   // "spine", "head", "leg_fl", "wing_l", ...
  int parent = -1;                    // index of the parent bone, -1 for the root
  glm::vec3 restPosition{0.0f};       // metres, relative to the parent bone (model space for the root)
  glm::quat restRotation{1, 0, 0, 0}; // relative to the parent bone
};

struct Skeleton {
  std::vector<Bone> bones;            // parents always come before their children
};

// Where each bone is this frame, relative to its rest pose: what a poser writes and the
// renderer reads. Same length as the skeleton's bone list.
struct Pose {
  std::vector<glm::vec3> offset;      // metres added to the bone's rest position
  std::vector<glm::quat> rotation;    // applied after the bone's rest rotation
};

}  // namespace wr
