#pragma once
// A body moved by the physics world. Its colliders are those on its object and on descendants
// that have no nearer body. The world reads the fields below before each step and writes the
// velocities (and the object's transform) back after it, so game code may set them freely.

#include <glm/glm.hpp>

#include "platform/Component.hpp"
#include "platform/physics/PhysicsTypes.hpp"

namespace wr {

class PhysicsWorld;
struct BodyProxy;

// Aligned so that what every step reads (the settings above the velocities) shares a cache line.
class alignas(64) Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  float mass = 1.0f;          // kilograms; values below 1e-7 are read as 1e-7
  float drag = 0.0f;          // per second: each step velocity *= max(0, 1 - drag * step)
  float angularDrag = 0.05f;  // the same for the angular velocity
  bool useGravity = true;     // the world's gravity acts on the body
  bool isKinematic = false;   // moved only by its transform; pushes dynamic bodies, forces ignored
  int constraints = RigidbodyConstraints::None;  // RigidbodyConstraints bits

 private:
  // Read by every step with the fields above, so it sits beside them in the same cache line.
  bool anyPending_ = false;  // a push or turn was queued since the last step took them

 public:
  glm::vec3 velocity{0.0f};         // world metres per second
  glm::vec3 angularVelocity{0.0f};  // world radians per second

  // Queues a push that the next physics step applies (see ForceMode). Ignored while kinematic.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  // The same as a turn: torque in N m for Force, and so on; the inertia is the body's own.
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  // World position and rotation (the object's transform).
  glm::vec3 position() const;
  glm::quat rotation() const;

  // The pushes queued since the last step, per mode (tests and tools).
  const glm::vec3& pendingForce(ForceMode mode) const { return pending_[static_cast<int>(mode)]; }

  bool inWorld() const { return proxy_ != nullptr; }

  static void Describe();

 private:
  friend class PhysicsWorld;
  void HandleActivate() override;
  void HandleDeactivate() override;
  void HandleDestroy() override;

  PhysicsWorld* world_ = nullptr; // the world we joined, while joined
  BodyProxy* proxy_ = nullptr;    // our state inside it, while joined
  glm::vec3 pending_[4]{};        // queued pushes, indexed by ForceMode
  glm::vec3 pendingTorque_[4]{};  // queued turns, indexed by ForceMode
};

}  // namespace wr
