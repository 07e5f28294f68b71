/*
 * Turns terrain triangles, obstacles and water into a tiled Detour mesh with Recast. Bake checks
 * the input, fills one Shared with the grid, the limits and per-tile item lists, and lets worker
 * threads take tile numbers from a counter; BuildTile turns each into a Detour tile or an empty or
 * failed result. Shared is only read while they run, and each thread has its own BakeContext and
 * Scratch. After the join one thread adds the tiles in order and calls FinishMesh, which needs
 * them all. The output mesh is emptied at the start and filled only on success.
 */
#include "platform/nav/NavMeshBaker.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include "platform/nav/NavInternal.hpp"
#include "platform/Log.hpp"

namespace wr {

static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "vertices are handed to Recast as a float array");

namespace {

constexpr float kEps = 1e-4f;  // keeps 0.6 / 0.2 from flooring to 2 cells

std::string Num(double v) { return Log::Number(v); }

// Collects Recast's error lines; timers stay off (Recast has no clock of its own).
class BakeContext : public rcContext {
 public:
  BakeContext() : rcContext(true) { enableTimer(false); }
  std::string firstError;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    // Keeps the first error only; the worker clears it before each tile, so the text BuildTile
    // quotes comes from the tile that failed.
    if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, static_cast<std::size_t>(len));
  }
};

struct RcDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RcDeleter>;

// Footprints binned by tile: CSR lists of item indices whose xz box meets a tile's baked area.
struct Bins {
  // Tile t owns items[start[t]] up to, not including, items[start[t + 1]]; a tile with none has
  // two equal offsets.
  std::vector<int> start;  // tiles + 1 offsets into items
  std::vector<int> items;

  const int* begin(int tile) const { return items.data() + start[static_cast<std::size_t>(tile)]; }
  const int* end(int tile) const { return items.data() + start[static_cast<std::size_t>(tile) + 1]; }
};

struct Box2 {
  float minX, minZ, maxX, maxZ;
};

// A box obstacle prepared for testing: world -> box frame, half extents grown by the cell's
// half diagonal so a box narrower than a cell still closes the cells it touches.
struct PreparedBox {
  glm::vec3 center;
  glm::mat3 toLocal;
  glm::vec3 half;
};

struct PreparedWater {
  const NavWaterArea* area;
  Box2 bounds;
};

// Everything the tiles share; read-only while tiles bake.
struct Shared {
  const NavBakeInput* input = nullptr;
  rcConfig base{};  // cell sizes and agent limits in cells; bounds are set per tile
  float bmin[3]{}, bmax[3]{};
  int tilesX = 0, tilesZ = 0;
  float tileWorld = 0;   // metres per tile side
  float borderWorld = 0; // metres of border baked around each tile
  std::vector<int> tris;                 // the input triangles as ints for Recast
  std::vector<unsigned char> triAreas;   // walkable or not, by slope
  Bins triBins, boxBins, cylBins;
  std::vector<PreparedBox> boxes;
  std::vector<PreparedWater> water;
  int maxPolysPerTile = 0;
};

// Per-thread buffers reused from tile to tile.
struct Scratch {
  std::vector<int> tris;
  std::vector<unsigned char> areas;
};

// No data and no error means a tile without walkable ground, which Bake skips.
struct TileResult {
  unsigned char* data = nullptr;  // dtAlloc'd tile, owned until handed to dtNavMesh
  int size = 0;
  std::string error;  // set when the tile could not be built
};

// Counts the items per tile one slot late, sums the counts into offsets, then places the items.
// Counts of 2, 0 and 1 become offsets 0, 2, 2, 3. An item near a tile edge lands in several lists.
Bins BinByTile(const std::vector<Box2>& boxes, const Shared& sh) {
  Bins bins;
  const int tiles = sh.tilesX * sh.tilesZ;
  bins.start.assign(static_cast<std::size_t>(tiles) + 1, 0);
  // The tiles whose bordered area the box meets. With tiles of 10, a border of 1 and the origin at
  // 0, a box from x 9.5 to 9.8 gives floor(0.85) = 0 and floor(1.08) = 1, so both tiles get it.
  // For a box off the grid a low bound ends above its high one and the loops do nothing.
  auto range = [&](const Box2& b, int& x0, int& x1, int& z0, int& z1) {
    x0 = static_cast<int>(std::floor((b.minX - sh.bmin[0] - sh.borderWorld) / sh.tileWorld));
    x1 = static_cast<int>(std::floor((b.maxX - sh.bmin[0] + sh.borderWorld) / sh.tileWorld));
    z0 = static_cast<int>(std::floor((b.minZ - sh.bmin[2] - sh.borderWorld) / sh.tileWorld));
    z1 = static_cast<int>(std::floor((b.maxZ - sh.bmin[2] + sh.borderWorld) / sh.tileWorld));
    x0 = std::max(x0, 0);
    z0 = std::max(z0, 0);
    x1 = std::min(x1, sh.tilesX - 1);
    z1 = std::min(z1, sh.tilesZ - 1);
  };
  int x0, x1, z0, z1;
  for (const Box2& b : boxes) {
    range(b, x0, x1, z0, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) ++bins.start[static_cast<std::size_t>(z * sh.tilesX + x) + 1];
  }
  for (int t = 0; t < tiles; ++t) bins.start[t + 1] += bins.start[t];
  bins.items.resize(static_cast<std::size_t>(bins.start[tiles]));
  std::vector<int> fill(bins.start.begin(), bins.start.end() - 1);
  for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
    range(boxes[i], x0, x1, z0, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) bins.items[static_cast<std::size_t>(fill[z * sh.tilesX + x]++)] = i;
  }
  return bins;
}

// Counts the outline edges crossed by a ray towards +x; an odd number means inside. The outline's
// y holds world z.
bool InsidePolygon(const std::vector<glm::vec2>& poly, float x, float z) {
  bool inside = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const glm::vec2& a = poly[i];
    const glm::vec2& b = poly[j];
    // The first test passes only for edges whose ends lie on different sides of z, so b.y - a.y is
    // never 0 in the division.
    if ((a.y > z) != (b.y > z) && x < (b.x - a.x) * (z - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// Does the vertical segment from `p` up `h` metres meet the box? (Slab clipping in box space.)
bool SegmentHitsBox(const PreparedBox& box, const glm::vec3& p, float h) {
  const glm::vec3 o = box.toLocal * (p - box.center);
  const glm::vec3 d = box.toLocal * glm::vec3(0.0f, h, 0.0f);
  float t0 = 0.0f, t1 = 1.0f;
  for (int a = 0; a < 3; ++a) {
    // The segment runs along this slab and dividing by d would blow up: it is either inside for
    // its whole length or misses.
    if (std::fabs(d[a]) < 1e-12f) {
      if (o[a] < -box.half[a] || o[a] > box.half[a]) return false;
      continue;
    }
    float ta = (-box.half[a] - o[a]) / d[a];
    float tb = (box.half[a] - o[a]) / d[a];
    if (ta > tb) std::swap(ta, tb);
    // The part of the segment inside all slabs so far. With an agent 1.8 high at y 0 and an
    // unrotated box whose grown extent is y 2 to 4, the entry is 2 / 1.8 = 1.11, past t1 = 1, so
    // the agent fits beneath.
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  return true;
}

// Cell range of the compact heightfield under a world xz box, clamped; false when empty.
bool CellRange(const rcCompactHeightfield& chf, const Box2& b, int& x0, int& x1, int& z0, int& z1) {
  // The field starts at the outer corner of the tile's border, so cells count from there;
  // chf.height is the cell count along z, not a vertical size.
  x0 = std::max(0, static_cast<int>(std::floor((b.minX - chf.bmin[0]) / chf.cs)));
  z0 = std::max(0, static_cast<int>(std::floor((b.minZ - chf.bmin[2]) / chf.cs)));
  x1 = std::min(chf.width - 1, static_cast<int>(std::floor((b.maxX - chf.bmin[0]) / chf.cs)));
  z1 = std::min(chf.height - 1, static_cast<int>(std::floor((b.maxZ - chf.bmin[2]) / chf.cs)));
  return x0 <= x1 && z0 <= z1;
}

// Runs the test once per open floor in the range, at the cell's centre and the floor's height.
// Floors already closed are passed over, so obstacles can be marked in any order.
template <class Test>
void MarkCells(rcCompactHeightfield& chf, const Box2& b, Test&& blocked) {
  int x0, x1, z0, z1;
  if (!CellRange(chf, b, x0, x1, z0, z1)) return;
  for (int z = z0; z <= z1; ++z) {
    const float cz = chf.bmin[2] + (static_cast<float>(z) + 0.5f) * chf.cs;
    for (int x = x0; x <= x1; ++x) {
      const float cx = chf.bmin[0] + (static_cast<float>(x) + 0.5f) * chf.cs;
      const rcCompactCell& c = chf.cells[x + z * chf.width];
      for (unsigned i = c.index, n = c.index + c.count; i < n; ++i) {
        if (chf.areas[i] == RC_NULL_AREA) continue;
        const float y = chf.bmin[1] + static_cast<float>(chf.spans[i].y) * chf.ch;
        if (blocked(cx, y, cz)) chf.areas[i] = RC_NULL_AREA;
      }
    }
  }
}

// World xz bounds of the turned box: each axis adds the absolute value of its direction times its
// half extent. Half extents 2 and 1 in x and z, turned 45 degrees about y with no growth, give
// 0.707 * 3 = 2.12 both ways.
Box2 BoxFootprint(const NavBoxObstacle& b, float grow) {
  const glm::mat3 r = glm::mat3_cast(glm::normalize(b.rotation));
  glm::vec3 ext(0.0f);
  for (int a = 0; a < 3; ++a) ext += glm::abs(r[a]) * (b.halfExtents[a] + grow);
  return {b.center.x - ext.x, b.center.z - ext.z, b.center.x + ext.x, b.center.z + ext.z};
}

// Not grown by a cell: CellRange floors both ends, so cells only partly under the circle are still
// visited.
Box2 CylinderFootprint(const NavCylinderObstacle& c) {
  return {c.base.x - c.radius, c.base.z - c.radius, c.base.x + c.radius, c.base.z + c.radius};
}

// Closes the obstacle footprints and water in one tile's compact heightfield.
void MarkBlocked(rcCompactHeightfield& chf, const Shared& sh, int tile) {
  const NavBakeInput& in = *sh.input;
  const float agentHeight = in.settings.agentHeight;
  const float halfCell = 0.5f * chf.cs;
  for (const int* it = sh.boxBins.begin(tile); it != sh.boxBins.end(tile); ++it) {
    const PreparedBox& box = sh.boxes[static_cast<std::size_t>(*it)];
    // The same growth Bake gave the prepared box, half a cell times the root of 2, so the cell
    // range covers what the segment test can hit. Both arrays are in input order and share the
    // index.
    const Box2 fp = BoxFootprint(in.boxes[static_cast<std::size_t>(*it)], halfCell * 1.4143f);
    MarkCells(chf, fp, [&](float x, float y, float z) { return SegmentHitsBox(box, {x, y, z}, agentHeight); });
  }
  for (const int* it = sh.cylBins.begin(tile); it != sh.cylBins.end(tile); ++it) {
    const NavCylinderObstacle& c = in.cylinders[static_cast<std::size_t>(*it)];
    const float r2 = c.radius * c.radius;
    MarkCells(chf, CylinderFootprint(c), [&](float x, float y, float z) {
      // Closes the floor only if an agent standing on it would overlap the cylinder in height. A
      // base at 2.5 over a floor at 0 leaves an agent of 1.8 room beneath.
      if (!(y < c.base.y + c.height && y + agentHeight > c.base.y)) return false;
      // Distance from the circle's centre to the cell's square: any overlap closes the cell.
      const float dx = std::max(std::fabs(x - c.base.x) - halfCell, 0.0f);
      const float dz = std::max(std::fabs(z - c.base.z) - halfCell, 0.0f);
      return dx * dx + dz * dz <= r2;
    });
  }
  // Water is not binned: each tile tries every area, and CellRange drops those out of its reach.
  for (const PreparedWater& w : sh.water) {
    const NavWaterArea& a = *w.area;
    MarkCells(chf, w.bounds, [&](float x, float y, float z) {
      // A floor exactly at the surface stays open, as does one below the bottom.
      return y < a.surface && y >= a.bottom && InsidePolygon(a.outline, x, z);
    });
  }
}

// Runs the Recast steps in their required order. Returning out with neither data nor error marks
// an empty tile; fail fills in the error, and the temporaries free themselves through RcPtr.
TileResult BuildTile(const Shared& sh, int tx, int tz, BakeContext& ctx, Scratch& scratch) {
  TileResult out;
  const int tile = tz * sh.tilesX + tx;
  const NavBakeSettings& s = sh.input->settings;
  rcConfig cfg = sh.base;
  // The tile's own area plus a border on each side: with tiles of 10 and a border of 1, tile 2
  // covers 19 to 31 from the origin. The height range is that of the whole terrain, so all tiles
  // use the same vertical steps.
  cfg.bmin[0] = sh.bmin[0] + static_cast<float>(tx) * sh.tileWorld - sh.borderWorld;
  cfg.bmin[1] = sh.bmin[1];
  cfg.bmin[2] = sh.bmin[2] + static_cast<float>(tz) * sh.tileWorld - sh.borderWorld;
  cfg.bmax[0] = sh.bmin[0] + static_cast<float>(tx + 1) * sh.tileWorld + sh.borderWorld;
  cfg.bmax[1] = sh.bmax[1];
  cfg.bmax[2] = sh.bmin[2] + static_cast<float>(tz + 1) * sh.tileWorld + sh.borderWorld;

  const std::string where = "tile (" + std::to_string(tx) + ", " + std::to_string(tz) + "): ";
  auto fail = [&](const char* step) {
    out.error = where + step + (ctx.firstError.empty() ? "" : " (" + ctx.firstError + ")");
    return out;
  };

  scratch.tris.clear();
  scratch.areas.clear();
  for (const int* it = sh.triBins.begin(tile); it != sh.triBins.end(tile); ++it) {
    const std::size_t t = static_cast<std::size_t>(*it);
    scratch.tris.insert(scratch.tris.end(), {sh.tris[t * 3], sh.tris[t * 3 + 1], sh.tris[t * 3 + 2]});
    scratch.areas.push_back(sh.triAreas[t]);
  }
  if (scratch.areas.empty()) return out;  // nothing to walk on here

  RcPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("out of memory for the voxel field");
  const auto& verts = sh.input->vertices;
  if (!rcRasterizeTriangles(&ctx, &verts[0].x, static_cast<int>(verts.size()), scratch.tris.data(),
                            scratch.areas.data(), static_cast<int>(scratch.areas.size()), *solid, cfg.walkableClimb))
    return fail("rasterising the triangles failed");

  // Order matters: the first filter makes low steps walkable again and would undo the ledge filter
  // if run after it.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return fail("building the compact field failed");
  solid.reset();

  // Must come before the erosion, which widens each closed patch by the agent's radius; marked
  // later, obstacles would let the agent's centre right up to their walls.
  MarkBlocked(*chf, sh, tile);
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("eroding by the agent radius failed");

  bool regions = false;
  switch (s.partition) {
    case NavPartition::Watershed:
      regions = rcBuildDistanceField(&ctx, *chf) &&
                rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
      break;
    case NavPartition::Monotone:
      regions = rcBuildRegionsMonotone(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
      break;
    case NavPartition::Layers:
      regions = rcBuildLayerRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea);
      break;
  }
  if (!regions) return fail("building regions failed");

  RcPtr<rcContourSet> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return fail("tracing contours failed");
  // No outline left, for instance when obstacles cover all the ground: an empty tile, not an
  // error.
  if (cset->nconts == 0) return out;

  RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return fail("building polygons failed");
  cset.reset();
  if (pmesh->npolys == 0) return out;
  // A higher polygon number would not fit its bits in the reference.
  if (pmesh->npolys > sh.maxPolysPerTile) {
    out.error = where + std::to_string(pmesh->npolys) + " polygons exceed the " + std::to_string(sh.maxPolysPerTile) +
                " a tile can address; lower tileSize";
    return out;
  }
  // Polygon corners are 16-bit indices, and 0xffff is taken as the mark for no vertex.
  if (pmesh->nverts >= 0xffff) {
    out.error = where + "too many vertices for one tile; lower tileSize";
    return out;
  }

  RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return fail("building the height detail failed");
  chf.reset();
  // A voxel's top lies up to one cell height above the ground it holds (a flat triangle always
  // fills one whole cell), and Recast lifts the detail surface one more. Lowering the polygons
  // by one cell height and the detail by two centres the surface on the ground, within about a
  // cell height either way on hills; flat ground at the level of the lowest vertex is exact.
  for (int j = 0; j < dmesh->nverts; ++j) dmesh->verts[j * 3 + 1] -= 2.0f * cfg.ch;

  for (int i = 0; i < pmesh->npolys; ++i) {
    // The query filter and LabelIslands go by this flag alone, so an unflagged polygon is not
    // walked on.
    pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? nav_detail::kPolyFlagWalk : 0;
  }

  dtNavMeshCreateParams params;
  std::memset(&params, 0, sizeof(params));
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // Metres here, while cfg holds the same limits in cells.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  params.tileX = tx;
  params.tileY = tz;
  params.tileLayer = 0;
  // Recast has already taken the border off these bounds, so neighbouring tiles meet edge to edge.
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.bmin[1] -= cfg.ch;  // see the detail heights above
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
    out.error = where + "Detour refused the tile data";
    out.data = nullptr;
    out.size = 0;
  }
  return out;
}

// Threads can finish out of order; a late, smaller share fails the comparison and leaves the value
// alone. A failed exchange reloads cur, so the test is made again with the fresh value.
void RaiseTo(std::atomic<float>& value, float v) {
  float cur = value.load(std::memory_order_relaxed);
  while (cur < v && !value.compare_exchange_weak(cur, v, std::memory_order_relaxed)) {
  }
}

}  // namespace

NavStatus NavMeshBaker::Bake(const NavBakeInput& input, NavMesh& out) { return Bake(input, out, nullptr); }

NavStatus NavMeshBaker::Bake(const NavBakeInput& input, NavMesh& out, std::atomic<float>* mirror) {
  out = NavMesh();
  progress_.store(0.0f, std::memory_order_relaxed);
  // Runs on every return, so a cancel request ends with this bake. The flag is not cleared at the
  // start: a request made just before still counts.
  struct ClearCancel {
    std::atomic<bool>& flag;
    ~ClearCancel() { flag.store(false, std::memory_order_relaxed); }
  } clearCancel{cancel_};

  if (NavStatus st = nav_detail::CheckBakeInput(input); !st) return st;
  const NavBakeSettings& s = input.settings;

  Shared sh;
  sh.input = &input;

  // World bounds of the terrain; a cell height of slack above and below.
  rcCalcBounds(&input.vertices[0].x, static_cast<int>(input.vertices.size()), sh.bmin, sh.bmax);
  sh.bmin[1] -= s.cellHeight;
  sh.bmax[1] += s.cellHeight;
  if (sh.bmax[0] - sh.bmin[0] < s.cellSize || sh.bmax[2] - sh.bmin[2] < s.cellSize)
    return NavStatus::Fail("navmesh bake: the triangles cover no ground (their xz extent is below one cell)");
  // Recast keeps span heights in 13 bits; at a cell height of 0.2 the limit is 8190 * 0.2 = 1638
  // metres.
  if ((sh.bmax[1] - sh.bmin[1]) / s.cellHeight > static_cast<float>(RC_SPAN_MAX_HEIGHT - 1))
    return NavStatus::Fail("navmesh bake: the terrain's height range is too tall for cellHeight " + Num(s.cellHeight));

  rcConfig& cfg = sh.base;
  std::memset(&cfg, 0, sizeof(cfg));
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Height and radius round up and climb rounds down, so rounding errs towards a larger, less
  // nimble agent. A height of 1.7 at 0.2 is 8.5, hence 9 cells.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight - kEps));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight + kEps));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize - kEps));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
  cfg.maxSimplificationError = s.edgeMaxError;
  // The settings are side lengths in cells, Recast wants areas: 8 becomes 64.
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  cfg.maxVertsPerPoly = s.vertsPerPoly;
  cfg.tileSize = s.tileSize;
  // Erosion and regions near the edge must see the neighbour's ground, or tile borders would erode
  // like walls. A radius of 2 gives a border of 5, and a tile of 64 is baked 74 wide.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.width;
  const float sampleDist = s.detailSampleDistance * s.cellSize;
  cfg.detailSampleDist = sampleDist < 0.9f ? 0.0f : sampleDist;
  cfg.detailSampleMaxError = s.detailSampleMaxError * s.cellHeight;

  int gridW = 0, gridH = 0;
  rcCalcGridSize(sh.bmin, sh.bmax, cfg.cs, &gridW, &gridH);
  // Rounds up so a partial tile still counts: 130 cells with tiles of 64 give 193 / 64 = 3.
  sh.tilesX = (gridW + cfg.tileSize - 1) / cfg.tileSize;
  sh.tilesZ = (gridH + cfg.tileSize - 1) / cfg.tileSize;
  sh.tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  sh.borderWorld = static_cast<float>(cfg.borderSize) * cfg.cs;
  const int tiles = sh.tilesX * sh.tilesZ;
  // Tile and polygon bits may take 22 together. 100 tiles round up to 128, which is 7 bits,
  // leaving 15, so 32768 polygons a tile; past 4096 tiles fewer than 10 are left and the bake is
  // refused.
  const int tileBits = static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(tiles))));
  const int polyBits = 22 - tileBits;  // 32-bit polygon refs keep at least 10 bits of salt
  if (polyBits < 10) {
    return NavStatus::Fail("navmesh bake: " + std::to_string(tiles) + " tiles are too many to address; raise tileSize");
  }
  sh.maxPolysPerTile = 1 << std::min(polyBits, 16);

  // Triangles: ints for Recast, walkable by slope, binned by tile.
  const std::size_t triCount = input.indices.size() / 3;
  sh.tris.assign(input.indices.begin(), input.indices.end());
  // Recast only sets the triangles that are flat enough and leaves the rest, so they must start at
  // 0, not walkable.
  sh.triAreas.assign(triCount, 0);
  {
    BakeContext ctx;
    rcMarkWalkableTriangles(&ctx, s.agentMaxSlope, &input.vertices[0].x, static_cast<int>(input.vertices.size()),
                            sh.tris.data(), static_cast<int>(triCount), sh.triAreas.data());
  }
  std::vector<Box2> footprints(triCount);
  for (std::size_t t = 0; t < triCount; ++t) {
    const glm::vec3& a = input.vertices[input.indices[t * 3]];
    const glm::vec3& b = input.vertices[input.indices[t * 3 + 1]];
    const glm::vec3& c = input.vertices[input.indices[t * 3 + 2]];
    footprints[t] = {std::min({a.x, b.x, c.x}), std::min({a.z, b.z, c.z}), std::max({a.x, b.x, c.x}),
                     std::max({a.z, b.z, c.z})};
  }
  sh.triBins = BinByTile(footprints, sh);

  const float grow = 0.5f * cfg.cs * 1.4143f;  // half a cell's diagonal
  footprints.clear();
  sh.boxes.reserve(input.boxes.size());
  for (const NavBoxObstacle& b : input.boxes) {
    const glm::quat q = glm::normalize(b.rotation);
    // The conjugate of a unit quaternion is its inverse, so it turns world directions into the
    // box's frame. The growth applies to all three axes, height included.
    sh.boxes.push_back({b.center, glm::mat3_cast(glm::conjugate(q)), b.halfExtents + glm::vec3(grow)});
    footprints.push_back(BoxFootprint(b, grow));
  }
  sh.boxBins = BinByTile(footprints, sh);
  footprints.clear();
  for (const NavCylinderObstacle& c : input.cylinders) footprints.push_back(CylinderFootprint(c));
  sh.cylBins = BinByTile(footprints, sh);
  for (const NavWaterArea& w : input.water) {
    Box2 b{w.outline[0].x, w.outline[0].y, w.outline[0].x, w.outline[0].y};
    for (const glm::vec2& p : w.outline) {
      b.minX = std::min(b.minX, p.x);
      b.maxX = std::max(b.maxX, p.x);
      b.minZ = std::min(b.minZ, p.y);
      b.maxZ = std::max(b.maxZ, p.y);
    }
    sh.water.push_back({&w, b});
  }

  // Bake the tiles, each on its own, on `threads` threads; results land in tile order.
  std::vector<TileResult> results(static_cast<std::size_t>(tiles));
  // Handing out numbers with fetch_add gives each tile to one thread, which alone writes that slot
  // of results, so no lock is needed.
  std::atomic<int> next{0};
  std::atomic<int> done{0};
  auto work = [&]() {
    BakeContext ctx;
    Scratch scratch;
    for (;;) {
      // Looked at between tiles only: a tile already begun is finished first.
      if (cancel_.load(std::memory_order_relaxed)) return;
      const int t = next.fetch_add(1, std::memory_order_relaxed);
      if (t >= tiles) return;
      ctx.firstError.clear();
      results[static_cast<std::size_t>(t)] = BuildTile(sh, t % sh.tilesX, t / sh.tilesX, ctx, scratch);
      const int d = done.fetch_add(1, std::memory_order_relaxed) + 1;
      // The last 2 percent are left for joining the tiles into a mesh; 50 of 100 tiles show 0.49.
      const float share = 0.98f * static_cast<float>(d) / static_cast<float>(tiles);
      RaiseTo(progress_, share);
      if (mirror) RaiseTo(*mirror, share);
    }
  };
  const int threadCount = std::min(s.threads, tiles);
  {
    std::vector<std::thread> pool;
    // The calling thread counts as one: with 4 threads, 3 are started and the caller works too.
    // The joins make all results visible here before they are read.
    for (int i = 1; i < threadCount; ++i) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
  }

  // Frees the tiles not yet handed over; those the mesh owns have their data set to null.
  auto freeAll = [&results]() {
    for (TileResult& r : results) {
      if (r.data) dtFree(r.data);
      r.data = nullptr;
    }
  };
  if (cancel_.load(std::memory_order_relaxed)) {
    freeAll();
    return NavStatus::Fail("navmesh bake: cancelled");
  }
  // Other tiles still bake after one fails, and the first error in tile order is reported, so the
  // choice does not depend on which thread finished first.
  for (const TileResult& r : results) {
    if (!r.error.empty()) {
      freeAll();
      return NavStatus::Fail("navmesh bake: " + r.error);
    }
  }

  // Owns the Detour objects from here on, so the failure returns below free them.
  auto data = std::make_unique<nav_detail::NavMeshData>();
  data->mesh = dtAllocNavMesh();
  data->query = dtAllocNavMeshQuery();
  if (!data->mesh || !data->query) {
    freeAll();
    return NavStatus::Fail("navmesh bake: out of memory");
  }
  dtNavMeshParams params;
  std::memset(&params, 0, sizeof(params));
  rcVcopy(params.orig, sh.bmin);
  params.tileWidth = sh.tileWorld;
  params.tileHeight = sh.tileWorld;
  params.maxTiles = tiles;
  params.maxPolys = sh.maxPolysPerTile;
  if (dtStatusFailed(data->mesh->init(&params))) {
    freeAll();
    return NavStatus::Fail("navmesh bake: Detour could not set up a mesh of " + std::to_string(tiles) + " tiles");
  }
  // Adding in tile order gives the same references for the same input; Detour links each tile to
  // the neighbours already there.
  for (TileResult& r : results) {
    if (!r.data) continue;
    const dtStatus st = data->mesh->addTile(r.data, r.size, DT_TILE_FREE_DATA, 0, nullptr);
    if (dtStatusFailed(st)) {
      freeAll();  // the failed tile is still ours; the added ones belong to the mesh
      return NavStatus::Fail("navmesh bake: Detour refused a tile");
    }
    r.data = nullptr;  // the mesh owns it now
    ++data->tileCount;
  }
  if (data->tileCount == 0) return NavStatus::Fail("navmesh bake: no walkable ground (every tile came out empty)");
  // Only now are the links between tiles complete, which the island labels need.
  if (NavStatus st = nav_detail::FinishMesh(*data, s.agentRadius, s.agentHeight, s.agentMaxClimb,
                                            glm::vec3(sh.bmin[0], sh.bmin[1], sh.bmin[2]),
                                            glm::vec3(sh.bmax[0], sh.bmax[1], sh.bmax[2]));
      !st)
    return NavStatus::Fail("navmesh bake: " + st.message);

  out = NavMesh(std::move(data));
  progress_.store(1.0f, std::memory_order_relaxed);
  if (mirror) mirror->store(1.0f, std::memory_order_relaxed);
  return NavStatus::Ok();
}

}  // namespace wr
