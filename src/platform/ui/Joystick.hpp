#pragma once
// The on-screen movement stick. A press inside its rectangle, and the drag that follows, set
// the "Horizontal" and "Vertical" axes from the pointer's offset from the centre (the rim is
// 1, the stick reads inside the unit circle); the knob follows the finger. Letting go, or the
// stick being hidden while held, sets both back to 0. Like every widget it is found through a
// graphic that takes the pointer (its background picture).

#include <string>

#include <glm/glm.hpp>

#include "platform/Behaviour.hpp"
#include "platform/Object.hpp"
#include "platform/ui/PointerTarget.hpp"

namespace wr {

class RectTransform;

class Joystick : public Behaviour, public PointerTarget {
 public:
  Ref<RectTransform> handle;                // the knob, moved inside the stick's rectangle
  float handleRange = 1.0f;                 // how far the knob travels, as a share of the radius
  float deadZone = 0.0f;                    // deflections below this share of the radius read 0
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";

  glm::vec2 value() const { return value_; }

  bool AcceptsPointer() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override { Follow(e); }
  void OnPointerDrag(const PointerEvent& e) override { Follow(e); }
  void OnPointerUp(const PointerEvent&) override { Release(); }

 protected:
  void Start() override;
  void OnDisable() override { Release(); }

 private:
  void Follow(const PointerEvent& e);
  void Release();
  void Write(glm::vec2 v);

  glm::vec2 value_{0.0f};  // the deflection, inside the unit circle
};

}  // namespace wr
