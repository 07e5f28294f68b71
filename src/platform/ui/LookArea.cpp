/*
 * Keeps the pressed pointers in order of arrival and turns their drags into axis motion: one
 * pointer looks, two or more pinch. Pixels are divided by the canvas scale before the sensitivity
 * applies. Drags rely on the press having registered the pointer, and release or disabling forgets
 * it.
 */
#include "platform/ui/LookArea.hpp"

#include <algorithm>

#include "platform/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectTransform.hpp"

namespace wr {

void LookArea::Start() { Graphic::WarnIfNotHittable(gameObject(), "LookArea"); }

void LookArea::OnPointerDown(const PointerEvent& e) {
  // A repeated press with the same id replaces the old entry, so one pointer cannot count as two
  // fingers.
  std::erase_if(fingers_, [&](const Finger& f) { return f.id == e.pointerId; });
  fingers_.push_back({e.pointerId, e.position});
}

void LookArea::OnPointerUp(const PointerEvent& e) {
  std::erase_if(fingers_, [&](const Finger& f) { return f.id == e.pointerId; });
}

float LookArea::Spread() const {
  return fingers_.size() < 2 ? 0.0f : glm::length(fingers_[0].position - fingers_[1].position);
}

void LookArea::OnPointerDrag(const PointerEvent& e) {
  const Canvas* canvas = RectTransform::RootCanvasOf(gameObject());
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  // Must be read before the moved finger is updated, or the difference below would be 0.
  const float before = Spread();
  for (Finger& f : fingers_)
    if (f.id == e.pointerId) f.position = e.position;
  if (fingers_.size() >= 2) {
    // Spreading from 100 to 150 pixels at scale 2 is 25 canvas units, which at 0.004 adds 0.1. A
    // third finger's drag adds 0, since the spread reads the first two.
    Input::AddAxisDelta(InputSource::Touch, Input::kMouseScrollWheel, (Spread() - before) / scale * pinchSensitivity);
    return;
  }
  // A left-button drag while the mouse already looks (right button, pointer lock) would count
  // the same motion twice.
  if (e.pointerId == kMousePointer && (Input::GetKey("Mouse Right") || Input::pointerLocked())) return;
  const float perPixel = sensitivity / scale;
  Input::AddAxisDelta(InputSource::Touch, horizontalAxis, e.delta.x * perPixel);
  Input::AddAxisDelta(InputSource::Touch, verticalAxis, e.delta.y * perPixel);
}

}  // namespace wr
