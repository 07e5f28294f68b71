#pragma once
// A baked navigation mesh and the queries on it. Made by NavMeshBaker, driven by NavCrowd.
//
// Threads: a NavMesh is built on a worker thread and may be moved to another thread once the
// bake has returned. Its queries share one search buffer, so call them from one thread at a
// time (the main thread in play). Queries on an empty (default-constructed) mesh find nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace wr {

namespace nav_detail {
struct NavMeshData;  // owns the Detour objects; defined in NavInternal.hpp
}

struct NavRaycastHit {
  glm::vec3 position{0.0f};  // where the ray leaves the walkable surface (or `to` when it does not)
  glm::vec3 normal{0.0f};    // horizontal normal of the edge that stopped it; zero when not blocked
  float fraction = 1.0f;     // 0..1 along from -> to
  bool blocked = false;      // true when an edge of the walkable area stopped the ray
};

class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(NavMesh&&) noexcept;
  NavMesh& operator=(NavMesh&&) noexcept;
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // True once a bake has filled it with at least one tile.
  bool IsValid() const;

  // The closest point of the walkable surface inside the box pos +- halfExtents, or nothing.
  std::optional<glm::vec3> FindNearestPoint(const glm::vec3& pos,
                                            const glm::vec3& halfExtents = glm::vec3(2.0f, 4.0f, 2.0f)) const;

  // The straight (string-pulled) path from the surface point nearest `from` to the surface point
  // nearest `to` (each looked up within `halfExtents`), corners included, both ends included.
  // When `to` cannot be reached the path ends at NearestReachablePoint. Empty when either
  // end has no surface near it.
  std::vector<glm::vec3> FindPath(const glm::vec3& from, const glm::vec3& to,
                                  const glm::vec3& halfExtents = glm::vec3(2.0f, 4.0f, 2.0f)) const;

  // Where a walk from the surface point nearest `from` towards the one nearest `to` ends: that
  // point when it can be reached, else the point nearest to it (straight-line) of the ground
  // that `from` can reach; a `to` with no surface within halfExtents takes the point of that
  // ground nearest to `to` itself. Nothing when `from` has no surface near it.
  std::optional<glm::vec3> NearestReachablePoint(const glm::vec3& from, const glm::vec3& to,
                                                 const glm::vec3& halfExtents = glm::vec3(2.0f, 4.0f, 2.0f)) const;

  // True when pos lies over (or under) a walkable polygon within `maxVerticalDistance` of it.
  bool IsOnMesh(const glm::vec3& pos, float maxVerticalDistance = 1.0f) const;

  // Walks a straight line over the surface from the point nearest `from` towards `to` (xz),
  // stopping at the first edge of the walkable area. Nothing when `from` is off the mesh.
  std::optional<NavRaycastHit> Raycast(const glm::vec3& from, const glm::vec3& to) const;

  // Statistics of the bake, for logs and tests.
  int TileCount() const;
  int PolygonCount() const;
  // Pieces of walkable ground not joined to each other (an island in a lake is one).
  int IslandCount() const;
  // The agent size the mesh was baked for (metres): crowds keep agents this far from obstacles.
  float BakedAgentRadius() const;
  float BakedAgentHeight() const;

 private:
  friend class NavMeshBaker;
  friend class NavMeshCache;
  friend class NavCrowd;
  explicit NavMesh(std::unique_ptr<nav_detail::NavMeshData> data);

  std::unique_ptr<nav_detail::NavMeshData> data_;  // null for an empty mesh
};

}  // namespace wr
