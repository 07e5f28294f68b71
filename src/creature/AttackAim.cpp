/*
 * Chooses a target from the physics world and keeps no state between calls. FindAttackTarget maps
 * overlapping colliders to their tagged owners, drops the dead and those outside the cone, and
 * ranks the rest by angle sector, then distance. YawTo supplies the signed angle for that test,
 * and DescribeTarget fills the same structure for a target already known.
 */
#include "creature/AttackAim.hpp"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "wildlife/EnemyAI.hpp"
#include "wildlife/Tarv_Health.hpp"

namespace wr {

namespace {

// The object a collider belongs to as a target: itself or the nearest ancestor tagged "Enemy".
GameObject* EnemyOf(Collider& c) {
  for (GameObject* o = &c.gameObject(); o; o = o->parent())
    if (o->CompareTag("Enemy")) return o;
  return nullptr;
}

// Tarv_Health is required, so a tagged object without it is never a target; EnemyAI is optional,
// and its Dead flag counts only when it is present.
bool Alive(const GameObject& o) {
  const auto* health = o.GetComponent<Tarv_Health>();
  if (!health || health->isdead) return false;
  const auto* animal = o.GetComponent<EnemyAI>();
  return !animal || !animal->Dead;
}

}  // namespace

float YawTo(const glm::vec3& forward, const glm::vec3& from, const glm::vec3& to) {
  const glm::vec3 d = to - from;
  // Within 0.1 mm horizontally there is no usable direction, so no turn is asked for.
  if (d.x * d.x + d.z * d.z < 1e-8f) return 0.0f;
  const float want = std::atan2(d.x, d.z);
  const float have = std::atan2(forward.x, forward.z);
  // Wrapped below to the shorter way round: heading 170 and wanted -170 differ by -340, which
  // becomes 20 to the right.
  float diff = glm::degrees(want - have);
  while (diff > 180.0f) diff -= 360.0f;
  while (diff < -180.0f) diff += 360.0f;
  return diff;
}

AimChoice DescribeTarget(GameObject& target) {
  AimChoice d;
  d.target = &target;
  d.centre = target.transform().position();
  for (const auto& component : target.components()) {
    const auto* c = dynamic_cast<const Collider*>(component.get());
    // Triggers are skipped because their bounds can be far larger than the body.
    if (!c || c->isTrigger()) continue;
    const Bounds b = c->worldBounds();
    d.centre = b.center();
    d.radius = std::max(b.extents().x, b.extents().z);
    break;
  }
  return d;
}

AimChoice FindAttackTarget(const GameObject& creature, float reach, float halfCone) {
  AimChoice best;
  if (reach <= 0) return best;
  const glm::vec3 from = creature.transform().position();
  const glm::vec3 forward = creature.transform().forward();
  float bestDistance = 0;
  for (Collider* c : Physics::OverlapSphere(from, reach, kAllLayers, QueryTriggers::Ignore)) {
    GameObject* o = EnemyOf(*c);
    if (!o || o == &creature || !o->activeInHierarchy() || !Alive(*o)) continue;
    // A target with several solid colliders is weighed once for each one found, and centre and
    // radius come from the collider that wins.
    const Bounds b = c->worldBounds();
    const glm::vec3 centre = b.center();
    const float angle = std::abs(YawTo(forward, from, centre));
    if (angle > halfCone) continue;
    const float distance = glm::length(glm::vec2(centre.x - from.x, centre.z - from.z));
    // Sectors of 10 degrees rank first, so a target just off the nose beats one a little nearer
    // at the cone's edge, while two about equally ahead go to the nearer.
    const bool better = !best.target || std::floor(angle / 10) < std::floor(best.angle / 10) ||
                        (std::floor(angle / 10) == std::floor(best.angle / 10) && distance < bestDistance);
    // For example, 12 and 18 degrees share sector 1, so distance decides between them, while 9
    // degrees is in sector 0 and beats both.
    if (!better) continue;
    best.target = o;
    best.centre = centre;
    best.radius = std::max(b.extents().x, b.extents().z);
    best.angle = angle;
    bestDistance = distance;
  }
  return best;
}

}  // namespace wr
