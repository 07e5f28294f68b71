/*
 * Computes where elements lie by climbing to the root canvas and laying out each level inside its
 * parent's rectangle on the way back. A frame carries the combined origin, scale and angle, so
 * points map straight between an element and canvas space; the canvas scale factor turns canvas
 * units into pixels as a separate step. No frame is stored, so a query repeats the climb and sees
 * current values, and a walk down the tree can hand in the parent's frame instead.
 */
#include "platform/ui/RectTransform.hpp"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/GameObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Screen.hpp"

namespace wr {

namespace {

glm::vec2 ScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

glm::vec2 Rotate(glm::vec2 v, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

glm::vec2 Scale2(const GameObject& o) {
  const glm::vec3& s = o.transform().localScale();
  return {s.x, s.y};
}

// A screen canvas covers the screen; its own scale factor maps canvas units to pixels. A
// world-space canvas is its own rectangle about its pivot, in its object's local units.
UiFrame CanvasFrame(const Canvas& c) {
  UiFrame f;
  f.canvas = &c;
  const auto* rt = c.gameObject().GetComponent<RectTransform>();
  const glm::vec2 pivot = c.renderMode == CanvasRenderMode::WorldSpace && rt ? rt->pivot : glm::vec2(0.0f);
  f.local = {-c.size() * pivot, c.size()};
  return f;
}

// Along one axis, in a parent from 0 to 200, anchors 0 and 1 with a sizeDelta of -20 give a size
// of 180; a pivot of 0.5 lands at 100, so the element spans 10 to 190. A sizeDelta that would make
// the size negative gives 0.
UiFrame Layout(const RectTransform& rt, const UiFrame& parent) {
  const Rect& p = parent.local;
  const glm::vec2 lo = p.min + rt.anchorMin * p.size;
  const glm::vec2 hi = p.min + rt.anchorMax * p.size;
  const glm::vec2 size = glm::max(hi - lo + rt.sizeDelta, glm::vec2(0.0f));
  const glm::vec2 pivotInParent = lo + (hi - lo) * rt.pivot + rt.anchoredPosition;
  UiFrame f;
  f.canvas = parent.canvas;
  f.scale = parent.scale * Scale2(rt.gameObject());
  f.angle = parent.angle + glm::roll(rt.gameObject().transform().localRotation());
  // The pivot is mapped through the parent's frame alone, so the element's own scale and turn
  // leave it in place.
  f.origin = parent.ToCanvas(pivotInParent);
  f.local = {-size * rt.pivot, size};
  return f;
}

}  // namespace

glm::vec2 UiFrame::ToCanvas(glm::vec2 p) const { return origin + Rotate(p * scale, angle); }

bool UiFrame::ToLocal(glm::vec2 canvasPoint, glm::vec2& out) const {
  if (scale.x == 0 || scale.y == 0) return false;
  // Undoes ToCanvas in reverse order: shift, turn back, then divide by the scale.
  out = Rotate(canvasPoint - origin, -angle) / scale;
  return true;
}

// Tested in the element's own units, so a turned rectangle is matched by its real shape and not
// its upright bounds.
bool UiFrame::Contains(glm::vec2 canvasPoint) const {
  glm::vec2 p;
  return ToLocal(canvasPoint, p) && local.Contains(p);
}

Rect UiFrame::canvasRect() const {
  const glm::vec2 corners[] = {ToCanvas(local.min), ToCanvas(local.max()), ToCanvas({local.min.x, local.max().y}),
                               ToCanvas({local.max().x, local.min.y})};
  glm::vec2 lo = corners[0], hi = corners[0];
  // A turn or a negative scale can make any corner the lowest or highest, so all four are
  // compared.
  for (const glm::vec2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return {lo, hi - lo};
}

void RectTransform::Stretch() {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  sizeDelta = glm::vec2(0.0f);
  anchoredPosition = glm::vec2(0.0f);
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
  // With anchor (1, 1) and no offset, the element's top-right corner sits on the parent's
  // top-right corner.
  anchorMin = anchorMax = pivot = anchor;
  sizeDelta = size;
  anchoredPosition = position;
}

const Canvas* RectTransform::RootCanvasOf(const GameObject& object) {
  const Canvas* found = nullptr;
  // The climb does not stop at the first canvas, so with nested ones the outermost wins.
  for (const GameObject* o = &object; o; o = o->parent())
    if (const auto* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

UiFrame RectTransform::ParentFrameOf(const GameObject& object) {
  if (const GameObject* up = object.parent()) return FrameOf(*up);
  UiFrame outside;  // outside any canvas: one unit per pixel
  outside.local = {glm::vec2(0.0f), ScreenSize()};
  return outside;
}

UiFrame RectTransform::FrameOf(const GameObject& object) {
  // A root canvas ends the recursion here, whatever its object hangs under; otherwise it ends at
  // an object without a parent.
  const auto* canvas = object.GetComponent<Canvas>();
  if (canvas && canvas->isRootCanvas()) return CanvasFrame(*canvas);
  return FrameIn(object, ParentFrameOf(object));
}

UiFrame RectTransform::FrameIn(const GameObject& object, const UiFrame& parent) {
  if (const auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) return CanvasFrame(*canvas);
  if (const auto* rt = object.GetComponent<RectTransform>()) return Layout(*rt, parent);
  // Without a RectTransform the object's own scale and rotation play no part.
  return parent;
}

Rect RectTransform::ScreenRectOf(const GameObject& object) {
  const UiFrame f = FrameOf(object);
  const float k = f.canvas ? f.canvas->scaleFactor() : 1.0f;
  const Rect r = f.canvasRect();
  return {r.min * k, r.size * k};
}

glm::vec2 RectTransform::screenPosition() const {
  const UiFrame f = FrameOf(gameObject());
  return f.origin * (f.canvas ? f.canvas->scaleFactor() : 1.0f);
}

// Solves the pivot formula of Layout for anchoredPosition. In an unturned, unscaled parent from 0
// to 200 with both anchors at 0.5, pixel 300 at canvas scale 2 is 150 units, the reference point
// is 100, and the offset becomes 50. If the parent's scale is zero on an axis, the position stays
// as it was.
void RectTransform::SetScreenPosition(glm::vec2 pixels) {
  const UiFrame parent = ParentFrameOf(gameObject());
  glm::vec2 q;
  if (!parent.ToLocal(pixels / (parent.canvas ? parent.canvas->scaleFactor() : 1.0f), q)) return;
  const Rect& p = parent.local;
  const glm::vec2 lo = p.min + anchorMin * p.size, hi = p.min + anchorMax * p.size;
  anchoredPosition = q - (lo + (hi - lo) * pivot);
}

Rect RectTransform::localRect() const { return FrameOf(gameObject()).local; }
Rect RectTransform::canvasRect() const { return FrameOf(gameObject()).canvasRect(); }
Rect RectTransform::screenRect() const { return ScreenRectOf(gameObject()); }

}  // namespace wr
