#pragma once
// Plain values shared by the physics service and its callers: boxes, force modes, freezing
// flags, contact reports and query results. No physics library appears here.

#include <cstdint>

#include <glm/glm.hpp>

namespace wr {

class Collider;
class GameObject;
class Rigidbody;

// An axis-aligned box in world space, metres.
struct Bounds {
  glm::vec3 min{0.0f};  // smallest corner
  glm::vec3 max{0.0f};  // largest corner

  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return max - min; }
  glm::vec3 extents() const { return (max - min) * 0.5f; }
  bool Contains(const glm::vec3& p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
  }
  bool Intersects(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
  void Encapsulate(const glm::vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
};

// How Rigidbody::AddForce reads its vector (with step = the fixed step, 0.02 s):
enum class ForceMode : std::uint8_t {
  Force,           // newtons, acting for one step: velocity += F * step / mass
  Acceleration,    // m/s^2 for one step, mass ignored: velocity += F * step
  Impulse,         // newton-seconds, at once: velocity += F / mass
  VelocityChange,  // m/s, at once, mass ignored: velocity += F
};

// Rigidbody::constraints bits: axes the solver may not move or turn the body along.
namespace RigidbodyConstraints {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 1 << 1;
inline constexpr int FreezePositionY = 1 << 2;
inline constexpr int FreezePositionZ = 1 << 3;
inline constexpr int FreezeRotationX = 1 << 4;
inline constexpr int FreezeRotationY = 1 << 5;
inline constexpr int FreezeRotationZ = 1 << 6;
inline constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
inline constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

// Whether a query sees trigger volumes.
enum class QueryTriggers : std::uint8_t { Collide, Ignore };

inline constexpr int kAllLayers = ~0;  // a layer mask that lets every layer through

// A contact report, as seen by one side of the touch. Valid only during the callback.
struct Collision {
  Collider* collider = nullptr;    // the other side's collider
  Rigidbody* rigidbody = nullptr;  // the other side's body, or null for a static collider
  GameObject* gameObject = nullptr;  // the other collider's object
  glm::vec3 point{0.0f};           // world contact point (deepest point of the touch), metres
  glm::vec3 normal{0.0f};          // unit world normal, pointing from the other side toward us
  glm::vec3 relativeVelocity{0.0f};  // other's velocity minus ours before the step, m/s
};

// What a ray test hit.
struct RaycastHit {
  Collider* collider = nullptr;    // the collider hit
  Rigidbody* rigidbody = nullptr;  // its body, or null when static
  glm::vec3 point{0.0f};           // world hit point, metres
  glm::vec3 normal{0.0f};          // unit surface normal at the hit
  float distance = 0.0f;           // metres from the ray's origin
};

}  // namespace wr
