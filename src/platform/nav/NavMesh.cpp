/*
 * Answers nearest-point, path, raycast and island questions on a baked Detour mesh, and completes
 * the data a bake hands over. FinishMesh counts the tiles, sets up the query and filter, then has
 * LabelIslands number the connected ground; IslandOf and the searches built on it rely on those
 * labels. Public queries check IsValid, snap points to polygons, and use ReachableGoal or
 * NearestOnIsland to swap a goal on other ground for one the start can reach. They share one
 * dtNavMeshQuery whose search state is overwritten, so calls must not overlap.
 */
#include "platform/nav/NavMesh.hpp"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "platform/nav/NavInternal.hpp"

namespace wr {

namespace nav_detail {

NavMeshData::NavMeshData() = default;

// The query keeps a pointer to the mesh, so it goes first. Members may still be null when a bake
// fails early; delete and Detour's free functions accept that.
NavMeshData::~NavMeshData() {
  delete filter;
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
}

static_assert(std::is_same_v<PolyRef, dtPolyRef>, "NavInternal.hpp assumes 32-bit polygon references");

// Needs d.mesh initialised and d.query allocated. The counts start again from zero, so a tileCount
// the caller kept while adding tiles is replaced, not doubled.
NavStatus FinishMesh(NavMeshData& d, float agentRadius, float agentHeight, float agentClimb, const glm::vec3& boundsMin,
                     const glm::vec3& boundsMax) {
  d.tileCount = 0;
  d.polyCount = 0;
  for (int i = 0; i < d.mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(d.mesh)->getTile(i);
    if (!tile || !tile->header) continue;
    ++d.tileCount;
    d.polyCount += tile->header->polyCount;
  }
  if (dtStatusFailed(d.query->init(d.mesh, kQueryNodes))) return NavStatus::Fail("out of memory for the query");
  d.filter = new dtQueryFilter();
  // Only polygons with the walk flag pass, the same test LabelIslands uses, so a polygon found
  // through this filter has an island number.
  d.filter->setIncludeFlags(kPolyFlagWalk);
  d.filter->setExcludeFlags(0);
  d.agentRadius = agentRadius;
  d.agentHeight = agentHeight;
  d.agentClimb = agentClimb;
  d.boundsMin = boundsMin;
  d.boundsMax = boundsMax;
  LabelIslands(d);
  return NavStatus::Ok();
}

// The first pass lays the tiles' polygons end to end, the second floods each unlabelled piece with
// the next number. With tiles of 5, 0 and 3 polygons tileBase is 0, 5, 5, and polygon 1 of the
// third tile sits in slot 6.
void LabelIslands(NavMeshData& d) {
  const dtNavMesh& mesh = *d.mesh;
  const int maxTiles = mesh.getMaxTiles();
  d.tileBase.assign(static_cast<std::size_t>(maxTiles), 0);
  int total = 0;
  for (int t = 0; t < maxTiles; ++t) {
    d.tileBase[static_cast<std::size_t>(t)] = total;
    const dtMeshTile* tile = mesh.getTile(t);
    if (tile && tile->header) total += tile->header->polyCount;
  }
  d.island.assign(static_cast<std::size_t>(total), -1);
  // Flood fill over the links in tile order, so the numbering is the same on every run.
  std::vector<dtPolyRef> open;
  int next = 0;
  for (int t = 0; t < maxTiles; ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (!tile || !tile->header) continue;
    const dtPolyRef base = mesh.getPolyRefBase(tile);
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const std::size_t slot = static_cast<std::size_t>(d.tileBase[static_cast<std::size_t>(t)] + p);
      if (d.island[slot] >= 0 || !(tile->polys[p].flags & kPolyFlagWalk)) continue;
      const int id = next++;
      d.island[slot] = id;
      open.assign(1, base | static_cast<dtPolyRef>(p));
      while (!open.empty()) {
        const dtPolyRef ref = open.back();
        open.pop_back();
        const dtMeshTile* rt = nullptr;
        const dtPoly* rp = nullptr;
        mesh.getTileAndPolyByRefUnsafe(ref, &rt, &rp);
        for (unsigned k = rp->firstLink; k != DT_NULL_LINK; k = rt->links[k].next) {
          const dtPolyRef nref = rt->links[k].ref;
          unsigned salt = 0, it = 0, ip = 0;
          mesh.decodePolyId(nref, salt, it, ip);
          const std::size_t nslot = static_cast<std::size_t>(d.tileBase[it] + static_cast<int>(ip));
          const dtMeshTile* nt = mesh.getTile(static_cast<int>(it));
          if (d.island[nslot] >= 0 || !(nt->polys[ip].flags & kPolyFlagWalk)) continue;
          // Labelled when pushed, not when popped, so a polygon reached over several links enters
          // the stack once.
          d.island[nslot] = id;
          open.push_back(nref);
        }
      }
    }
  }
}

// isValidPolyRef rejects a reference whose salt or indices do not fit the mesh before they are
// used to index the tables.
int IslandOf(const NavMeshData& d, PolyRef ref) {
  if (ref == 0 || !d.mesh->isValidPolyRef(ref)) return -1;
  unsigned salt = 0, it = 0, ip = 0;
  d.mesh->decodePolyId(ref, salt, it, ip);
  if (it >= d.tileBase.size()) return -1;
  const std::size_t slot = static_cast<std::size_t>(d.tileBase[it] + static_cast<int>(ip));
  return slot < d.island.size() ? d.island[slot] : -1;
}

namespace {

// Keeps the polygon of one island that lies nearest a point, batch by batch.
class NearestOfIsland : public dtPolyQuery {
 public:
  NearestOfIsland(const NavMeshData& d, int island, const glm::vec3& target)
      : d_(d), island_(island), target_(target) {}

  void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
    for (int i = 0; i < count; ++i) {
      if (IslandOf(d_, refs[i]) != island_) continue;
      glm::vec3 p(0.0f);
      if (dtStatusFailed(d_.query->closestPointOnPoly(refs[i], &target_.x, &p.x, nullptr))) continue;
      const float dist2 = glm::dot(p - target_, p - target_);
      // Ties go to the lower reference, whatever order the tiles are visited in.
      if (!found || dist2 < best2 || (dist2 == best2 && refs[i] < bestRef)) {
        found = true;
        best2 = dist2;
        bestRef = refs[i];
        best = p;
      }
    }
  }

  bool found = false;
  float best2 = 0.0f;
  dtPolyRef bestRef = 0;
  glm::vec3 best{0.0f};

 private:
  const NavMeshData& d_;
  int island_;
  glm::vec3 target_;
};

}  // namespace

// out may be the same object as target, as in FindPath's call through ReachableGoal, so it is
// written only after the last search.
bool NearestOnIsland(const NavMeshData& d, int island, const glm::vec3& target, glm::vec3& out, PolyRef& outRef) {
  if (island < 0) return false;
  const glm::vec3 span = d.boundsMax - d.boundsMin;
  const float reach = std::max({span.x, span.z, 1.0f}) * 2.0f;  // beyond this every polygon is inside the box
  // Tall enough to span the ground from the target's height. Ground from 0 to 10 and a target at
  // 50 give 20 + 50 = 70, so the box runs from -20 to 120.
  const float vertical = std::max(span.y, 1.0f) * 2.0f + std::fabs(target.y - d.boundsMin.y);
  // Grow the search box until it meets the island; then one more search as wide as the best
  // distance found, since a nearer polygon may lie outside the box that first met one.
  for (float half = 4.0f;; half = std::min(half * 2.0f, reach)) {
    NearestOfIsland q(d, island, target);
    const float ext[3] = {half, vertical, half};
    d.query->queryPolygons(&target.x, ext, d.filter, &q);
    if (q.found) {
      const float dist = std::sqrt(q.best2);
      // A square box reaches further at its corners. With half 4, a polygon at offset (4, 4) is
      // 5.66 away, while one straight ahead at 4.5 lies outside; a box of 5.66 catches both.
      if (dist > half && half < reach) {
        NearestOfIsland wide(d, island, target);
        const float wext[3] = {std::min(dist, reach), vertical, std::min(dist, reach)};
        d.query->queryPolygons(&target.x, wext, d.filter, &wide);
        if (wide.found) {
          out = wide.best;
          outRef = wide.bestRef;
          return true;
        }
      }
      out = q.best;
      outRef = q.bestRef;
      return true;
    }
    // The steps end at reach: ground 10 metres square gives a reach of 20 and boxes of 4, 8, 16
    // and 20, after which the search gives up.
    if (half >= reach) return false;
  }
}

// A targetRef of 0 has island -1 and so cannot match; the nearest point is then searched for.
// targetRef is taken by value, so outRef may name the same variable.
bool ReachableGoal(const NavMeshData& d, PolyRef from, const glm::vec3& target, PolyRef targetRef, glm::vec3& out,
                   PolyRef& outRef) {
  const int island = IslandOf(d, from);
  if (island < 0) return false;
  if (IslandOf(d, targetRef) == island) {
    out = target;
    outRef = targetRef;
    return true;
  }
  return NearestOnIsland(d, island, target, out, outRef);
}

}  // namespace nav_detail

// Defaulted here rather than in the header because the unique_ptr must see the complete
// NavMeshData to delete it.
NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;
NavMesh::NavMesh(std::unique_ptr<nav_detail::NavMeshData> data) : data_(std::move(data)) {}

bool NavMesh::IsValid() const { return data_ && data_->mesh && data_->tileCount > 0; }

std::optional<glm::vec3> NavMesh::FindNearestPoint(const glm::vec3& pos, const glm::vec3& halfExtents) const {
  if (!IsValid()) return std::nullopt;
  dtPolyRef ref = 0;
  glm::vec3 nearest = pos;
  // A search that finds no polygon still succeeds and leaves ref at 0, so both are tested.
  const dtStatus st = data_->query->findNearestPoly(&pos.x, &halfExtents.x, data_->filter, &ref, &nearest.x);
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
  // An end on another island becomes the nearest point of the start's island.
  if (!nav_detail::ReachableGoal(*data_, startRef, end, endRef, end, endRef)) return out;

  std::vector<dtPolyRef> polys(nav_detail::kMaxPathPolys);
  int polyCount = 0;
  const dtStatus st = q.findPath(startRef, endRef, &start.x, &end.x, data_->filter, polys.data(), &polyCount,
                                 nav_detail::kMaxPathPolys);
  if (dtStatusFailed(st) || polyCount == 0) return out;
  // Detour reports a partial path as a success, so the last polygon is what tells whether the goal
  // was reached.
  if (polys[static_cast<std::size_t>(polyCount) - 1] != endRef) {
    // The search ran out of nodes on a very long way: end where it got to.
    glm::vec3 closest = end;
    if (dtStatusFailed(q.closestPointOnPoly(polys[static_cast<std::size_t>(polyCount) - 1], &end.x, &closest.x, nullptr)))
      return out;
    end = closest;
  }
  std::vector<glm::vec3> corners(nav_detail::kMaxPathPolys);
  int cornerCount = 0;
  // cornerCount stays 0 if this fails, so the resize yields an empty path.
  q.findStraightPath(&start.x, &end.x, polys.data(), polyCount, &corners[0].x, nullptr, nullptr, &cornerCount,
                     nav_detail::kMaxPathPolys);
  corners.resize(static_cast<std::size_t>(cornerCount));
  return corners;
}

// Unlike in FindPath, a goal with no polygon nearby is no failure: the island search then measures
// from the raw position.
std::optional<glm::vec3> NavMesh::NearestReachablePoint(const glm::vec3& from, const glm::vec3& to,
                                                        const glm::vec3& halfExtents) const {
  if (!IsValid()) return std::nullopt;
  dtNavMeshQuery& q = *data_->query;
  dtPolyRef startRef = 0, endRef = 0;
  glm::vec3 start(0.0f), end(0.0f);
  q.findNearestPoly(&from.x, &halfExtents.x, data_->filter, &startRef, &start.x);
  if (startRef == 0) return std::nullopt;
  glm::vec3 goal(0.0f);
  dtPolyRef goalRef = 0;
  q.findNearestPoly(&to.x, &halfExtents.x, data_->filter, &endRef, &end.x);
  const bool found = endRef != 0
                         ? nav_detail::ReachableGoal(*data_, startRef, end, endRef, goal, goalRef)
                         : nav_detail::NearestOnIsland(*data_, nav_detail::IslandOf(*data_, startRef), to, goal, goalRef);
  if (!found) return std::nullopt;
  return goal;
}

int NavMesh::IslandCount() const {
  if (!data_) return 0;
  int n = 0;
  // Numbers run from 0 without gaps, so the highest plus one is the count; -1 entries add nothing.
  for (int id : data_->island) n = std::max(n, id + 1);
  return n;
}

bool NavMesh::IsOnMesh(const glm::vec3& pos, float maxVerticalDistance) const {
  if (!IsValid()) return false;
  // The 5 cm half width keeps the search to this spot; over then says whether pos is really above
  // or below the polygon found, not just beside it.
  const float ext[3] = {0.05f, maxVerticalDistance, 0.05f};
  dtPolyRef ref = 0;
  float nearest[3];
  bool over = false;
  const dtStatus st = data_->query->findNearestPoly(&pos.x, ext, data_->filter, &ref, nearest, &over);
  // The box is matched against polygon bounds, so a sloping polygon can be found while its surface
  // is further off; hence the height test. ref is tested before nearest, which may be unset when
  // nothing was found.
  return dtStatusSucceed(st) && ref != 0 && over && std::fabs(nearest[1] - pos.y) <= maxVerticalDistance;
}

std::optional<NavRaycastHit> NavMesh::Raycast(const glm::vec3& from, const glm::vec3& to) const {
  if (!IsValid()) return std::nullopt;
  dtNavMeshQuery& q = *data_->query;
  const float ext[3] = {0.5f, 2.0f, 0.5f};
  dtPolyRef startRef = 0;
  glm::vec3 start = from;
  q.findNearestPoly(&from.x, ext, data_->filter, &startRef, &start.x);
  if (startRef == 0) return std::nullopt;
  dtRaycastHit hit{};
  dtPolyRef path[256];
  hit.path = path;
  hit.maxPath = 256;
  if (dtStatusFailed(q.raycast(startRef, &start.x, &to.x, data_->filter, 0, &hit))) return std::nullopt;
  NavRaycastHit out;
  // The ray runs in xz, so the end takes the start's height. From (0, 1, 0) to (10, 5, 0), stopped
  // at t 0.4, the point is (4, 1, 0) until its height is corrected below.
  const glm::vec3 end(to.x, start.y, to.z);
  if (hit.t > 1.0f) {  // FLT_MAX: nothing in the way
    out.fraction = 1.0f;
    out.position = end;
  } else {
    out.blocked = true;
    out.fraction = hit.t;
    out.position = start + (end - start) * hit.t;
    out.normal = glm::vec3(hit.hitNormal[0], hit.hitNormal[1], hit.hitNormal[2]);
  }
  // Put the point on the surface of the last polygon the ray crossed.
  if (hit.pathCount > 0) {
    float h = out.position.y;
    if (dtStatusSucceed(q.getPolyHeight(path[hit.pathCount - 1], &out.position.x, &h))) out.position.y = h;
  }
  return out;
}

int NavMesh::TileCount() const { return data_ ? data_->tileCount : 0; }
int NavMesh::PolygonCount() const { return data_ ? data_->polyCount : 0; }
float NavMesh::BakedAgentRadius() const { return data_ ? data_->agentRadius : 0.0f; }
float NavMesh::BakedAgentHeight() const { return data_ ? data_->agentHeight : 0.0f; }

}  // namespace wr
