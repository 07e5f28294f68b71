#pragma once
// What a widget implements to take the pointer. The UI system sends a press to the first
// active and enabled target on the hit element or above it; that target keeps the pointer
// (drags and the release go to it) until the pointer comes up.

#include <glm/glm.hpp>

namespace wr {

struct PointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Down;
  int pointerId = 0;            // 0 for the mouse, one id per finger
  glm::vec2 position{0.0f};     // screen pixels, origin bottom-left
  glm::vec2 delta{0.0f};        // screen pixels moved since this pointer's last event
};

class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  // False while the widget is not interactable: a press on it is swallowed and does nothing.
  virtual bool AcceptsPointer() const = 0;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerDrag(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  // Down and up both over this widget.
  virtual void OnPointerClick(const PointerEvent&) {}
};

}  // namespace wr
