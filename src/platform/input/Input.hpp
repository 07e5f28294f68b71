#pragma once
// The input state of the current frame: five named axes and any number of named keys.
//
// Feeders write it, game code reads it:
//   - the on-screen joystick and look area (UI pointer dispatch, inside the frame):
//     SetAxis / AddAxisDelta / SetKey with InputSource::Touch;
//   - the window's SDL events (keyboard, mouse, gamepad; see SdlInputFeeder) and the scenario
//     console, which arrive between frames: QueueAxis / QueueAxisDelta / QueueKey.
// InputSystem::BeginFrame rolls the key states over and then applies what was queued, so a
// key pressed between frames reads "down" in exactly one frame and "held" from the next on.
//
// Each source keeps its own value of every axis; a reading takes the source whose value lies
// farthest from zero, so a resting joystick never masks the keyboard and vice versa. A key is
// held while any source holds it. Main thread only.
//
// The look axes ("Mouse X", "Mouse Y") follow the desktop's habits. The mouse's own motion
// counts only while the right button (or the middle one, the free camera's) is held or the
// pointer is locked; a bare mouse moving
// over the screen (to a button, say) turns nothing. A drag over the look area (a finger, or
// the left button pressed on empty screen) reaches them through the UI as Touch motion; a drag
// that began on a control (the joystick, a button) stays with that control. The right stick
// and the console write held levels: a rate, not a distance (see LookInput).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace wr {

// Who wrote a value. Releasing one source (a gamepad unplugged) leaves the others standing.
enum class InputSource : std::uint8_t { Keyboard, Mouse, Gamepad, Touch, Console };
inline constexpr int kInputSourceCount = 5;

class Input {
 public:
  // The axes the game reads. "Horizontal" and "Vertical" read in [-1, 1]; the mouse axes are
  // unbounded (a frame's motion, or a held look rate).
  static constexpr std::string_view kHorizontal = "Horizontal";
  static constexpr std::string_view kVertical = "Vertical";
  static constexpr std::string_view kMouseX = "Mouse X";
  static constexpr std::string_view kMouseY = "Mouse Y";
  static constexpr std::string_view kMouseScrollWheel = "Mouse ScrollWheel";
  static constexpr std::array<std::string_view, 5> kAxisNames = {kHorizontal, kVertical, kMouseX, kMouseY,
                                                                 kMouseScrollWheel};
  static bool IsAxis(std::string_view name);

  // ---- reading (game code) ----

  // The axis value this frame; 0 for a name that is not an axis (logged once per name).
  static float GetAxis(std::string_view name);
  // Held this frame (pressed in this frame or earlier and not yet released).
  static bool GetKey(std::string_view key);
  // The summed motion of every source this frame, and the held level farthest from zero, of
  // one axis (GetAxis adds the two for the source that reads strongest).
  static float GetAxisMotion(std::string_view name);
  static float GetAxisLevel(std::string_view name);
  // Went down in this frame.
  static bool GetKeyDown(std::string_view key);
  // Came up in this frame.
  static bool GetKeyUp(std::string_view key);

  // ---- writing during the frame (UI pointer dispatch); effective at once ----

  // A level that stays until the source writes again (a joystick deflection; 0 when let go).
  static void SetAxis(InputSource source, std::string_view name, float value);
  // Motion that counts for this frame only and is summed with other motion of the frame
  // (a look-area drag, mouse movement).
  static void AddAxisDelta(InputSource source, std::string_view name, float delta);
  static void SetKey(InputSource source, std::string_view key, bool down);

  // ---- writing between frames (SDL events, the console); applied at the next BeginFrame ----

  static void QueueAxis(InputSource source, std::string_view name, float value);
  static void QueueAxisDelta(InputSource source, std::string_view name, float delta);
  static void QueueKey(InputSource source, std::string_view key, bool down);

  // The pointer lock: while set, the window hides the cursor and keeps it in place, and the
  // mouse's motion is look motion with no button held. Game code toggles it; the window
  // follows. Reset clears it.
  static void SetPointerLocked(bool locked);
  static bool pointerLocked();

  // Lets go of every key and axis level a source holds (a gamepad unplugged, focus lost).
  static void ReleaseSource(InputSource source);
  // Lets go of the movement: the keys bound to "Horizontal" and "Vertical" and every source's
  // level of those two axes but the touch joystick's (which lets go by itself when hidden). A
  // key still held down moves nothing until it is pressed again. Effective at once.
  static void ReleaseMovement();
  // Forgets all state and queued events (a new run, tests).
  static void Reset();

  // ---- frame plumbing (InputSystem) ----

  // Rolls key edges over, clears last frame's motion, applies the queued events in order and
  // derives the keyboard's axis levels from the keys now held.
  static void BeginFrame();
};

}  // namespace wr
