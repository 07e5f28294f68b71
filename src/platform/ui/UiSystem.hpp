#pragma once
// The user interface's part in the frame. Pointer presses, drags and releases and typed text
// wait in a queue (the window fills it between frames; the console and tests may too) and
// are handled in the frame's input step: each press goes to the topmost element under the
// pointer that takes it.
//
// Order, bottom to top: canvases by sorting order (then the one activated later), and inside
// a canvas the tree in order, a parent under its children, earlier siblings under later ones.
// The same order is the draw order, so what the player sees on top is what the click hits.
// Only graphics with raycastTarget set take the pointer, and none below a canvas group that
// does not block raycasts. A press goes to the first active, enabled widget on the hit
// element or above it; a widget that is not interactable swallows it.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Engine.hpp"
#include "platform/Object.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiTypes.hpp"

namespace wr {

class Canvas;
class Component;
class Graphic;
class InputField;
class Outline;

enum class UiKey { Backspace, Submit, Cancel };  // Return ends an edit; Escape ends it undone

// One graphic to draw, in order: what the renderer needs and what hit-testing reads.
struct UiDrawItem {
  const Graphic* graphic = nullptr;  // the Image or Text
  const Canvas* canvas = nullptr;    // its root canvas
  float scaleFactor = 1;             // screen pixels per canvas unit (text is rasterised at size x this)
  UiFrame frame;                     // canvas placement, with the turns of the element and those above
  Rect screenRect;                   // upright bounds in screen pixels (world canvas: local units)
  Color color;                       // graphic colour x widget tint x canvas group alpha
  bool raycast = false;              // takes the pointer
  const Outline* outline = nullptr;  // an enabled outline on the graphic's object, drawn first
};

// The element under a point, and the widget that would take a press there.
struct UiHit {
  Graphic* graphic = nullptr;         // topmost pointer-taking graphic, or null
  Component* target = nullptr;        // the widget on it or above it, or null
  PointerTarget* handler = nullptr;   // the same widget as a pointer target
};

class UiSystem : public EngineSystem {
 public:
  // The UI system of the running engine, or null.
  static UiSystem* Find();

  void QueuePointer(PointerEvent::Kind kind, glm::vec2 screenPosition, int pointerId = 0);
  void QueueText(std::string utf8);
  void QueueKey(UiKey key);
  // Handles everything queued so far, in order (the frame's input step does this).
  void Flush();

  void DispatchInput() override { Flush(); }
  void SceneWillUnload() override;

  // The screen canvases' graphics, bottom to top.
  void BuildDrawList(std::vector<UiDrawItem>& out) const;
  // Appends the graphics of one canvas in order. For a world-space canvas the rectangles are in
  // the canvas object's local units (the renderer places them with its transform).
  static void AppendCanvas(const Canvas& canvas, std::vector<UiDrawItem>& out);
  UiHit Raycast(glm::vec2 screenPosition) const;
  InputField* focusedField() const;

 private:
  struct Queued {
    enum class Type { Pointer, Text, Key } type;
    PointerEvent pointer;  // for Pointer
    std::string text;      // for Text
    UiKey key{};           // for Key
  };
  struct Capture {
    int pointerId;          // the pointer that pressed
    Ref<Component> target;  // the widget it pressed
  };
  struct LastPosition {
    int pointerId;       // whose
    glm::vec2 position;  // screen pixels
  };

  void HandlePointer(PointerEvent e);
  void PointerDown(const PointerEvent& e);
  void PointerMove(const PointerEvent& e);
  void PointerUp(const PointerEvent& e);
  Capture* CaptureOf(int pointerId);
  void EndEdit();

  std::vector<Queued> queue_;             // waiting for the next Flush
  std::vector<Capture> captures_;         // pointers held down on a widget
  std::vector<LastPosition> lastPositions_;  // for drag deltas
  Ref<InputField> focus_;                 // the field being edited
};

}  // namespace wr
