/*
 * Turns the pointer's offset from the middle of the stick's screen rectangle into a deflection.
 * Press, drag and release share one write, which keeps the stored value, the two axes and the knob
 * in step.
 */
#include "platform/ui/Joystick.hpp"

#include <algorithm>

#include "platform/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectTransform.hpp"

namespace wr {

void Joystick::Start() { Graphic::WarnIfNotHittable(gameObject(), "Joystick"); }

void Joystick::Follow(const PointerEvent& e) {
  const Rect r = RectTransform::ScreenRectOf(gameObject());
  const float radius = std::min(r.width(), r.height()) * 0.5f;
  if (radius <= 0) return;
  glm::vec2 v = (e.position - r.center()) / radius;
  const float length = glm::length(v);
  // With a radius of 50 pixels, a pointer 100 to the right gives (2, 0), cut to (1, 0).
  if (length > 1.0f) v /= length;
  if (length < deadZone) v = glm::vec2(0.0f);
  Write(v);
}

void Joystick::Release() { Write(glm::vec2(0.0f)); }

void Joystick::Write(glm::vec2 v) {
  value_ = v;
  Input::SetAxis(InputSource::Touch, horizontalAxis, v.x);
  Input::SetAxis(InputSource::Touch, verticalAxis, v.y);
  if (RectTransform* knob = handle.get()) {
    // The knob moves in the stick's own units, not the screen pixels used to read the pointer.
    const Rect own = RectTransform::FrameOf(gameObject()).local;
    knob->anchoredPosition = v * (std::min(own.width(), own.height()) * 0.5f * handleRange);
  }
}

}  // namespace wr
