#pragma once
// Bakes a tiled navigation mesh from terrain triangles, obstacle volumes and water areas.
//
// The bake is self-contained: it reads only its input, writes only its result and its own
// progress, touches no globals and reads no clock, so a scene load can run it on a worker thread
// while the main thread shows Progress(). The same input gives the same mesh, whatever the
// number of threads.

#include <atomic>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/nav/NavMesh.hpp"
#include "platform/nav/NavStatus.hpp"

namespace wr {

// A box whose footprint is not walkable (huts, rocks, fallen trunks). `rotation` may be any
// rotation; the common case is a turn about +y.
struct NavBoxObstacle {
  glm::vec3 center{0.0f};
  glm::vec3 halfExtents{0.5f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// An upright cylinder whose footprint is not walkable (tree trunks, posts). `base` is the centre
// of its bottom face.
struct NavCylinderObstacle {
  glm::vec3 base{0.0f};
  float radius = 0.5f;
  float height = 2.0f;
};

// Water: inside `outline` (x, z pairs of a simple polygon, convex or not, either winding), ground
// lower than `surface` (and not lower than `bottom`) is not walkable. Ground that rises above the
// surface inside the outline, an island, stays walkable but is cut off by the water around it.
struct NavWaterArea {
  std::vector<glm::vec2> outline;  // (x, z)
  float surface = 0.0f;            // world height of the water surface
  float bottom = -1.0e30f;         // ground below this stays as it is (caves under a lake)

  // A box of water: its xz rectangle, surface at max.y, bottom at min.y.
  static NavWaterArea Box(const glm::vec3& min, const glm::vec3& max);
};

enum class NavPartition : std::uint8_t {
  Watershed,  // best polygons for open ground, slowest
  Monotone,   // fastest, long thin polygons
  Layers,     // between the two; good with small tiles
};

struct NavBakeSettings {
  // Voxel grid.
  float cellSize = 0.3f;    // metres, x and z
  float cellHeight = 0.2f;  // metres, y
  // The agent the mesh is baked for (animal sized).
  float agentRadius = 0.5f;    // metres kept clear of obstacles and water
  float agentHeight = 1.5f;    // metres of headroom needed
  float agentMaxClimb = 0.6f;  // highest step, metres
  float agentMaxSlope = 45.0f; // degrees
  // Tiles: each is baked on its own; the world is cut into tileSize x tileSize cells.
  int tileSize = 128;  // cells per tile side
  // Polygon building.
  // Layers: a third faster than Watershed on a 512 m world, with paths as good on tiled ground.
  NavPartition partition = NavPartition::Layers;
  float regionMinSize = 8.0f;     // cells (side of a square): smaller islands are dropped
  float regionMergeSize = 20.0f;  // cells (side of a square): smaller regions merge
  float edgeMaxLength = 12.0f;    // metres
  float edgeMaxError = 1.3f;      // cells
  int vertsPerPoly = 6;
  float detailSampleDistance = 6.0f;  // cells; 0 turns detail sampling off
  float detailSampleMaxError = 1.0f;  // cell heights
  // Threads that bake tiles (1 = the calling thread alone). The result does not depend on it.
  int threads = 1;
};

struct NavBakeInput {
  std::vector<glm::vec3> vertices;       // world space
  std::vector<std::uint32_t> indices;    // three per triangle; triangles facing up are walked on
  std::vector<NavBoxObstacle> boxes;
  std::vector<NavCylinderObstacle> cylinders;
  std::vector<NavWaterArea> water;
  NavBakeSettings settings;
};

class NavMeshBaker {
 public:
  NavMeshBaker() = default;
  NavMeshBaker(const NavMeshBaker&) = delete;
  NavMeshBaker& operator=(const NavMeshBaker&) = delete;

  // Bakes `input` into `out` (replacing what it held). On failure `out` is left empty and the
  // status says why: a bad input or setting, a tile that could not be built, or Cancel().
  // One bake at a time per baker.
  NavStatus Bake(const NavBakeInput& input, NavMesh& out);
  // The same, also raising `progress` (0..1) as Progress() rises: a scene load's share.
  NavStatus Bake(const NavBakeInput& input, NavMesh& out, std::atomic<float>* progress);

  // 0 at the start of a bake, rising as tiles finish, 1 when the mesh is ready. Any thread.
  float Progress() const { return progress_.load(std::memory_order_relaxed); }
  // Asks a running bake to stop before its next tile; Bake then fails with "cancelled".
  void Cancel() { cancel_.store(true, std::memory_order_relaxed); }

 private:
  std::atomic<float> progress_{0.0f};
  std::atomic<bool> cancel_{false};
};

}  // namespace wr
