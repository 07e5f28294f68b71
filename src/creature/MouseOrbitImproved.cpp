/*
 * Orbits a camera around the object tagged "Player". Start takes the opening angles from the
 * current rotation and finds the target once; Update then turns mouse movement into yaw and pitch,
 * the wheel into distance, and eases the position toward the resulting point. Without a target,
 * Update does nothing.
 */
#include "creature/MouseOrbitImproved.hpp"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/Engine.hpp"
#include "platform/Reflection.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/PhysicsTypes.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace wr {

namespace {

// Depth-first search that skips inactive objects together with everything below them.
GameObject* FirstTagged(GameObject& o, std::string_view tag) {
  if (!o.activeInHierarchy()) return nullptr;
  if (o.CompareTag(tag)) return &o;
  for (const auto& child : o.children())
    if (GameObject* found = FirstTagged(*child, tag)) return found;
  return nullptr;
}

GameObject* FindWithTag(std::string_view tag) {
  if (!Engine::Exists()) return nullptr;
  for (Scene* scene : Engine::Get().scenes().loadedScenes())
    for (const auto& root : scene->roots())
      if (GameObject* found = FirstTagged(*root, tag)) return found;
  return nullptr;
}

}  // namespace

void MouseOrbitImproved::Describe() {
  WR_CLASS(MouseOrbitImproved)
      .WR_FIELD(FO)
      .WR_FIELD(xSpeed)
      .WR_FIELD(ySpeed)
      .WR_FIELD(yMinLimit)
      .WR_FIELD(yMaxLimit)
      .WR_FIELD(CamSpeed)
      .WR_FIELD(x)
      .WR_FIELD(y);
}

// Wraps by one turn at most before clamping: 370 becomes 10, while 350 stays 350 and is then
// limited.
float MouseOrbitImproved::ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return std::clamp(angle, min, max);
}

void MouseOrbitImproved::Start() {
  const glm::vec3 angles = transform().eulerAngles();
  x = angles.y;
  y = angles.x;
  _rigidBody = gameObject().GetComponent<Rigidbody>();
  // Keeps physics from turning the body against the rotation Update sets.
  if (_rigidBody) _rigidBody->constraints |= RigidbodyConstraints::FreezeRotation;
  FO = FindWithTag("Player");
}

void MouseOrbitImproved::Update() {
  if (!FO) return;
  // Yaw scales with distance, so the view swings faster when zoomed out; pitch does not.
  x += Input::GetAxis(Input::kMouseX) * xSpeed * _stats.distance * 0.02f;
  y -= Input::GetAxis(Input::kMouseY) * ySpeed * 0.02f;
  y = ClampAngle(y, yMinLimit, yMaxLimit);
  const glm::quat rotation = QuatFromEuler({y, x, 0});
  _stats.distance = std::clamp(_stats.distance - Input::GetAxis(Input::kMouseScrollWheel) * 5.0f,
                               _stats.distanceMin, _stats.distanceMax);
  const glm::vec3 goal = FO->transform().position() + rotation * glm::vec3(0, _stats.height, -_stats.distance);
  // The fraction of the remaining way covered this frame: CamSpeed 5 at 0.02 s gives 0.1. The cap
  // at 1 prevents overshooting on long frames.
  const float share = std::clamp(CamSpeed * Time::deltaTime(), 0.0f, 1.0f);
  transform().SetPositionAndRotation(glm::mix(transform().position(), goal, share), rotation);
}

}  // namespace wr
