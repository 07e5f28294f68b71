#pragma once
// A square terrain as plain data: N x N height samples over `size` metres in x and z.
// Shared by the Terrain component (height queries, physics) and the navmesh baker (its mesh).

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/nav/NavStatus.hpp"

namespace wr {

struct HeightField {
  float size = 0.0f;           // metres along x and along z
  int resolution = 0;          // samples per side (N); the grid spacing is size / (N - 1)
  std::vector<float> heights;  // N * N metres above origin.y, row-major: index = z * N + x
  glm::vec3 origin{0.0f};      // world position of the corner with the smallest x and z

  // Checks the invariants every other call relies on; the message names the first fault.
  NavStatus Validate() const;

  float Spacing() const { return size / static_cast<float>(resolution - 1); }
  // The sample at grid column ix (x) and row iz (z), clamped into the grid; metres above origin.y.
  float At(int ix, int iz) const;

  // The queries below need the shape invariants (resolution >= 2, N * N samples, size > 0); on a
  // field without them SampleHeight returns origin.y, Normal returns +y and AppendTriangles adds
  // nothing, so a bad field is never read out of bounds.

  // World height (origin.y + the bilinear blend of the four surrounding samples) at world x, z.
  // Points outside the square take the height at the nearest edge point.
  float SampleHeight(float x, float z) const;
  // Unit upward normal of the bilinear surface at world x, z (clamped like SampleHeight).
  glm::vec3 Normal(float x, float z) const;

  // Appends the terrain as a world-space triangle mesh: N * N vertices and 2 (N - 1)^2 triangles,
  // wound so each triangle's normal points up (+y). Indices are offset by the vertices already
  // in `vertices`, so several meshes can share one buffer.
  void AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<std::uint32_t>& indices) const;

  // True when the shape invariants hold (the finite-value checks are Validate's).
  bool Usable() const;

  // A field of N x N samples, all at height `h` (tests and flat worlds).
  static HeightField Flat(float size, int resolution, glm::vec3 origin = glm::vec3(0.0f), float h = 0.0f);
};

}  // namespace wr
