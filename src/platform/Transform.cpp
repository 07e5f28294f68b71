/*
 * Keeps a pose as local values and derives the world pose lazily. A setter stores the local value
 * and bumps a shared write counter; the next world read goes through Refresh, and Check then walks
 * up the parents comparing stamps and calls Recompute only where something is out of date. World
 * setters first convert into the parent's space and then store local values. Even const reads
 * change the kept values without a lock, so all use belongs on one thread.
 */
#include "platform/Transform.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/GameObject.hpp"

namespace wr {

// The rightmost factor acts first: roll about Z, then pitch about X, then yaw about Y.
// EulerFromQuat relies on exactly this order.
glm::quat QuatFromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
  // Inverse of QuatFromEuler (y * x * z): pitch from the rotated forward's height.
  const glm::mat3 m = glm::mat3_cast(q);
  // m[2] is the rotated +Z column, whose height is -sin(pitch). Rounding can push it just past 1,
  // where asin would give NaN, hence the clamp.
  const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near straight up or down, yaw and roll turn about the same axis and only their combination
    // can be recovered. Roll is set to 0 and yaw takes it all: (90, 50, 20) comes back as (90, 30,
    // 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
  // Negative angles are shifted up a full turn, so -30 reads as 330.
  for (int i = 0; i < 3; ++i)
    if (d[i] < 0) d[i] += 360.0f;
  return d;
}

std::uint64_t Transform::writes_ = 1;  // above every fresh transform's `checkedAt_`

void Transform::SetLocalPosition(const glm::vec3& local) {
  if (local == localPosition_) return;
  localPosition_ = local;
  MarkChanged();
}

void Transform::SetLocalRotation(const glm::quat& local) {
  if (local == localRotation_) return;
  localRotation_ = local;
  MarkChanged();
}

void Transform::SetLocalScale(const glm::vec3& local) {
  if (local == localScale_) return;
  localScale_ = local;
  MarkChanged();
}

// The local values stay as they are, so the world pose moves with the new parent. Marking is
// essential: two parents can carry the same stamp number, and the comparison in Check alone would
// miss the switch.
void Transform::LinkParent(Transform* parent) {
  parent_ = parent;
  MarkChanged();
}

void Transform::Check() const {
  std::uint64_t above = 0;
  if (parent_) {
    // The parent must be current before its stamp is compared; this recurses up the chain as far
    // as needed.
    parent_->Refresh();
    above = parent_->stamp_;
  }
  if (dirty_ || above != parentStamp_) {
    Recompute();
    parentStamp_ = above;
    ++stamp_;
  }
  // Recorded even when nothing was recomputed, so further reads cost one comparison until the next
  // write.
  checkedAt_ = writes_;
}

// Reads the parent's kept world values directly, so Check must have refreshed the parent first.
void Transform::Recompute() const {
  // Rotation and scale columns, then the offset: the product translate * rotate * scale.
  const glm::mat3 r = glm::mat3_cast(localRotation_);
  glm::mat4 local(1.0f);
  for (int col = 0; col < 3; ++col) local[col] = glm::vec4(r[col] * localScale_[col], 0.0f);
  local[3] = glm::vec4(localPosition_, 1.0f);
  if (const Transform* p = parent_) {
    world_ = p->world_ * local;
    worldRotation_ = p->worldRotation_ * localRotation_;
    worldScale_ = p->worldScale_ * localScale_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  dirty_ = false;
}

glm::mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

void Transform::SetPosition(const glm::vec3& world) {
  if (const Transform* p = parent())
    SetLocalPosition(p->InverseTransformPoint(world));
  else
    SetLocalPosition(world);
}

void Transform::SetRotation(const glm::quat& world) {
  if (const Transform* p = parent())
    SetLocalRotation(glm::normalize(glm::inverse(p->rotation()) * world));
  else
    SetLocalRotation(glm::normalize(world));
}

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
  glm::vec3 local = position;
  glm::quat turn = glm::normalize(rotation);
  if (const Transform* p = parent_) {
    local = p->InverseTransformPoint(position);
    turn = glm::normalize(glm::inverse(p->rotation()) * rotation);
  }
  // Both values are worked out before either is stored, and an unchanged pose leaves the write
  // counter alone.
  if (local == localPosition_ && turn == localRotation_) return;
  localPosition_ = local;
  localRotation_ = turn;
  MarkChanged();
}

glm::vec3 Transform::eulerAngles() const { return EulerFromQuat(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
glm::vec3 Transform::localEulerAngles() const { return EulerFromQuat(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  Refresh();
  return glm::vec3(world_ * glm::vec4(local, 1.0f));
}

// Undoes each level's offset, rotation and scale from the root down, using local values only, so
// no world matrix has to be rebuilt after a write. With a parent at x = 10 scaled by 2 and a child
// at x = 1, world x = 14 becomes (14 - 10) / 2 = 2, then 2 - 1 = 1.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  constexpr int kDeepest = 32;  // deeper chains take the matrix path
  const Transform* chain[kDeepest];
  int depth = 0;
  for (const Transform* t = this; t; t = t->parent()) {
    // A flattened level has no inverse of its own; the matrix path decides what that gives.
    const glm::vec3& s = t->localScale_;
    // The depth test comes before the store below, so the array is never overrun: 32 levels fit, a
    // 33rd switches to the matrix.
    if (depth == kDeepest || s.x == 0.0f || s.y == 0.0f || s.z == 0.0f)
      return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
    chain[depth++] = t;
  }
  glm::vec3 p = world;
  while (depth > 0) {
    const Transform* t = chain[--depth];
    p = (glm::inverse(t->localRotation_) * (p - t->localPosition_)) / t->localScale_;
  }
  return p;
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }

void Transform::Rotate(const glm::vec3& eulerDegrees) {
  // Multiplying on the right turns about the object's own axes; on the left it would turn about
  // the parent's.
  SetLocalRotation(glm::normalize(localRotation_ * QuatFromEuler(eulerDegrees)));
}

// Position and facing turn by the same rotation, so the object keeps its side towards the point.
// The axis may have any length except zero.
void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
  const glm::vec3 dir = worldTarget - position();
  // With the target at the object's own position there is no direction to normalize, so the
  // rotation is kept.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

int Transform::childCount() const { return owner_.childCount(); }

Transform* Transform::GetChild(int index) const {
  GameObject* c = owner_.GetChild(index);
  return c ? &c->transform() : nullptr;
}

}  // namespace wr
