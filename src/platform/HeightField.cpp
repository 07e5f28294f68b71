/*
 * Answers height and slope queries on a square grid of samples and turns the same grid into
 * triangles. A query first checks Usable, then Locate maps each world coordinate to a cell and a
 * fraction, CellAt reads the four corners, and the caller blends them. Validate is the slower
 * check that also scans the samples and names what is wrong.
 */
#include "platform/HeightField.hpp"
#include "platform/Log.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace wr {
namespace {

std::string Num(double v) { return Log::Number(v); }

// Grid coordinate of world x (or z) along one axis: cell index and fraction inside the cell.
struct Axis {
  int i;    // first sample of the cell, 0 .. N-2
  float t;  // 0 at sample i, 1 at sample i + 1
};

// Clamps to the grid, so a point outside lands on the nearest edge. With origin 0, spacing 2 and 5
// samples, world 5 gives f = 2.5, so cell 2 and fraction 0.5. World 8 is the last sample, f = 4;
// the index is held at 3 and the fraction becomes 1, so sample i + 1 still exists.
Axis Locate(float world, float origin, float spacing, int n) {
  float f = (world - origin) / spacing;
  const float last = static_cast<float>(n - 1);
  if (!(f > 0.0f)) f = 0.0f;  // also catches NaN
  if (f > last) f = last;
  int i = static_cast<int>(f);
  if (i > n - 2) i = n - 2;
  return {i, f - static_cast<float>(i)};
}

// The four samples around a cell. Locate keeps both indices within 0 .. N-2, so the grid is
// read directly, without the per-sample clamping of HeightField::At (this runs for every
// animal every step).
struct Cell {
  float h00, h10, h01, h11;  // metres: (i, j), (i+1, j), (i, j+1), (i+1, j+1) as (x, z)
};

// Needs ix and iz within 0 .. n-2, because it reads one column and one row further. For n = 5, ix
// = 2, iz = 1 the offset is 7 and the samples read are 7, 8, 12 and 13.
Cell CellAt(const std::vector<float>& heights, int n, int ix, int iz) {
  const std::size_t row = static_cast<std::size_t>(iz) * static_cast<std::size_t>(n) + static_cast<std::size_t>(ix);
  const float* near = heights.data() + row;
  const float* far = near + n;
  return {near[0], near[1], far[0], far[1]};
}

}  // namespace

NavStatus HeightField::Validate() const {
  if (resolution < 2) {
    return NavStatus::Fail("height field resolution " + std::to_string(resolution) +
                           " is below 2: it needs at least 2 samples per side");
  }
  // Written as a negated comparison so that NaN fails too; infinity passes it and is caught by
  // isfinite.
  if (!(size > 0.0f) || !std::isfinite(size)) {
    return NavStatus::Fail("height field size " + Num(size) + " m is not a positive finite length");
  }
  const std::size_t n = static_cast<std::size_t>(resolution);
  if (heights.size() != n * n) {
    return NavStatus::Fail("height field holds " + std::to_string(heights.size()) + " samples but resolution " +
                           std::to_string(resolution) + " needs " + std::to_string(n * n) + " (resolution squared)");
  }
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) {
    return NavStatus::Fail("height field origin is not finite");
  }
  for (std::size_t k = 0; k < heights.size(); ++k) {
    // The flat index is turned back into grid coordinates for the message: with 5 samples per
    // side, sample 7 is x 2, z 1.
    if (!std::isfinite(heights[k])) {
      return NavStatus::Fail("height field sample " + std::to_string(k) + " (x " + std::to_string(k % n) + ", z " +
                             std::to_string(k / n) + ") is not finite");
    }
  }
  return NavStatus::Ok();
}

float HeightField::At(int ix, int iz) const {
  // Needs a resolution of at least 1, since std::clamp is undefined when its upper bound is below
  // its lower one.
  ix = std::clamp(ix, 0, resolution - 1);
  iz = std::clamp(iz, 0, resolution - 1);
  return heights[static_cast<std::size_t>(iz) * static_cast<std::size_t>(resolution) + static_cast<std::size_t>(ix)];
}

// Takes constant time, so the queries can afford it on each call. Requiring two samples per side
// also keeps Spacing from dividing by zero.
bool HeightField::Usable() const {
  return resolution >= 2 && size > 0.0f &&
         heights.size() == static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution);
}

float HeightField::SampleHeight(float x, float z) const {
  if (!Usable()) return origin.y;
  const float sp = Spacing();
  const Axis ax = Locate(x, origin.x, sp, resolution);
  const Axis az = Locate(z, origin.z, sp, resolution);
  const Cell c = CellAt(heights, resolution, ax.i, az.i);
  const float h00 = c.h00, h10 = c.h10, h01 = c.h01, h11 = c.h11;
  // For corners h00 = 0, h10 = 2, h01 = 4, h11 = 6 and fractions 0.5 in x and 0.25 in z, near is
  // 1, far is 5 and the blend is 2 above origin.y.
  const float near = h00 + (h10 - h00) * ax.t;  // along x on row z = i
  const float far = h01 + (h11 - h01) * ax.t;   // along x on row z = i + 1
  return origin.y + near + (far - near) * az.t;
}

glm::vec3 HeightField::Normal(float x, float z) const {
  if (!Usable()) return {0.0f, 1.0f, 0.0f};
  const float sp = Spacing();
  const Axis ax = Locate(x, origin.x, sp, resolution);
  const Axis az = Locate(z, origin.z, sp, resolution);
  const Cell c = CellAt(heights, resolution, ax.i, az.i);
  const float h00 = c.h00, h10 = c.h10, h01 = c.h01, h11 = c.h11;
  // Each slope mixes the rises along two opposite cell edges, weighted by the fraction on the
  // other axis. The unnormalized vector has y = 1, so its length is at least 1 and normalizing
  // cannot divide by zero.
  const float dhdx = ((h10 - h00) * (1.0f - az.t) + (h11 - h01) * az.t) / sp;
  const float dhdz = ((h01 - h00) * (1.0f - ax.t) + (h11 - h10) * ax.t) / sp;
  return glm::normalize(glm::vec3(-dhdx, 1.0f, -dhdz));
}

void HeightField::AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<std::uint32_t>& indices) const {
  if (!Usable()) return;
  const int n = resolution;
  const float sp = Spacing();
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.reserve(vertices.size() + static_cast<std::size_t>(n) * n);
  for (int iz = 0; iz < n; ++iz) {
    for (int ix = 0; ix < n; ++ix) {
      vertices.emplace_back(origin.x + static_cast<float>(ix) * sp, origin.y + At(ix, iz),
                            origin.z + static_cast<float>(iz) * sp);
    }
  }
  indices.reserve(indices.size() + static_cast<std::size_t>(n - 1) * (n - 1) * 6);
  const auto un = static_cast<std::uint32_t>(n);
  for (std::uint32_t iz = 0; iz + 1 < un; ++iz) {
    for (std::uint32_t ix = 0; ix + 1 < un; ++ix) {
      const std::uint32_t a = base + iz * un + ix;  // (x, z)
      const std::uint32_t b = a + 1;                // (x + 1, z)
      const std::uint32_t c = a + un;               // (x, z + 1)
      const std::uint32_t d = c + 1;                // (x + 1, z + 1)
      // Both triangles share the diagonal b to c. Going from a first along +z and then to +x gives
      // a normal towards +y. The triangles are flat, so inside a cell whose corners are not
      // coplanar the mesh can differ slightly from SampleHeight.
      indices.insert(indices.end(), {a, c, b, b, c, d});
    }
  }
}

HeightField HeightField::Flat(float size, int resolution, glm::vec3 origin, float h) {
  HeightField f;
  f.size = size;
  f.resolution = resolution;
  f.origin = origin;
  // A negative resolution would convert to a huge unsigned count, so it leaves the samples empty.
  // A resolution of 1 gets its one sample, yet Usable still rejects the field.
  if (resolution > 0) f.heights.assign(static_cast<std::size_t>(resolution) * resolution, h);
  return f;
}

}  // namespace wr
