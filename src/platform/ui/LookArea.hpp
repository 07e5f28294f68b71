#pragma once
// The part of the screen the player drags across to look round. Each drag's motion this frame
// is added to the "Mouse X" and "Mouse Y" axes as Touch motion, scaled so the same swipe across
// the panel reads the same on any screen. Like every widget it is found through a graphic that
// takes the pointer: give it a clear Image, and put it under the buttons it lies beneath, so a
// press on a control (the joystick, a button) goes to that control and its drag never looks.
//
// Who drags here: a finger; the mouse's left button pressed on empty screen; a script's
// `pointer down X Y`, `pointer move X Y`, `pointer up X Y` on empty screen (the autoplay bot's
// way to look). The camera spends the motion once per frame (see LookInput).
//
// Two fingers at once pinch instead of looking: the change of their distance is written to
// "Mouse ScrollWheel" (spreading them reads positive, as the wheel turned forward: closer).

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Behaviour.hpp"
#include "platform/ui/PointerTarget.hpp"

namespace wr {

class LookArea : public Behaviour, public PointerTarget {
 public:
  static constexpr int kMousePointer = 0;  // the pointer id the window gives the mouse
  float sensitivity = 0.1f;  // axis units per canvas unit of drag
  float pinchSensitivity = 0.004f;  // "Mouse ScrollWheel" units per canvas unit the fingers spread
  std::string horizontalAxis = "Mouse X";
  std::string verticalAxis = "Mouse Y";

  bool AcceptsPointer() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

 protected:
  void Start() override;
  void OnDisable() override { fingers_.clear(); }

 private:
  struct Finger {
    int id;              // the pointer's id
    glm::vec2 position;  // screen pixels, last seen
  };
  float Spread() const;  // screen pixels between the first two fingers

  std::vector<Finger> fingers_;  // pointers pressed on the area and not yet lifted
};

}  // namespace wr
