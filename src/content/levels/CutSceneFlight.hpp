#pragma once
// The camera of a level's opening cut scene: each time the cut-scene cameras are switched on it
// flies from the first of its points to the last, looking at the level's objectives in turn,
// so the player sees what the level asks while its objective types itself out. It runs on the
// scaled game clock, so pausing holds the shot, as it holds the cut scene.

#include <vector>

#include <glm/glm.hpp>

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class CutSceneFlight : public Behaviour {
 public:
  std::vector<glm::vec3> points;   // world positions the camera passes, in order (metres)
  std::vector<glm::vec3> lookAts;  // what it looks at by each point (same count as points)
  float duration = 8.0f;           // seconds from the first point to the last
  float elapsed = 0;               // seconds into the flight
  Ref<GameObject> hideWhileFlying; // optional: what belongs to the play camera (the objective markers)

  // Where the flight is after `t` seconds: a position and the point looked at.
  void Pose(float t, glm::vec3& position, glm::vec3& lookAt) const;

  static void Describe();
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Apply();
};

}  // namespace wr
