#pragma once
// The camera's look, gathered once per frame and spent in fixed steps, so a turn comes out the
// same at any frame rate.
//
// Two kinds of look input arrive on "Mouse X" / "Mouse Y" (see Input):
//   - motion, a distance moved in this frame: the mouse with its right button held or the
//     pointer locked, a drag over the look area (a finger, the left button pressed on empty
//     screen, the autoplay bot's `pointer down/move/up` on empty screen). It counts once,
//     whatever the frame's length;
//   - held levels, a rate: the right stick, the console's `axis "Mouse X" V` (the bot's stick).
//     A level of 1 held for one second counts as kLevelPerSecond units of motion.
// The joystick's drag never reaches these axes: a press on a control keeps the pointer.
//
// Gather once per frame; Take in the fixed step that turns the camera. Gather may be called
// more than once in a frame (the first fixed step and the frame's update both do, so a frame
// that runs no step still counts): only the first call counts. A paused game (clock speed 0)
// gathers nothing, so no turn waits behind the pause panel.

#include <cstdint>

#include <glm/glm.hpp>

namespace wr {

class LookInput {
 public:
  // Motion units that a held level of 1 is worth per second of game time.
  static constexpr float kLevelPerSecond = 50.0f;

  // Adds this frame's look (x right, y up, in look-axis units), once per frame.
  void Gather();
  // The look gathered since the last Take, and starts again from zero.
  glm::vec2 Take();
  // Forgets what was gathered (the camera changed hands, the pointer lock changed).
  void Clear() { pending_ = glm::vec2(0.0f); }
  glm::vec2 pending() const { return pending_; }

 private:
  glm::vec2 pending_{0.0f};          // look-axis units not yet spent
  std::int64_t gatheredFrame_ = -1;  // the frame last gathered
};

}  // namespace wr
