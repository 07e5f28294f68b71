#pragma once
// Position, rotation and scale of a scene object, local to its parent.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wr {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  // Local values, relative to the parent (metres, unit quaternion, factors).
  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  // World values; setting them keeps the parent as it is.
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  void SetPositionAndRotation(const glm::vec3& world, const glm::quat& rot);
  glm::vec3 eulerAngles() const;  // degrees, as yaw-pitch-roll in x, y, z order
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const;

  glm::vec3 forward() const;  // +Z of this object in world space
  glm::vec3 right() const;    // +X
  glm::vec3 up() const;       // +Y

  glm::mat4 localToWorld() const;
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
  GameObject& owner_;  // the object this transform places
};

// Euler helpers in degrees, applied in Z, X, Y order (roll, pitch, yaw) like most engines.
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);

}  // namespace wr
