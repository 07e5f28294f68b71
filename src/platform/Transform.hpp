#pragma once
// Position, rotation and scale of a scene object, local to its parent. World values are kept
// once computed and recomputed only after this transform, an ancestor or the parent link
// changed. A write marks only the written transform, whatever hangs below it (an animal's
// model is a tree of many parts that mostly nobody reads in a step); a read checks the chain
// above it instead, and remembers the check until the next write anywhere, so a loop of
// reads with no write between walks each chain once.

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wr {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const { return parent_; }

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
  // Asks the memory system for what a stamp read touches (the stamp and the chain link beside
  // it), ahead of a loop that will read it; no effect otherwise.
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
  // Both at once: one change to the kept pose instead of two.
  void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);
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
  // The owner moved in the tree: `parent` is its new parent's transform, or null at the root.
  void LinkParent(Transform* parent);
  // A local value or the parent link changed: the kept world values no longer hold.
  void MarkChanged() {
    dirty_ = true;
    ++writes_;
  }
  // Brings the world values up to date: a root's hang on its own values alone, a child's on
  // the chain, looked at when anything was written since its last check.
  void Refresh() const {
    if (parent_ ? checkedAt_ != writes_ : dirty_) Check();
  }
  // Refreshes the chain above, then recomputes when this transform or its parent changed.
  void Check() const;
  void Recompute() const;

  // Local writes and parent links changed in the whole program so far (the scene runs on one
  // thread). A transform checked since the last one holds good without looking up the chain.
  static std::uint64_t writes_;

  // Read by every world query, so they sit together at the front.
  GameObject& owner_;                      // the object this transform places
  Transform* parent_ = nullptr;            // the parent object's transform; null at the root
  mutable std::uint64_t checkedAt_ = 0;    // `writes_` when a child's world values were last known good
  mutable std::uint64_t stamp_ = 0;        // the world stamp: bumped by each recompute
  mutable std::uint64_t parentStamp_ = 0;  // the parent's stamp the world values were made from
  mutable bool dirty_ = true;              // a local value or the parent link changed since

  glm::vec3 localPosition_{0.0f};                    // metres, in the parent's space
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};  // unit quaternion, relative to the parent
  glm::vec3 localScale_{1.0f};                       // factors along the local axes
  // World values as last computed; they hold while `checkedAt_` is current or the chain check
  // finds nothing changed.
  mutable glm::mat4 world_{1.0f};                    // local to world
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};  // product of the chain's rotations
  mutable glm::vec3 worldScale_{1.0f};               // product of the chain's scales (lossy)
};

// Euler helpers in degrees, applied in Z, X, Y order (roll, pitch, yaw) like most engines.
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);

}  // namespace wr
