#include "platform/ui/LookArea.hpp"

#include "platform/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectTransform.hpp"

namespace wr {

void LookArea::Start() { Graphic::WarnIfNotHittable(gameObject(), "LookArea"); }

void LookArea::OnPointerDrag(const PointerEvent& e) {
  // A left-button drag while the mouse already looks (right button, pointer lock) would count
  // the same motion twice.
  if (e.pointerId == kMousePointer && (Input::GetKey("Mouse Right") || Input::pointerLocked())) return;
  const Canvas* canvas = RectTransform::RootCanvasOf(gameObject());
  const float perPixel = sensitivity / (canvas ? canvas->scaleFactor() : 1.0f);
  Input::AddAxisDelta(InputSource::Touch, horizontalAxis, e.delta.x * perPixel);
  Input::AddAxisDelta(InputSource::Touch, verticalAxis, e.delta.y * perPixel);
}

}  // namespace wr
