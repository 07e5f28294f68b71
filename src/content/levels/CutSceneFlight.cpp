/*
 * Moves a camera along a list of points on the scaled clock. Enabling it restarts the flight and
 * hides the play camera's objects, each LateUpdate advances and applies the pose, and disabling it
 * shows those objects again. Points and look targets are paired by index.
 */
#include "content/levels/CutSceneFlight.hpp"

#include <algorithm>

#include "platform/GameObject.hpp"
#include "platform/Reflection.hpp"
#include "platform/Time.hpp"

namespace wr {

void CutSceneFlight::Describe() {
  WR_CLASS(CutSceneFlight)
      .WR_FIELD(duration)
      .WR_FIELD(elapsed);
}

void CutSceneFlight::Pose(float t, glm::vec3& position, glm::vec3& lookAt) const {
  if (points.empty()) return;
  const std::size_t legs = points.size() - 1;
  if (legs == 0 || duration <= 0) {
    position = points.front();
    lookAt = lookAts.front();
    return;
  }
  const float along = std::clamp(t / duration, 0.0f, 1.0f) * static_cast<float>(legs);
  // The end would index one leg too many, so it is clamped: with three points, t = duration gives
  // along = 2, leg 1 and u = 1, the last point.
  const std::size_t leg = std::min(static_cast<std::size_t>(along), legs - 1);
  const float u = along - static_cast<float>(leg);
  const float eased = u * u * (3 - 2 * u);  // each leg starts and ends gently
  position = glm::mix(points[leg], points[leg + 1], eased);
  lookAt = glm::mix(lookAts[leg], lookAts[leg + 1], eased);
}

void CutSceneFlight::OnEnable() {
  elapsed = 0;
  Apply();
  if (hideWhileFlying) hideWhileFlying->SetActive(false);
}

void CutSceneFlight::OnDisable() {
  if (hideWhileFlying) hideWhileFlying->SetActive(true);
}

void CutSceneFlight::LateUpdate() {
  elapsed += Time::deltaTime();
  Apply();
}

void CutSceneFlight::Apply() {
  // Pose reads both lists with one index, so lists of unequal length leave the camera where it is.
  if (points.empty() || lookAts.size() != points.size()) return;
  glm::vec3 position, lookAt;
  Pose(elapsed, position, lookAt);
  transform().SetPosition(position);
  // Two nearly equal points give no direction to look in; the last rotation is kept.
  if (glm::length(lookAt - position) > 0.01f) transform().LookAt(lookAt);
}

}  // namespace wr
