/*
 * Turns raw geometry into an immutable mesh and builds two simple shapes. The constructor takes
 * over the data, gives it an id, measures it in one pass over the vertices and then filters the
 * index list. The shape builders only return MeshData, which goes through MakeMesh to become
 * shareable.
 */
#include "platform/render/Mesh.hpp"

#include <algorithm>
#include <atomic>

namespace wr {

namespace {
// Atomic, so meshes made on different threads still get different ids; 0 is not handed out.
std::atomic<std::uint64_t> g_nextMeshId{1};
}

Mesh::Mesh(MeshData data, std::string name) : data_(std::move(data)), name_(std::move(name)), id_(g_nextMeshId++) {
  if (data_.vertices.empty()) return;
  // Starting from a real vertex, not from zero, keeps the origin out of the box when the mesh lies
  // away from it.
  boundsMin_ = boundsMax_ = data_.vertices.front().position;
  for (const MeshVertex& v : data_.vertices) {
    boundsMin_ = glm::min(boundsMin_, v.position);
    boundsMax_ = glm::max(boundsMax_, v.position);
    radius_ = std::max(radius_, glm::length(v.position));
    boneCount_ = std::max(boneCount_, static_cast<int>(v.bone) + 1);
  }
  // Indices past the vertex list would read out of bounds on the GPU: drop such triangles.
  const auto n = static_cast<std::uint32_t>(data_.vertices.size());
  std::vector<std::uint32_t> kept;
  kept.reserve(data_.indices.size());
  // The i + 2 test also drops an incomplete last triple: 7 indices give two triangles.
  for (std::size_t i = 0; i + 2 < data_.indices.size(); i += 3) {
    const std::uint32_t a = data_.indices[i], b = data_.indices[i + 1], c = data_.indices[i + 2];
    if (a < n && b < n && c < n) kept.insert(kept.end(), {a, b, c});
  }
  data_.indices = std::move(kept);
}

MeshPtr MakeMesh(MeshData data, std::string name) { return std::make_shared<const Mesh>(std::move(data), std::move(name)); }

MeshData BoxMeshData(glm::vec3 size, glm::vec4 color) {
  MeshData m;
  const glm::vec3 h = size * 0.5f;
  // Each face: its normal and two in-plane axes whose cross product is the normal.
  const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& n : normals) {
    // The helper axis must not be parallel to the normal, or the cross product below would be
    // zero.
    const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 v = glm::cross(n, u);
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const glm::vec2& c : corners) {
      MeshVertex vert;
      vert.position = (n + u * c.x + v * c.y) * h;
      vert.normal = n;
      vert.color = color;
      m.vertices.push_back(vert);
    }
    // u x v = n, so the corners run counter-clockwise seen from outside.
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return m;
}

MeshData QuadMeshData(glm::vec2 size, glm::vec4 color) {
  MeshData m;
  const glm::vec2 h = size * 0.5f;
  const glm::vec3 corners[4] = {{-h.x, 0, -h.y}, {h.x, 0, -h.y}, {h.x, 0, h.y}, {-h.x, 0, h.y}};
  for (const glm::vec3& c : corners) {
    MeshVertex v;
    v.position = c;
    v.normal = {0, 1, 0};
    v.color = color;
    m.vertices.push_back(v);
  }
  // The corners run clockwise seen from above, so each triangle swaps its last two to face +Y.
  m.indices = {0, 2, 1, 0, 3, 2};
  return m;
}

}  // namespace wr
