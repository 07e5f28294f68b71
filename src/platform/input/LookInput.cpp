#include "platform/input/LookInput.hpp"

#include "platform/Time.hpp"
#include "platform/input/Input.hpp"

namespace wr {

void LookInput::Gather() {
  if (gatheredFrame_ == Time::frameCount()) return;
  gatheredFrame_ = Time::frameCount();
  // Inside a fixed step the clock reads the step; the frame's own length is what a held
  // level was held for.
  const float frameSeconds = Time::unscaledDeltaTime() * Time::timeScale();
  if (frameSeconds <= 0.0f) return;
  const glm::vec2 motion{Input::GetAxisMotion(Input::kMouseX), Input::GetAxisMotion(Input::kMouseY)};
  const glm::vec2 level{Input::GetAxisLevel(Input::kMouseX), Input::GetAxisLevel(Input::kMouseY)};
  pending_ += motion + level * (kLevelPerSecond * frameSeconds);
}

glm::vec2 LookInput::Take() {
  const glm::vec2 taken = pending_;
  pending_ = glm::vec2(0.0f);
  return taken;
}

}  // namespace wr
