#pragma once
// How devices map onto the game's axes and keys. Key names are the keyboard's own key names
// ("W", "Left", "Space", "Escape", "Left Shift"), "Mouse Left" / "Mouse Right" / "Mouse Middle"
// for the mouse buttons and "Gamepad A", "Gamepad Start", "Gamepad DPadUp", ... for a gamepad.

#include <array>
#include <span>
#include <string_view>

namespace wr {

// Names of the keys game code asks for. Letters and digits are themselves ("W", "C", "1").
namespace keys {
inline constexpr std::string_view kEscape = "Escape";
inline constexpr std::string_view kSpace = "Space";
inline constexpr std::string_view kReturn = "Return";
inline constexpr std::string_view kLeftShift = "Left Shift";
inline constexpr std::string_view kLeftControl = "Left Ctrl";
inline constexpr std::string_view kMouseLeft = "Mouse Left";
inline constexpr std::string_view kMouseRight = "Mouse Right";
inline constexpr std::string_view kMouseMiddle = "Mouse Middle";
}  // namespace keys

// Keys that push an axis to +1 or -1 while held (both held: 0).
struct KeyAxisBinding {
  std::string_view axis;                    // "Horizontal" or "Vertical"
  std::array<std::string_view, 3> positive; // any held pushes +1
  std::array<std::string_view, 3> negative; // any held pushes -1
};

std::span<const KeyAxisBinding> KeyboardAxisBindings();

struct InputTuning {
  static constexpr float kMousePixelsToAxis = 0.1f;  // "Mouse X/Y" per pixel moved
  static constexpr float kWheelStepToAxis = 0.1f;    // "Mouse ScrollWheel" per wheel notch
  static constexpr float kStickDeadZone = 0.2f;      // fraction of full deflection ignored
  static constexpr float kRightStickLook = 1.0f;     // "Mouse X/Y" level at full right stick
  static constexpr float kTriggerPressed = 0.5f;     // trigger travel that counts as a press
};

// A stick's two axes, each in [-1, 1], with a radial dead zone: inside it the stick reads
// (0, 0); outside, the length is rescaled so the response starts at 0 at the zone's edge and
// reaches 1 at full deflection, keeping the direction.
struct StickValue {
  float x = 0;
  float y = 0;
};
StickValue ApplyDeadZone(StickValue raw, float deadZone);

}  // namespace wr
