// The bake's input checks: every setting in range, every index naming a vertex, every value
// finite, so a broken scene description is refused with a message instead of baked on a guess.
#include <cmath>
#include <string>

#include <recastnavigation/DetourNavMesh.h>

#include "platform/nav/NavInternal.hpp"
#include "platform/nav/NavMeshBaker.hpp"
#include "platform/Log.hpp"

namespace wr {

// Takes two opposite corners and keeps the ground shape apart from the height span; each outline
// point's second value is world z, not height. Corners (0, -2, 0) and (10, 1, 5) give the outline
// (0,0), (10,0), (10,5), (0,5) with surface 1 and bottom -2. The corners are not sorted, so `min`
// must hold the lower height.
NavWaterArea NavWaterArea::Box(const glm::vec3& min, const glm::vec3& max) {
  NavWaterArea w;
  w.outline = {{min.x, min.z}, {max.x, min.z}, {max.x, max.z}, {min.x, max.z}};
  w.surface = max.y;
  w.bottom = min.y;
  return w;
}

namespace nav_detail {

namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string Num(double v) { return Log::Number(v); }

}  // namespace

// Returns at the first fault found, so the message names one problem even when there are several.
// Settings come before geometry because they are cheap to test, while the loops below visit each
// index, vertex, obstacle and outline point. Nothing in the input is changed.
NavStatus CheckBakeInput(const NavBakeInput& in) {
  const NavBakeSettings& s = in.settings;
  auto bad = [](const std::string& what) { return NavStatus::Fail("navmesh bake: " + what); };
  // Written as a negated comparison so that NaN fails too: any ordering test with NaN is false.
  // The finite test then turns away plus infinity, which is greater than zero.
  if (!(s.cellSize > 0.0f) || !std::isfinite(s.cellSize)) return bad("cellSize must be positive");
  if (!(s.cellHeight > 0.0f) || !std::isfinite(s.cellHeight)) return bad("cellHeight must be positive");
  if (!(s.agentRadius >= 0.0f) || !std::isfinite(s.agentRadius)) return bad("agentRadius must not be negative");
  // With a cellHeight of 0.2 the least height is 0.6 m. cellHeight was checked above, so the
  // product is positive here.
  if (!(s.agentHeight >= 3.0f * s.cellHeight) || !std::isfinite(s.agentHeight))
    return bad("agentHeight " + Num(s.agentHeight) + " m must span at least 3 cell heights (" +
               Num(3.0 * s.cellHeight) + " m)");
  if (!(s.agentMaxClimb >= 0.0f) || !std::isfinite(s.agentMaxClimb)) return bad("agentMaxClimb must not be negative");
  if (!(s.agentMaxSlope >= 0.0f && s.agentMaxSlope < 90.0f)) return bad("agentMaxSlope must lie in 0..90 degrees");
  if (s.tileSize < 16 || s.tileSize > 1024) return bad("tileSize must lie in 16..1024 cells");
  if (s.vertsPerPoly < 3 || s.vertsPerPoly > DT_VERTS_PER_POLYGON) return bad("vertsPerPoly must lie in 3..6");
  if (s.threads < 1 || s.threads > 256) return bad("threads must lie in 1..256");
  if (!(s.regionMinSize >= 0.0f) || !(s.regionMergeSize >= 0.0f) || !(s.edgeMaxLength >= 0.0f) ||
      !(s.edgeMaxError >= 0.0f) || !(s.detailSampleDistance >= 0.0f) || !(s.detailSampleMaxError >= 0.0f))
    return bad("region, edge and detail settings must not be negative");
  // Zero indices would pass the multiple-of-3 test below, so an empty mesh needs its own refusal.
  if (in.indices.empty()) return bad("no triangles to bake");
  if (in.indices.size() % 3 != 0) return bad("index count " + std::to_string(in.indices.size()) + " is not a multiple of 3");
  if (in.vertices.size() > static_cast<std::size_t>(0x7fffffff)) return bad("too many vertices");
  // With 4 vertices, indices 0 to 3 pass and 4 is refused. An empty vertex list needs no check of
  // its own, since the first index then fails.
  for (std::size_t i = 0; i < in.indices.size(); ++i) {
    if (in.indices[i] >= in.vertices.size())
      return bad("index " + std::to_string(i) + " names vertex " + std::to_string(in.indices[i]) + " of " +
                 std::to_string(in.vertices.size()));
  }
  for (std::size_t i = 0; i < in.vertices.size(); ++i) {
    if (!Finite(in.vertices[i])) return bad("vertex " + std::to_string(i) + " is not finite");
  }
  for (std::size_t i = 0; i < in.boxes.size(); ++i) {
    const NavBoxObstacle& b = in.boxes[i];
    // The rotation need not be of unit length, only long enough to have a direction; a NaN or
    // infinite component shows up in the length.
    const glm::vec4 q(b.rotation.x, b.rotation.y, b.rotation.z, b.rotation.w);
    if (!Finite(b.center) || !Finite(b.halfExtents) || !std::isfinite(glm::length(q)) || glm::length(q) < 1e-6f ||
        b.halfExtents.x < 0 || b.halfExtents.y < 0 || b.halfExtents.z < 0)
      return bad("box obstacle " + std::to_string(i) + " needs a finite centre, non-negative half extents and a rotation");
  }
  for (std::size_t i = 0; i < in.cylinders.size(); ++i) {
    const NavCylinderObstacle& c = in.cylinders[i];
    if (!Finite(c.base) || !(c.radius >= 0.0f) || !(c.height >= 0.0f) || !std::isfinite(c.radius) ||
        !std::isfinite(c.height))
      return bad("cylinder obstacle " + std::to_string(i) + " needs a finite base and non-negative radius and height");
  }
  for (std::size_t i = 0; i < in.water.size(); ++i) {
    const NavWaterArea& w = in.water[i];
    if (w.outline.size() < 3) return bad("water area " + std::to_string(i) + " needs at least 3 outline points");
    for (const glm::vec2& p : w.outline)
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) return bad("water area " + std::to_string(i) + " has a non-finite point");
    // Only NaN is refused for the heights; an infinite surface or bottom passes, unlike the
    // outline points.
    if (std::isnan(w.surface) || std::isnan(w.bottom)) return bad("water area " + std::to_string(i) + " has no surface height");
  }
  return NavStatus::Ok();
}

}  // namespace nav_detail
}  // namespace wr
