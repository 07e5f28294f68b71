/*
 * Builds a scene's navigation and places agents on its terrain. Create first constructs the world,
 * which ties the crowd to the mesh, and then runs the crowd's Init, whose failure a constructor
 * could not return.
 */
#include "platform/nav/NavWorld.hpp"

#include <cmath>

namespace wr {

NavWorld::NavWorld(NavMesh mesh, std::vector<HeightField> grounds, const NavWorldSettings& settings)
    : mesh_(std::move(mesh)), crowd_(mesh_), grounds_(std::move(grounds)), settings_(settings) {}

NavWorld::~NavWorld() = default;

std::unique_ptr<NavWorld> NavWorld::Create(NavMesh mesh, std::vector<HeightField> grounds,
                                           const NavWorldSettings& settings, NavStatus* why) {
  // Dropped up front so that StandingPoint samples only usable terrains.
  std::erase_if(grounds, [](const HeightField& g) { return !g.Usable(); });
  std::unique_ptr<NavWorld> world(new NavWorld(std::move(mesh), std::move(grounds), settings));
  NavStatus st = world->crowd_.Init(settings.maxAgents, settings.crowd);
  if (!st) {
    if (why) *why = std::move(st);
    return nullptr;
  }
  if (why) *why = NavStatus::Ok();
  return world;
}

glm::vec3 NavWorld::StandingPoint(const glm::vec3& onMesh) const {
  for (const HeightField& g : grounds_) {
    const float dx = onMesh.x - g.origin.x, dz = onMesh.z - g.origin.z;
    if (dx < 0.0f || dz < 0.0f || dx > g.size || dz > g.size) continue;
    const float h = g.SampleHeight(onMesh.x, onMesh.z);
    // With groundSnap 0.5, a mesh height of 10.2 over terrain at 10.0 gives 10.0; at 12.0 the next
    // terrain is tried.
    if (std::fabs(h - onMesh.y) <= settings_.groundSnap) return {onMesh.x, h, onMesh.z};
  }
  return onMesh;
}

}  // namespace wr
