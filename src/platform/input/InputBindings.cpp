/*
 * Holds the fixed table that ties keys to movement axes, and the dead-zone arithmetic for sticks.
 */
#include "platform/input/InputBindings.hpp"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.hpp"

namespace wr {

std::span<const KeyAxisBinding> KeyboardAxisBindings() {
  static constexpr std::array<KeyAxisBinding, 2> kBindings = {{
      {Input::kHorizontal, {"D", "Right", "Gamepad DPadRight"}, {"A", "Left", "Gamepad DPadLeft"}},
      {Input::kVertical, {"W", "Up", "Gamepad DPadUp"}, {"S", "Down", "Gamepad DPadDown"}},
  }};
  return kBindings;
}

StickValue ApplyDeadZone(StickValue raw, float deadZone) {
  const float length = std::hypot(raw.x, raw.y);
  if (deadZone >= 1.0f || length <= deadZone || length <= 0.0f) return {};
  // With a zone of 0.2, (0.6, 0) gives 0.4 / 0.8 = 0.5. The cap holds corners such as (1, 1) to
  // length 1.
  const float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
  return {raw.x / length * scaled, raw.y / length * scaled};
}

}  // namespace wr
