/*
 * Answers walking questions on a baked Detour mesh: nearest point, path, standing test and
 * straight-line ray. Each query first checks IsValid, then snaps its input positions to polygons
 * with findNearestPoly, since Detour works from polygon references, and goes on only if one was
 * found. The queries share the one dtNavMeshQuery and filter in data_. Positions go to Detour as
 * the address of x, which relies on glm::vec3 being three floats in a row.
 */
#include "platform/NavMesh.hpp"

#include <cmath>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "platform/NavInternal.hpp"

namespace wr {

namespace nav_detail {

NavMeshData::NavMeshData() = default;

NavMeshData::~NavMeshData() {
  // The query refers to the mesh, so it is freed before it. Pointers never filled in are null,
  // which these calls accept.
  delete filter;
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
}

}  // namespace nav_detail

NavMesh::NavMesh() = default;
// Defaulted here because unique_ptr needs the complete NavMeshData to delete it.
NavMesh::~NavMesh() = default;
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;
NavMesh::NavMesh(std::unique_ptr<nav_detail::NavMeshData> data) : data_(std::move(data)) {}

// data_ is null in a default-built or moved-from NavMesh.
bool NavMesh::IsValid() const { return data_ && data_->mesh && data_->tileCount > 0; }

std::optional<glm::vec3> NavMesh::FindNearestPoint(const glm::vec3& pos, const glm::vec3& halfExtents) const {
  if (!IsValid()) return std::nullopt;
  dtPolyRef ref = 0;
  glm::vec3 nearest = pos;
  const dtStatus st = data_->query->findNearestPoly(&pos.x, &halfExtents.x, data_->filter, &ref, &nearest.x);
  // Detour reports success even when the box holds no polygon; only a zero ref tells.
  if (dtStatusFailed(st) || ref == 0) return std::nullopt;
  return nearest;
}

std::vector<glm::vec3> NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to, const glm::vec3& halfExtents) const {
  std::vector<glm::vec3> out;
  if (!IsValid()) return out;
  dtNavMeshQuery& q = *data_->query;
  dtPolyRef startRef = 0, endRef = 0;
  glm::vec3 start(0.0f), end(0.0f);
  q.findNearestPoly(&from.x, &halfExtents.x, data_->filter, &startRef, &start.x);
  q.findNearestPoly(&to.x, &halfExtents.x, data_->filter, &endRef, &end.x);
  if (startRef == 0 || endRef == 0) return out;

  std::vector<dtPolyRef> polys(nav_detail::kMaxPathPolys);
  int polyCount = 0;
  const dtStatus st = q.findPath(startRef, endRef, &start.x, &end.x, data_->filter, polys.data(), &polyCount,
                                 nav_detail::kMaxPathPolys);
  if (dtStatusFailed(st) || polyCount == 0) return out;
  // A route cut off at kMaxPathPolys also ends short of endRef and is handled the same way.
  if (polys[static_cast<std::size_t>(polyCount) - 1] != endRef) {
    // Unreachable: end at the point of the last polygon reached that lies nearest the goal.
    glm::vec3 closest = end;
    if (dtStatusFailed(q.closestPointOnPoly(polys[static_cast<std::size_t>(polyCount) - 1], &end.x, &closest.x, nullptr)))
      return out;
    end = closest;
  }
  std::vector<glm::vec3> corners(nav_detail::kMaxPathPolys);
  int cornerCount = 0;
  // Pulls the polygon corridor tight: the result is the start, the corners where the route turns,
  // and the end.
  q.findStraightPath(&start.x, &end.x, polys.data(), polyCount, &corners[0].x, nullptr, nullptr, &cornerCount,
                     nav_detail::kMaxPathPolys);
  corners.resize(static_cast<std::size_t>(cornerCount));
  return corners;
}

bool NavMesh::IsOnMesh(const glm::vec3& pos, float maxVerticalDistance) const {
  if (!IsValid()) return false;
  const float ext[3] = {0.05f, maxVerticalDistance, 0.05f};
  dtPolyRef ref = 0;
  float nearest[3];
  bool over = false;
  const dtStatus st = data_->query->findNearestPoly(&pos.x, ext, data_->filter, &ref, nearest, &over);
  // The box search can return a polygon beside the point, so over requires the point to lie within
  // its outline seen from above. With a limit of 0.5, a point at height 1.2 over ground at 1.0
  // passes.
  return dtStatusSucceed(st) && ref != 0 && over && std::fabs(nearest[1] - pos.y) <= maxVerticalDistance;
}

std::optional<NavRaycastHit> NavMesh::Raycast(const glm::vec3& from, const glm::vec3& to) const {
  if (!IsValid()) return std::nullopt;
  dtNavMeshQuery& q = *data_->query;
  const float ext[3] = {0.5f, 2.0f, 0.5f};
  dtPolyRef startRef = 0;
  glm::vec3 start = from;
  q.findNearestPoly(&from.x, ext, data_->filter, &startRef, &start.x);
  // No result means the ray could not start; an unobstructed ray returns a hit with blocked left
  // unset.
  if (startRef == 0) return std::nullopt;
  dtRaycastHit hit{};
  dtPolyRef path[256];
  hit.path = path;
  hit.maxPath = 256;
  if (dtStatusFailed(q.raycast(startRef, &start.x, &to.x, data_->filter, 0, &hit))) return std::nullopt;
  NavRaycastHit out;
  // Detour casts the ray in the horizontal plane, so the end takes the start's height.
  const glm::vec3 end(to.x, start.y, to.z);
  if (hit.t > 1.0f) {  // FLT_MAX: nothing in the way
    out.fraction = 1.0f;
    out.position = end;
  } else {
    out.blocked = true;
    out.fraction = hit.t;
    // With start x 0, end x 10 and t 0.25, the stop is at x 2.5.
    out.position = start + (end - start) * hit.t;
    out.normal = glm::vec3(hit.hitNormal[0], hit.hitNormal[1], hit.hitNormal[2]);
  }
  // Put the point on the surface of the last polygon the ray crossed.
  if (hit.pathCount > 0) {
    float h = out.position.y;
    // If the height lookup fails, the start's height stays.
    if (dtStatusSucceed(q.getPolyHeight(path[hit.pathCount - 1], &out.position.x, &h))) out.position.y = h;
  }
  return out;
}

int NavMesh::TileCount() const { return data_ ? data_->tileCount : 0; }
int NavMesh::PolygonCount() const { return data_ ? data_->polyCount : 0; }
float NavMesh::BakedAgentRadius() const { return data_ ? data_->agentRadius : 0.0f; }
float NavMesh::BakedAgentHeight() const { return data_ ? data_->agentHeight : 0.0f; }

}  // namespace wr
