#pragma once
// The part of the screen the player drags across to look round. Each drag's motion this frame
// is added to the "Mouse X" and "Mouse Y" axes, scaled so the same swipe across the panel
// reads the same on any screen. Like every widget it is found through a graphic that takes the
// pointer: give it a clear Image, and put it under the buttons it lies beneath.

#include <string>

#include "platform/Behaviour.hpp"
#include "platform/ui/PointerTarget.hpp"

namespace wr {

class LookArea : public Behaviour, public PointerTarget {
 public:
  float sensitivity = 0.1f;  // axis units per canvas unit of drag
  std::string horizontalAxis = "Mouse X";
  std::string verticalAxis = "Mouse Y";

  bool AcceptsPointer() const override { return true; }
  void OnPointerDrag(const PointerEvent& e) override;

 protected:
  void Start() override;
};

}  // namespace wr
