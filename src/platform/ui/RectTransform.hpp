#pragma once
// Where a user-interface element sits inside its parent's rectangle. The anchors pick a
// region of the parent (as fractions, (0,0) = bottom-left); `sizeDelta` is added to that
// region's size; `anchoredPosition` moves the pivot away from the anchors' reference point.
// The object's transform scale (x and y) scales the element and its children about the pivot,
// and its rotation about the facing axis (z) turns them about the pivot (a prize wheel and the
// labels on it). A turned element takes the pointer inside its turned rectangle.
//
// An object under a canvas without a RectTransform covers its parent's rectangle exactly.

#include <glm/glm.hpp>

#include "platform/Component.hpp"
#include "platform/ui/UiTypes.hpp"

namespace wr {

class Canvas;
class GameObject;

// How an element's own coordinates (its pivot at the origin) map into canvas space:
// canvas = origin + rotate(angle) * (local * scale).
struct UiFrame {
  glm::vec2 origin{0.0f};  // the pivot, in canvas units
  glm::vec2 scale{1.0f};   // canvas units per local unit, before the rotation
  float angle = 0.0f;      // radians, counter-clockwise, the turns of this element and those above
  Rect local;              // the element's rectangle in its own units, relative to its pivot
  const Canvas* canvas = nullptr;  // the root canvas above, or null outside any canvas

  glm::vec2 ToCanvas(glm::vec2 local) const;
  // The local point at a canvas point; false when a zero scale leaves no such point.
  bool ToLocal(glm::vec2 canvasPoint, glm::vec2& local) const;
  bool Contains(glm::vec2 canvasPoint) const;
  // The upright bounds of the (possibly turned or mirrored) rectangle.
  Rect canvasRect() const;
};

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f};         // fraction of the parent rectangle, bottom-left anchor
  glm::vec2 anchorMax{0.5f};         // fraction of the parent rectangle, top-right anchor
  glm::vec2 pivot{0.5f};             // fraction of our rectangle that anchoredPosition places
  glm::vec2 sizeDelta{100.0f};       // canvas units added to the anchors' span
  glm::vec2 anchoredPosition{0.0f};  // canvas units from the anchors' reference point to the pivot

  // Fill the parent: anchors at its corners, no offsets.
  void Stretch();
  // Fixed size at a point of the parent (anchors together at `anchor`, pivot there too).
  void Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = glm::vec2(0.0f));

  // Where the pivot is on the screen, in pixels; setting it moves the anchored position (a
  // marker placed over a projected world point).
  glm::vec2 screenPosition() const;
  void SetScreenPosition(glm::vec2 pixels);

  Rect localRect() const;   // own units, relative to the pivot
  Rect canvasRect() const;  // canvas units
  Rect screenRect() const;  // screen pixels

  // The layout of any object: through its RectTransform, or as its parent's when it has none.
  static UiFrame FrameOf(const GameObject& object);
  // The same, given the frame of the object's parent (for walks down the tree).
  static UiFrame FrameIn(const GameObject& object, const UiFrame& parent);
  // The frame `object` is laid out in: its parent's, or the bare screen for a scene root.
  static UiFrame ParentFrameOf(const GameObject& object);
  static Rect ScreenRectOf(const GameObject& object);
  // The root canvas above `object` (itself included), or null.
  static const Canvas* RootCanvasOf(const GameObject& object);
};

}  // namespace wr
