#pragma once
// Private to the navigation sources in platform/: what a NavMesh owns. Detour types are only
// forward-declared here; their headers are included by the .cpp files alone.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/nav/NavStatus.hpp"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace wr {
struct NavBakeInput;
}

namespace wr::nav_detail {

using PolyRef = unsigned int;  // dtPolyRef (32-bit build of Detour); checked in NavMesh.cpp

struct NavMeshData {
  NavMeshData();
  ~NavMeshData();  // frees the Detour objects
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  dtNavMesh* mesh = nullptr;         // owns its tiles
  dtNavMeshQuery* query = nullptr;   // for NavMesh's own queries
  dtQueryFilter* filter = nullptr;   // walkable polygons only
  float agentRadius = 0.0f;          // the bake's agent, metres
  float agentHeight = 0.0f;
  float agentClimb = 0.0f;
  int tileCount = 0;
  int polyCount = 0;
  glm::vec3 boundsMin{0.0f};         // world box of the baked ground, metres
  glm::vec3 boundsMax{0.0f};
  // Islands: polygons joined by links share an island number. Indexed by tileBase[tile index]
  // + polygon index inside the tile; -1 for polygons that are not walkable.
  std::vector<int> tileBase;
  std::vector<int> island;
};

// Poly flags and areas written by the baker.
inline constexpr unsigned short kPolyFlagWalk = 0x01;
inline constexpr unsigned char kAreaGround = 63;  // RC_WALKABLE_AREA

// Search buffer sizes of the queries NavMesh runs itself.
inline constexpr int kQueryNodes = 8192;
inline constexpr int kMaxPathPolys = 2048;

// Refuses a bake input that cannot be baked, naming the first fault (NavBakeCheck.cpp).
NavStatus CheckBakeInput(const NavBakeInput& in);

// Fills tileBase and island once every tile has been added (the bake's last step).
void LabelIslands(NavMeshData& d);
// Once every tile is in `d.mesh`: counts, the query, the walk filter, the baked agent and the
// bounds (metres), then the islands. Fails only when the query finds no memory.
NavStatus FinishMesh(NavMeshData& d, float agentRadius, float agentHeight, float agentClimb, const glm::vec3& boundsMin,
                     const glm::vec3& boundsMax);
// The island of a polygon, -1 when the reference names none.
int IslandOf(const NavMeshData& d, PolyRef ref);
// The point of `island` nearest to `target` (straight-line distance), and its polygon. False
// when the island has no polygon at all.
bool NearestOnIsland(const NavMeshData& d, int island, const glm::vec3& target, glm::vec3& out, PolyRef& outRef);
// Where a walk from polygon `from` towards (target, targetRef) can end: the target itself when
// both lie on one island, else the nearest point of `from`'s island. False when `from` is 0.
bool ReachableGoal(const NavMeshData& d, PolyRef from, const glm::vec3& target, PolyRef targetRef, glm::vec3& out,
                   PolyRef& outRef);

}  // namespace wr::nav_detail
