/*
 * Queues pushes and turns for the next physics step and ties the body's place in the physics world
 * to its component's life. Activation joins the current world, if there is one; deactivation,
 * destruction and the destructor leave through the stored world pointer. Position and rotation are
 * read from the object's transform on each call.
 */
#include "platform/physics/Rigidbody.hpp"

#include "platform/GameObject.hpp"
#include "platform/Reflection.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace wr {

Rigidbody::~Rigidbody() {
  // Freed without passing through the engine's destruction: leave without reports, since
  // nobody may be handed a half-destroyed component.
  if (world_) world_->Leave(*this, false);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (isKinematic) return;
  // Pushes of one mode add up: (1, 0, 0) twice queues (2, 0, 0).
  pending_[static_cast<int>(mode)] += force;
  anyPending_ = true;
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (isKinematic) return;
  pendingTorque_[static_cast<int>(mode)] += torque;
  anyPending_ = true;
}

glm::vec3 Rigidbody::position() const { return gameObject().transform().position(); }

glm::quat Rigidbody::rotation() const { return gameObject().transform().rotation(); }

void Rigidbody::HandleActivate() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Join(*this);
}

void Rigidbody::HandleDeactivate() {
  if (world_) world_->Leave(*this);
}

void Rigidbody::HandleDestroy() {
  if (world_) world_->Leave(*this);
}

void Rigidbody::Describe() {
  WR_CLASS(Rigidbody)
      .WR_FIELD(mass)
      .WR_FIELD(drag)
      .WR_FIELD(angularDrag)
      .WR_FIELD(useGravity)
      .WR_FIELD(isKinematic)
      .WR_FIELD(constraints)
      .WR_FIELD(velocity)
      .WR_FIELD(angularVelocity);
}

}  // namespace wr
