#pragma once
// Which enemy an attack of the player's creature would strike. A target is an object tagged
// "Enemy" whose health is not spent (a living animal that is not a pacified friend, or a hut);
// it counts when some part of its solid body lies within the attack's reach of the creature
// and the direction to its middle lies inside the cone ahead of the creature. Of several, the
// one most nearly ahead wins, then the nearer one. The claw and the fire breath turn the
// creature to their target during the wind-up; the target ring shows the same choice.

#include <glm/glm.hpp>

namespace wr {

class GameObject;

struct AimChoice {
  GameObject* target = nullptr;  // null: nothing to aim at
  glm::vec3 centre{0.0f};        // the middle of its body, world metres
  float radius = 0.0f;           // half its widest horizontal extent, metres
  float angle = 0.0f;            // degrees between the heading and the direction to it
};

// `reach`: metres from the creature's position to the farthest point its attack strikes.
// `halfCone`: degrees either side of the heading (yaw only; height is ignored).
AimChoice FindAttackTarget(const GameObject& creature, float reach, float halfCone);

// The same description of a known target, from its first solid collider (its position, with
// no radius, when it has none).
AimChoice DescribeTarget(GameObject& target);

// Degrees to turn right (positive) or left for `from` to face `to` on the ground plane.
float YawTo(const glm::vec3& forward, const glm::vec3& from, const glm::vec3& to);

}  // namespace wr
