/*
 * Builds flat-shaded, bone-bound triangle meshes out of simple solids. The solids work out their
 * corners in local space and hand them to Quad or Polygon, which move them by the current
 * transform and pass them to Face; there they are cleaned, coloured, split into triangles and
 * appended to the output. Transform, paint and bone are shared state read as each face is made, so
 * they must be set before the shape they are meant for. Corners are expected counter-clockwise
 * seen from outside, and Face restores that order when the transform mirrors.
 */
#include "content/models/MeshBuilder.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/models/PoseKit.hpp"

namespace wr {

namespace {

using posekit::kTwoPi;
// Faces smaller than this (twice the area, m^2) are slivers of collapsed corners.
constexpr float kMinDoubleArea = 1e-9f;

// Newell's method: the area-weighted normal of a polygon, robust to slight non-planarity.
glm::vec3 NewellNormal(std::span<const glm::vec3> p) {
  // The length comes out as twice the area. A unit square in x and y, taken counter-clockwise,
  // adds up to n.z = 2; taken the other way it gives -2, so the sign follows the winding.
  glm::vec3 n{0.0f};
  for (std::size_t i = 0; i < p.size(); ++i) {
    const glm::vec3& a = p[i];
    const glm::vec3& b = p[(i + 1) % p.size()];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  return n;
}

// Each step can be undone, since the multipliers are odd, so two different inputs never give the
// same result. Zero stays zero.
std::uint32_t Mix(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352dU;
  h ^= h >> 15;
  h *= 0x846ca68bU;
  h ^= h >> 16;
  return h;
}

}  // namespace

// Takes channels from 0 to 255 without clamping and returns them as 0 to 1, fully opaque.
glm::vec4 Rgb(int r, int g, int b) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
          static_cast<float>(b) / 255.0f, 1.0f};
}

float HashNoise(const glm::vec3& p, std::uint32_t salt) {
  // Quantise to millimetres so the same point always hashes the same, whatever the rounding of
  // the arithmetic that produced it.
  const auto q = [](float v) { return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(v * 1000.0f))); };
  // The product binds tighter than the xor, so the salt is spread out before it meets x. Negative
  // coordinates go through a signed integer first and wrap: -0.25 becomes -250 and then
  // 4294967046.
  std::uint32_t h = Mix(q(p.x) ^ salt * 0x9e3779b9U);
  h = Mix(h ^ q(p.y));
  h = Mix(h ^ q(p.z));
  // Keeps the top 24 bits, which a float holds exactly, so the result can reach 0 but stays below
  // 1.
  return static_cast<float>(h >> 8) / 16777216.0f;
}

Paint Mottle(glm::vec4 a, glm::vec4 b, std::uint32_t salt) {
  // Both colours and the salt are copied into the paint. The choice depends on the face's centre
  // and not its normal, so each face has one flat colour and the same mesh always gets the same
  // pattern.
  return [=](const glm::vec3& c, const glm::vec3&) { return HashNoise(c, salt) < 0.5f ? a : b; };
}

void MeshBuilder::SetTransform(const glm::mat4& transform) {
  transform_ = transform;
  // A negative determinant means the transform turns shapes inside out, as a scale of (-1, 1, 1)
  // does. Setting the matrix by another route would leave this flag stale and the faces pointing
  // inward.
  mirrors_ = glm::determinant(glm::mat3(transform)) < 0.0f;
}

// Replaces whatever paint was set before, patterns included.
void MeshBuilder::SetColor(const glm::vec4& color) {
  paint_ = [color](const glm::vec3&, const glm::vec3&) { return color; };
}

glm::vec3 MeshBuilder::Place(const glm::vec3& p) const {
  // The 1 makes the translation count. The resulting w is dropped, so the transform must not be a
  // perspective one.
  return glm::vec3(transform_ * glm::vec4(p, 1.0f));
}

void MeshBuilder::Face(std::span<const glm::vec3> placed) {
  // Drop repeated corners so a quad with a collapsed edge becomes a clean triangle.
  std::array<glm::vec3, 16> corners{};
  std::size_t count = 0;
  for (const glm::vec3& p : placed) {
    // Corners past the sixteenth would be lost, which is why Polygon splits larger outlines before
    // they get here.
    if (count == corners.size()) break;
    if (count > 0 && glm::all(glm::equal(p, corners[count - 1]))) continue;
    corners[count++] = p;
  }
  while (count > 1 && glm::all(glm::equal(corners[0], corners[count - 1]))) --count;
  if (count < 3) return;
  // Done after the clean-up and before the normal is taken, so normal and triangles agree on which
  // side is out.
  if (mirrors_) std::reverse(corners.begin(), corners.begin() + static_cast<std::ptrdiff_t>(count));

  const std::span<const glm::vec3> poly(corners.data(), count);
  const glm::vec3 n = NewellNormal(poly);
  const float len = glm::length(n);
  // Written as a negated test so that a length that is not a number is turned away as well.
  if (!(len > kMinDoubleArea)) return;
  const glm::vec3 normal = n / len;

  glm::vec3 centre{0.0f};
  for (const glm::vec3& p : poly) centre += p;
  centre /= static_cast<float>(count);
  const glm::vec4 color = paint_ ? paint_(centre, normal) : glm::vec4(1.0f);

  // Triangles of the face; a slightly bent quad is split along the diagonal that keeps both
  // halves facing the way of the face, and slivers are left out.
  const auto faces = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    return glm::dot(glm::cross(poly[b] - poly[a], poly[c] - poly[a]), normal) > kMinDoubleArea;
  };
  // Sixteen corners fan into at most 14 triangles, or 42 indices, so 48 is enough.
  std::array<std::uint32_t, 48> tris{};
  std::size_t used = 0;
  // Switches to the diagonal from corner 1 to 3 only when the usual one leaves a bad half and this
  // one leaves none. Otherwise the fan runs and skips its bad triangles.
  if (count == 4 && !(faces(0, 1, 2) && faces(0, 2, 3)) && faces(1, 2, 3) && faces(1, 3, 0)) {
    tris = {1, 2, 3, 1, 3, 0};
    used = 6;
  } else {
    for (std::uint32_t i = 1; i + 1 < count; ++i) {
      if (!faces(0, i, i + 1)) continue;
      tris[used++] = 0;
      tris[used++] = i;
      tris[used++] = i + 1;
    }
  }
  if (used == 0) return;

  // Taken before the vertices are added, since the triangle indices count from this face's first
  // corner. Vertices are not shared between faces, as each carries its own face's normal and
  // colour.
  const auto base = static_cast<std::uint32_t>(out_.vertices.size());
  for (const glm::vec3& p : poly) out_.vertices.push_back({p, normal, color, bone_});
  for (std::size_t i = 0; i < used; ++i) out_.indices.push_back(base + tris[i]);
}

void MeshBuilder::Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  const std::array<glm::vec3, 3> p{Place(a), Place(b), Place(c)};
  Face(p);
}

void MeshBuilder::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                       const glm::vec3& d) {
  const std::array<glm::vec3, 4> p{Place(a), Place(b), Place(c), Place(d)};
  Face(p);
}

void MeshBuilder::Polygon(std::span<const glm::vec3> corners) {
  std::vector<glm::vec3> placed;
  placed.reserve(corners.size());
  for (const glm::vec3& c : corners) placed.push_back(Place(c));
  // Matches the size of Face's corner array; the two limits have to change together.
  if (placed.size() <= 16) {
    Face(placed);
    return;
  }
  // Larger outlines are fanned in pieces; still convex, still one normal.
  for (std::size_t i = 1; i + 1 < placed.size(); ++i) {
    // Each piece goes through Face alone, so a patterned paint sees a separate centre for each and
    // may colour them differently.
    const std::array<glm::vec3, 3> tri{placed[0], placed[i], placed[i + 1]};
    Face(tri);
  }
}

void MeshBuilder::Box(const glm::vec3& centre, const glm::vec3& size) {
  // Sizes are given as x, y, z, but the tapered box wants its plan as x and z with the height
  // apart.
  TaperedBox(centre, {size.x, size.z}, {size.x, size.z}, size.y);
}

// The centre is halfway up, not on the base. A top size of zero collapses the side quads into
// triangles and the top into nothing, which Face copes with.
void MeshBuilder::TaperedBox(const glm::vec3& centre, const glm::vec2& bottomSize,
                             const glm::vec2& topSize, float height) {
  const float h = height * 0.5f;
  const glm::vec2 b = bottomSize * 0.5f;
  const glm::vec2 t = topSize * 0.5f;
  const glm::vec3 c = centre;
  // Bottom corners 0..3 and top corners 4..7, both counter-clockwise seen from above.
  const std::array<glm::vec3, 8> v{
      c + glm::vec3(-b.x, -h, -b.y), c + glm::vec3(-b.x, -h, b.y),
      c + glm::vec3(b.x, -h, b.y),   c + glm::vec3(b.x, -h, -b.y),
      c + glm::vec3(-t.x, h, -t.y),  c + glm::vec3(-t.x, h, t.y),
      c + glm::vec3(t.x, h, t.y),    c + glm::vec3(t.x, h, -t.y)};
  Quad(v[4], v[5], v[6], v[7]);  // top
  Quad(v[0], v[3], v[2], v[1]);  // bottom
  Quad(v[1], v[2], v[6], v[5]);  // front (+Z)
  Quad(v[3], v[0], v[4], v[7]);  // back (-Z)
  Quad(v[2], v[3], v[7], v[6]);  // +X
  Quad(v[0], v[1], v[5], v[4]);  // -X
}

void MeshBuilder::Loft(std::span<const LoftRing> rings, int sides, bool capStart, bool capEnd,
                       const glm::vec3& up) {
  // Fewer than two rings or three sides enclose nothing, so no faces are made.
  if (rings.size() < 2 || sides < 3) return;
  const auto n = rings.size();
  const auto s = static_cast<std::size_t>(sides);
  std::vector<glm::vec3> corners(n * s);
  glm::vec3 x{0.0f};
  for (std::size_t i = 0; i < n; ++i) {
    // The direction at a ring runs from the ring before to the ring after, so the cross-section
    // leans halfway into a bend. The end rings use themselves for the missing neighbour.
    const glm::vec3 prev = rings[i == 0 ? 0 : i - 1].centre;
    const glm::vec3 next = rings[i + 1 == n ? n - 1 : i + 1].centre;
    glm::vec3 dir = next - prev;
    // Neighbours at the same place give no direction; +Z stands in so the normalise below has
    // something to work on.
    if (glm::length(dir) < 1e-6f) dir = glm::vec3(0.0f, 0.0f, 1.0f);
    dir = glm::normalize(dir);
    if (i == 0) {
      glm::vec3 ref = glm::normalize(up);
      // A reference within about 26 degrees of the path would make a poor cross product, so +Z and
      // then +X are tried instead.
      if (std::abs(glm::dot(ref, dir)) > 0.9f) ref = glm::vec3(0.0f, 0.0f, 1.0f);
      if (std::abs(glm::dot(ref, dir)) > 0.9f) ref = glm::vec3(1.0f, 0.0f, 0.0f);
      x = glm::normalize(glm::cross(ref, dir));
    } else {
      // Carry the previous ring's axis along the path, so rings never twist against each
      // other where the path bends.
      const glm::vec3 carried = x - dir * glm::dot(x, dir);
      // If the path turns so sharply that nothing of the old axis is left, a new one is taken from
      // +Z.
      x = glm::length(carried) > 1e-4f ? glm::normalize(carried) : glm::normalize(glm::cross(glm::vec3(0.0f, 0.0f, 1.0f), dir));
    }
    // With up as +Y and a path along +Z, x is +X and y is +Y, so radius.x is the width and
    // radius.y the height.
    const glm::vec3 y = glm::cross(dir, x);
    for (std::size_t k = 0; k < s; ++k) {
      const float a = kTwoPi * static_cast<float>(k) / static_cast<float>(sides);
      corners[i * s + k] = rings[i].centre + x * (rings[i].radius.x * std::cos(a)) +
                           y * (rings[i].radius.y * std::sin(a));
    }
  }
  for (std::size_t i = 0; i + 1 < n; ++i) {
    for (std::size_t k = 0; k < s; ++k) {
      // The last side wraps round to the first corner, closing the tube.
      const std::size_t k1 = (k + 1) % s;
      Quad(corners[i * s + k], corners[i * s + k1], corners[(i + 1) * s + k1],
           corners[(i + 1) * s + k]);
    }
  }
  std::vector<glm::vec3> cap(s);
  if (capStart) {
    // Reversed, so that the start cap faces back along the path while the end cap faces forward.
    for (std::size_t k = 0; k < s; ++k) cap[k] = corners[s - 1 - k];
    Polygon(cap);
  }
  if (capEnd) {
    for (std::size_t k = 0; k < s; ++k) cap[k] = corners[(n - 1) * s + k];
    Polygon(cap);
  }
}

void MeshBuilder::Cylinder(const glm::vec3& a, const glm::vec3& b, float radiusA, float radiusB,
                           int sides) {
  const std::array<LoftRing, 2> rings{LoftRing{a, glm::vec2(radiusA)}, LoftRing{b, glm::vec2(radiusB)}};
  // Caps and up direction are left at Loft's defaults. A radius of zero at one end makes a cone.
  Loft(rings, sides);
}

void MeshBuilder::Ellipsoid(const glm::vec3& centre, const glm::vec3& radii, int rings, int sides) {
  rings = std::max(rings, 2);
  std::vector<LoftRing> loft(static_cast<std::size_t>(rings) + 1);
  for (int i = 0; i <= rings; ++i) {
    // Steps from the -Z pole to the +Z pole in equal angles. With two rings the angles are 0, 90
    // and 180 degrees, so only the middle ring has any width.
    const float a = 3.14159265359f * static_cast<float>(i) / static_cast<float>(rings);
    loft[static_cast<std::size_t>(i)] = {centre + glm::vec3(0.0f, 0.0f, -radii.z * std::cos(a)),
                                         glm::vec2(radii.x, radii.y) * std::sin(a)};
  }
  // The end rings are single points, so the ring frames there come from their neighbours.
  Loft(loft, sides, false, false);
}

// The outline must be convex and counter-clockwise seen from +Z; unlike Plate, nothing here
// reorders it.
void MeshBuilder::Extrude(std::span<const glm::vec2> outline, float depth) {
  if (outline.size() < 3) return;
  const float h = depth * 0.5f;
  std::vector<glm::vec3> face(outline.size());
  for (std::size_t i = 0; i < outline.size(); ++i) face[i] = {outline[i], h};
  Polygon(face);
  // The back face is the same outline read backwards, so it looks toward -Z.
  for (std::size_t i = 0; i < outline.size(); ++i) face[i] = {outline[outline.size() - 1 - i], -h};
  Polygon(face);
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 p0 = outline[i];
    const glm::vec2 p1 = outline[(i + 1) % outline.size()];
    Quad({p0, h}, {p0, -h}, {p1, -h}, {p1, h});
  }
}

void MeshBuilder::Plate(std::span<const glm::vec2> outline, float y, float thickness) {
  if (outline.size() < 3) return;
  // Corners counter-clockwise seen from above, whatever order they came in.
  std::vector<glm::vec2> ring(outline.begin(), outline.end());
  float area = 0.0f;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const glm::vec2& a = ring[i];
    const glm::vec2& b = ring[(i + 1) % ring.size()];
    // Adds up twice the signed area. The corners (0, 0), (0.16, -0.15), (0, -0.42), (-0.16, -0.15)
    // give -0.1344, so their order is kept.
    area += a.x * b.y - b.x * a.y;
  }
  // Seen from +Y with +X to the right, +Z points down the page: a positive (x, z) area turns
  // clockwise there.
  if (area > 0.0f) std::reverse(ring.begin(), ring.end());
  const float top = y + thickness * 0.5f;
  const float bottom = y - thickness * 0.5f;
  std::vector<glm::vec3> face(ring.size());
  for (std::size_t i = 0; i < ring.size(); ++i) face[i] = {ring[i].x, top, ring[i].y};
  Polygon(face);
  for (std::size_t i = 0; i < ring.size(); ++i) {
    // Read in reverse so that the underside faces down. The face buffer is reused, which is fine
    // because Polygon has already placed the top.
    const glm::vec2& p = ring[ring.size() - 1 - i];
    face[i] = {p.x, bottom, p.y};
  }
  Polygon(face);
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const glm::vec2& a = ring[i];
    const glm::vec2& b = ring[(i + 1) % ring.size()];
    // Goes down the edge at a and up at b, which turns each side outward only because the ring was
    // put in order above.
    Quad({a.x, top, a.y}, {a.x, bottom, a.y}, {b.x, bottom, b.y}, {b.x, top, b.y});
  }
}

}  // namespace wr
