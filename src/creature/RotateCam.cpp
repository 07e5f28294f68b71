/*
 * Aims once at the centre, then each frame turns position and rotation by one shared step, which
 * preserves distance, height and facing.
 */
#include "creature/RotateCam.hpp"

#include <glm/gtc/quaternion.hpp>

#include "platform/Reflection.hpp"
#include "platform/Time.hpp"

namespace wr {

void RotateCam::Describe() {
  WR_CLASS(RotateCam)
      .WR_FIELD(target)
      .WR_FIELD(speedMod)
      .WR_FIELD(point);
}

void RotateCam::Start() {
  if (target) point = target->transform().position();
  transform().LookAt(point);
}

void RotateCam::Update() {
  // At speedMod 10, a 0.02 s frame turns 0.02 x 20 x 10 = 4 degrees.
  const glm::quat turn = glm::angleAxis(glm::radians(Time::deltaTime() * 20.0f * speedMod), glm::vec3(0, 1, 0));
  const glm::vec3 offset = transform().position() - point;
  transform().SetPositionAndRotation(point + turn * offset, turn * transform().rotation());
}

}  // namespace wr
