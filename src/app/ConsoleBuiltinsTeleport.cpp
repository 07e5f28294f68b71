// The console's teleport: to world coordinates, or onto the ground in front of another object
// so that scripts keep working when a level file moves its animals.
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "app/ScenarioConsole.hpp"
#include "platform/GameObject.hpp"
#include "platform/Transform.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Terrain.hpp"

namespace wr {

namespace {

using Fault = ScenarioConsole::Fault;

// Without a distance the mover stops where a lion's claw reaches what it faces.
constexpr double kDefaultReach = 2.0;        // metres
constexpr double kFarthestPlacement = 1000;  // metres either way; anything beyond is off every map
// Ground under a point without a terrain: cast from well above it, through anything below.
constexpr float kProbeAbove = 50.0f;    // metres above the reference object
constexpr float kProbeLength = 400.0f;  // metres

const char* const kUsage = "usage: teleport PATH X Y Z | teleport PATH near OBJECT [DISTANCE]";

bool Within(const Transform* t, const Transform& root) {
  for (; t; t = t->parent())
    if (t == &root) return true;
  return false;
}

// The world height of the ground at x, z: the scene's terrain, as creatures walk on it, or
// else the highest solid surface that belongs to neither of the two objects; `fallback`
// when there is nothing below at all.
float GroundAt(float x, float z, float fallback, const Transform& mover, const Transform& target) {
  if (Ref<Terrain> t = Terrain::activeTerrain(); t && t->hasGround()) return t->WorldHeight(x, z);
  const glm::vec3 from{x, fallback + kProbeAbove, z};
  for (const RaycastHit& hit : Physics::RaycastAll(from, {0, -1, 0}, kProbeLength, kAllLayers, QueryTriggers::Ignore)) {
    const Transform& owner = hit.collider->gameObject().transform();
    if (!Within(&owner, mover) && !Within(&owner, target)) return hit.point.y;
  }
  return fallback;
}

// Puts `mover` on the ground `distance` metres along `target`'s heading (behind it when
// negative), turned to face it. At distance 0 it stands where the target stands and keeps its
// own heading. A target looking straight up or down counts as heading north (+z).
void PlaceNear(GameObject& mover, const GameObject& target, float distance) {
  const glm::vec3 at = target.transform().position();
  glm::vec3 heading = target.transform().forward();
  heading.y = 0;
  heading = glm::length(heading) > 1e-4f ? glm::normalize(heading) : glm::vec3(0, 0, 1);
  glm::vec3 spot = at + heading * distance;
  spot.y = GroundAt(spot.x, spot.z, at.y, mover.transform(), target.transform());
  mover.transform().SetPosition(spot);
  if (distance != 0) {
    const glm::vec3 look = distance > 0 ? -heading : heading;
    mover.transform().SetRotation(glm::angleAxis(std::atan2(look.x, look.z), glm::vec3(0, 1, 0)));
  }
}

Fault TeleportNear(const std::vector<Word>& a) {
  if (a.size() < 3 || a.size() > 4) return {kUsage};
  double distance = kDefaultReach;
  if (a.size() == 4 && (!ScenarioConsole::ParseNumber(a[3].text, distance) || std::abs(distance) > kFarthestPlacement))
    return {"teleport near: '" + a[3].text + "' is not a distance (metres, at most " +
            std::to_string(static_cast<int>(kFarthestPlacement)) + " either way)"};
  GameObject* mover;
  if (Fault f = ScenarioConsole::FindObject(a[0].text, mover)) return f;
  GameObject* target;
  if (Fault f = ScenarioConsole::FindObject(a[2].text, target)) return f;
  if (Within(&target->transform(), mover->transform()))
    return {"teleport near: '" + a[2].text + "' moves with '" + a[0].text + "', so it cannot be placed near it"};
  PlaceNear(*mover, *target, static_cast<float>(distance));
  return {};
}

}  // namespace

void ScenarioConsole::RegisterTeleport() {
  AddCommand("teleport", [](const std::vector<Word>& a) -> Fault {
    if (a.size() >= 2 && a[1].text == "near" && !a[1].quoted) return TeleportNear(a);
    double x, y, z;
    if (a.size() != 4 || !ParseNumber(a[1].text, x) || !ParseNumber(a[2].text, y) || !ParseNumber(a[3].text, z))
      return {kUsage};
    GameObject* o;
    if (Fault f = FindObject(a[0].text, o)) return f;
    o->transform().SetPosition({x, y, z});
    return {};
  });
}

}  // namespace wr
