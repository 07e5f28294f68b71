#pragma once
// One scene's navigation: the baked mesh, the crowd that walks it and the ground the agents
// stand on. Made on the main thread once the bake is done; lives until the scene goes.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/HeightField.hpp"
#include "platform/nav/NavCrowd.hpp"
#include "platform/nav/NavMesh.hpp"
#include "platform/nav/NavStatus.hpp"

namespace wr {

struct NavWorldSettings {
  int maxAgents = 256;        // the crowd's first capacity; it grows when more agents join
  NavCrowdSettings crowd;     // avoidance quality, search extents, arrival
  // The mesh lies on the ground within a voxel's height; where the terrain is this close
  // (metres, up or down) an agent stands on the terrain itself.
  float groundSnap = 0.5f;
};

class NavWorld {
 public:
  // Takes the baked mesh and the scene's terrains (world placed; none is fine). Null with the
  // reason in `why` when the crowd cannot be made (an empty mesh, bad settings).
  static std::unique_ptr<NavWorld> Create(NavMesh mesh, std::vector<HeightField> grounds,
                                          const NavWorldSettings& settings, NavStatus* why = nullptr);
  ~NavWorld();
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  const NavMesh& mesh() const { return mesh_; }
  NavCrowd& crowd() { return crowd_; }
  const NavCrowd& crowd() const { return crowd_; }
  const NavWorldSettings& settings() const { return settings_; }
  const std::vector<HeightField>& grounds() const { return grounds_; }

  // Where an agent whose mesh position is `onMesh` stands: on the terrain under it when that is
  // within groundSnap of the mesh, else on the mesh (a ledge no terrain knows).
  glm::vec3 StandingPoint(const glm::vec3& onMesh) const;

 private:
  NavWorld(NavMesh mesh, std::vector<HeightField> grounds, const NavWorldSettings& settings);

  NavMesh mesh_;                       // declared before crowd_: the crowd reads it
  NavCrowd crowd_;                     // every placed agent of the scene
  std::vector<HeightField> grounds_;   // the scene's terrains in world space
  NavWorldSettings settings_;          // as made
};

}  // namespace wr
