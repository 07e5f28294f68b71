#pragma once
// A mesh ready for drawing: MeshData that no longer changes, with its bounds and a unique id.
// Many renderers share one Mesh (every zebra draws the same one), which is what lets the
// renderer draw them together in one instanced call.

#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/MeshData.hpp"

namespace wr {

class Mesh {
 public:
  explicit Mesh(MeshData data, std::string name = {});

  const MeshData& data() const { return data_; }
  const std::string& name() const { return name_; }
  std::uint64_t id() const { return id_; }                 // unique in the process, never reused
  std::size_t triangleCount() const { return data_.indices.size() / 3; }
  glm::vec3 boundsMin() const { return boundsMin_; }       // model space, metres
  glm::vec3 boundsMax() const { return boundsMax_; }
  float boundingRadius() const { return radius_; }         // from the model origin, metres

  // Bones referenced by the vertices (highest index + 1); 0 for an empty mesh.
  int boneCount() const { return boneCount_; }

 private:
  MeshData data_;             // the geometry, as built
  std::string name_;          // for logs and statistics
  std::uint64_t id_;          // see id()
  glm::vec3 boundsMin_{0.0f}; // axis-aligned bounds of the vertices
  glm::vec3 boundsMax_{0.0f};
  float radius_ = 0.0f;       // largest vertex distance from the origin
  int boneCount_ = 0;         // see boneCount()
};

using MeshPtr = std::shared_ptr<const Mesh>;

// A mesh made from data, shared from then on.
MeshPtr MakeMesh(MeshData data, std::string name = {});

// Simple shapes for stand-ins and tests: every face flat-shaded in one colour.
MeshData BoxMeshData(glm::vec3 size, glm::vec4 color);
MeshData QuadMeshData(glm::vec2 size, glm::vec4 color);  // in the XZ plane, facing +Y

}  // namespace wr
