#pragma once
// Position, rotation and scale of a scene object, local to its parent. World values are kept
// once computed and recomputed only after this transform, an ancestor or the parent link
// changed: a change marks the transform and every clean descendant stale, so an unchanged
// transform answers a world query at once.

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wr {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  // Local values, relative to the parent (metres, unit quaternion, factors). Setting a value
  // equal to the current one changes nothing.
  glm::vec3 localPosition() const { return localPosition_; }
  glm::quat localRotation() const { return localRotation_; }
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& local);
  void SetLocalRotation(const glm::quat& local);
  void SetLocalScale(const glm::vec3& local);

  // A number that differs from any earlier reading whenever the world pose (position,
  // rotation or scale) may have changed since: a consumer keeps the last one it saw and skips
  // its work while they match.
  std::uint64_t worldStamp() const {
    Refresh();
    return stamp_;
  }
  // Asks the memory system for the stamp ahead of a loop that will read it (no effect otherwise).
  void PrefetchStamp() const { __builtin_prefetch(&stamp_); }

  // World values; setting them keeps the parent as it is.
  glm::vec3 position() const {
    Refresh();
    return glm::vec3(world_[3]);
  }
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const {
    Refresh();
    return worldRotation_;
  }
  void SetRotation(const glm::quat& world);
  void SetPositionAndRotation(const glm::vec3& world, const glm::quat& rot);
  glm::vec3 eulerAngles() const;  // degrees, as yaw-pitch-roll in x, y, z order
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const {
    Refresh();
    return worldScale_;
  }

  glm::vec3 forward() const;  // +Z of this object in world space
  glm::vec3 right() const;    // +X
  glm::vec3 up() const;       // +Y

  glm::mat4 localToWorld() const {
    Refresh();
    return world_;
  }
  glm::mat4 worldToLocal() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const;

  void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(const glm::vec3& eulerDegrees);  // about local axes
  void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

  int childCount() const;
  Transform* GetChild(int index) const;

 private:
  friend class GameObject;
  // The parent link or a local value changed: this transform and its descendants go stale.
  void Invalidate();
  // Recomputes the world values from the parent's, when stale.
  void Refresh() const {
    if (dirty_) Recompute();
  }
  void Recompute() const;

  GameObject& owner_;                                // the object this transform places
  glm::vec3 localPosition_{0.0f};                    // metres, in the parent's space
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};  // unit quaternion, relative to the parent
  glm::vec3 localScale_{1.0f};                       // factors along the local axes
  // World values as last computed; valid while `dirty_` is false. A stale transform has only
  // stale descendants, so marking stops at the first one already stale.
  mutable glm::mat4 world_{1.0f};                    // local to world
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};  // product of the chain's rotations
  mutable glm::vec3 worldScale_{1.0f};               // product of the chain's scales (lossy)
  mutable bool dirty_ = true;                        // world values need recomputing
  std::uint64_t stamp_ = 0;                          // bumped each time the transform goes stale
};

// Euler helpers in degrees, applied in Z, X, Y order (roll, pitch, yaw) like most engines.
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);

}  // namespace wr
