#pragma once
// Base of every collision shape on an object. A collider is solid (it pushes and is pushed) or
// a trigger (it only reports what enters and leaves it). It belongs to the rigidbody of its own
// object or of the nearest ancestor that has one; without such a body it is static scenery.
// Colliders join the physics world while their object is active and they are enabled.

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/Component.hpp"
#include "platform/physics/PhysicsTypes.hpp"

namespace wr {

class PhysicsWorld;
class Rigidbody;
class Terrain;
struct HeightField;
struct ColliderProxy;

// The shape a collider asks the physics world to build, in the collider's local space before
// the object's scale. Sizes are metres.
struct ColliderShape {
  enum class Kind : std::uint8_t { None, Box, Sphere, Capsule, HeightField };
  Kind kind = Kind::None;                  // None: nothing to collide with (yet)
  glm::vec3 center{0.0f};                  // local centre offset
  glm::vec3 halfExtents{0.5f};             // Box: half the edge lengths
  float radius = 0.5f;                     // Sphere, Capsule
  float height = 2.0f;                     // Capsule: end to end, caps included
  int direction = 1;                       // Capsule axis: 0 x, 1 y, 2 z
  const HeightField* field = nullptr;      // HeightField: samples relative to the object's position
  std::uint64_t revision = 0;              // HeightField: changes whenever the samples change

  bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
 public:
  ~Collider() override;

  // Reports overlaps instead of pushing. The shape's values are written through setters so the
  // physics world hears of each change and never has to look at unchanged colliders.
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool value);
  glm::vec3 center() const { return center_; }  // shape centre in the object's local space, metres
  void SetCenter(const glm::vec3& value);

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);

  // The body this collider moves with: a Rigidbody on its object or the nearest ancestor that
  // has one; null for static scenery.
  Rigidbody* attachedRigidbody() const;
  // No rigidbody on the object or any ancestor: the collider never moves by physics. The navmesh
  // baker treats static solid colliders as obstacles.
  bool isStatic() const { return attachedRigidbody() == nullptr; }

  // The world-space box around the shape as the object is placed now (metres). Usable whether or
  // not the collider is in a physics world; an empty box at the object's position for a shape of
  // kind None.
  Bounds worldBounds() const;

  int layer() const;               // the object's layer, 0..31
  const std::string& tag() const;  // the object's tag

  // What the physics world builds for this collider (sizes made non-negative).
  virtual ColliderShape Shape() const = 0;

  // Shape() also reads other components (a terrain's samples): the world then asks it each step.
  virtual bool ShapeFollowsOthers() const { return false; }

  // True while the collider is in a physics world.
  bool inWorld() const { return proxy_ != nullptr; }

  static void Describe();

 protected:
  Collider() = default;
  // Logs once per collider that `what` was negative and its size is used instead.
  void WarnNegativeSize(const char* kindName, const std::string& what) const;
  // A value Shape() reads changed: the world rebuilds what it made from them before its next step.
  void MarkWritten();

 private:
  friend class PhysicsWorld;
  bool WantsActivation() const override { return enabled_; }
  void HandleActivate() override;
  void HandleDeactivate() override;
  void HandleDestroy() override;

  bool isTrigger_ = false;              // see isTrigger()
  glm::vec3 center_{0.0f};              // see center()
  bool enabled_ = true;                 // the collider's own flag
  PhysicsWorld* world_ = nullptr;       // the world we joined, while joined
  ColliderProxy* proxy_ = nullptr;      // our state inside that world, while joined
  mutable bool warnedNegative_ = false; // the negative-size line was written
};

}  // namespace wr
