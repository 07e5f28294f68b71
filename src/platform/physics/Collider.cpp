/*
 * Places collision shapes in the world and tells the physics world when they change. Activation
 * joins a collider to the current world, and deactivation, destruction or freeing takes it out;
 * writes in between go through MarkWritten. The bounds and pose functions work from a
 * ColliderShape and the object's transform, so bounds need no world. A height field is the
 * exception in its world placement: it follows the object's position but ignores its rotation and
 * scale.
 */
#include "platform/physics/Collider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/HeightField.hpp"
#include "platform/Log.hpp"
#include "platform/Reflection.hpp"
#include "platform/physics/PhysicsInternal.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace wr {

namespace {

float MaxAbs(const glm::vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

Bounds AroundPoint(const glm::vec3& p, const glm::vec3& extents) { return {p - extents, p + extents}; }

// Extents of an oriented box: each world axis takes |R| times the half extents.
glm::vec3 RotatedExtents(const glm::quat& rot, const glm::vec3& half) {
  // glm indexes by column first, so m[col][row] is how far local axis col reaches along world axis
  // row. A half extent of 1 on each axis, turned 45 degrees about y, reaches 0.707 + 0.707 = 1.414
  // along x and z.
  const glm::mat3 m = glm::mat3_cast(rot);
  glm::vec3 out{0.0f};
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) out[row] += std::abs(m[col][row]) * half[col];
  return out;
}

}  // namespace

void ShapePose(const Collider& c, const ColliderShape& s, glm::vec3& pos, glm::quat& rot) {
  const Transform& t = c.gameObject().transform();
  if (s.kind == ColliderShape::Kind::HeightField && s.field && s.field->Usable()) {
    const auto [lo, hi] = std::minmax_element(s.field->heights.begin(), s.field->heights.end());
    const float half = s.field->size * 0.5f;
    // The object stands at the field's low x and z corner, while the pose is that of its centre,
    // vertically midway between the lowest and highest samples. Size 100 with heights 2 to 10
    // shifts it by (50, 6, 50).
    pos = t.position() + glm::vec3(half, (*lo + *hi) * 0.5f, half);
    rot = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return;
  }
  pos = t.TransformPoint(s.center);
  rot = t.rotation();
}

void LocalPoseInBody(const ColliderProxy& solid, const Transform& body, const glm::vec3& solidScale, glm::vec3& pos,
                     glm::quat& rot) {
  const Transform& own = solid.collider->gameObject().transform();
  if (&own == &body && solid.shape.kind != ColliderShape::Kind::HeightField) {
    // On the body's own object: exact, so an unmoved child never looks moved.
    pos = solid.shape.center * solidScale;
    rot = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return;
  }
  glm::vec3 worldPos;
  glm::quat worldRot;
  ShapePose(*solid.collider, solid.shape, worldPos, worldRot);
  const glm::quat toLocal = glm::inverse(body.rotation());
  // Subtract first, then undo the body's rotation: the result is in the body's axes but still in
  // world lengths, as its scale is not divided out.
  pos = toLocal * (worldPos - body.position());
  rot = toLocal * worldRot;
}

Collider::~Collider() {
  // Freed without passing through the engine's destruction: leave without reports, since
  // nobody may be handed a half-destroyed component.
  if (world_) world_->Leave(*this, false);
}

void Collider::SetEnabled(bool value) {
  ChangeEnabled(enabled_, value);
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

void Collider::SetTrigger(bool value) {
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  MarkWritten();
}

void Collider::SetCenter(const glm::vec3& value) {
  // Writing an equal value returns here, so it causes no rebuild.
  if (center_ == value) return;
  center_ = value;
  MarkWritten();
}

void Collider::MarkWritten() {
  if (world_ && proxy_) world_->NoteWritten(*proxy_);
}

int Collider::layer() const { return gameObject().layer; }

const std::string& Collider::tag() const { return gameObject().tag; }

Bounds Collider::worldBounds() const {
  const ColliderShape s = Shape();
  const Transform& t = gameObject().transform();
  const glm::vec3 scale = glm::abs(t.lossyScale());
  switch (s.kind) {
    case ColliderShape::Kind::None:
      return AroundPoint(t.position(), glm::vec3(0.0f));
    case ColliderShape::Kind::Box:
      return AroundPoint(t.TransformPoint(s.center), RotatedExtents(t.rotation(), s.halfExtents * scale));
    case ColliderShape::Kind::Sphere:
      return AroundPoint(t.TransformPoint(s.center), glm::vec3(s.radius * MaxAbs(scale)));
    case ColliderShape::Kind::Capsule: {
      const int axis = std::clamp(s.direction, 0, 2);
      // The thickness follows the larger scale across the axis. With direction 1, radius 0.5,
      // height 2 and scale (2, 3, 1), r is 1 and halfSegment is 3 - 1 = 2.
      const float r = s.radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      // Height includes the caps; when it is shorter than they are, the segment shrinks to zero
      // and a sphere remains.
      const float halfSegment = std::max(0.0f, s.height * scale[axis] * 0.5f - r);
      glm::vec3 local{0.0f};
      local[axis] = 1.0f;
      const glm::vec3 dir = t.rotation() * local;
      return AroundPoint(t.TransformPoint(s.center), glm::abs(dir) * halfSegment + glm::vec3(r));
    }
    case ColliderShape::Kind::HeightField: {
      const glm::vec3 p = t.position();
      if (!s.field || !s.field->Usable()) return AroundPoint(p, glm::vec3(0.0f));
      const auto [lo, hi] = std::minmax_element(s.field->heights.begin(), s.field->heights.end());
      // Measured from the corner, not the centre: at y 5, heights 2 to 10 span 7 to 15.
      return {p + glm::vec3(0.0f, *lo, 0.0f), p + glm::vec3(s.field->size, *hi, s.field->size)};
    }
  }
  return AroundPoint(t.position(), glm::vec3(0.0f));
}

void Collider::WarnNegativeSize(const char* kindName, const std::string& what) const {
  // One flag serves every property, and it is mutable because the const Shape() sets it; without
  // it, each worldBounds() call would log again.
  if (warnedNegative_) return;
  warnedNegative_ = true;
  Log::Write(std::string(kindName) + " on '" + gameObject().Path() + "' has a negative " + what +
             "; its size is used instead");
}

void Collider::HandleActivate() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Join(*this);
}

void Collider::HandleDeactivate() {
  if (world_) world_->Leave(*this);
}

void Collider::HandleDestroy() {
  // Does nothing if the collider has already left, since world_ is set only while joined.
  if (world_) world_->Leave(*this);
}

void Collider::Describe() {
  WR_CLASS(Collider)
      .Property("isTrigger", &Collider::isTrigger, &Collider::SetTrigger)
      .Property("center", &Collider::center, &Collider::SetCenter);
}

}  // namespace wr
