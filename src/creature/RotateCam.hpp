#pragma once
// The end-of-level orbit: circles its object around a fixed point about the world's vertical
// axis, facing it. Disabled until a result sequence switches it on; its first start fixes the
// centre, so the target moving later does not move the orbit.

#include <glm/glm.hpp>

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class RotateCam : public Behaviour {
 public:
  Ref<GameObject> target;    // what the orbit centres on
  float speedMod = 10.0f;    // 20 x speedMod degrees per second of game time
  glm::vec3 point{0.0f};     // the orbit centre, taken from target once

  static void Describe();
  void Start() override;
  void Update() override;
};

}  // namespace wr
