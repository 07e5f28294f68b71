#pragma once
// Private to the navigation sources in platform/: what a NavMesh owns. Detour types are only
// forward-declared here; their headers are included by the .cpp files alone.

#include <cstdint>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace wr::nav_detail {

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
};

// Poly flags and areas written by the baker.
inline constexpr unsigned short kPolyFlagWalk = 0x01;
inline constexpr unsigned char kAreaGround = 63;  // RC_WALKABLE_AREA

// Search buffer sizes of the queries NavMesh runs itself.
inline constexpr int kQueryNodes = 8192;
inline constexpr int kMaxPathPolys = 2048;

}  // namespace wr::nav_detail
