#pragma once
// The common part of the widgets the player operates (buttons, sliders, input fields): the
// interactable flag, the canvas groups' say in it, and the colour tints that show the state.

#include "platform/Behaviour.hpp"
#include "platform/Object.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/UiTypes.hpp"

namespace wr {

class Graphic;

// Tints multiplied into the target graphic's colour.
struct ColorBlock {
  Color normalColor = Color::White();
  Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
};

class Selectable : public Behaviour, public PointerTarget {
 public:
  bool interactable = true;   // the widget's own flag
  ColorBlock colors;          // looks for the normal, pressed and disabled states
  Ref<Graphic> targetGraphic; // the graphic tinted; empty = the first graphic on this object

  // The own flag, unless a canvas group above says no.
  bool IsInteractable() const;
  bool pressed() const { return pressed_; }
  Color currentTint() const;
  // The same, given whether the canvas groups above allow interaction (for walks down the tree).
  Color TintWithin(bool groupsInteractable) const;
  // The graphic that carries the tint.
  Graphic* tintedGraphic() const;

  bool AcceptsPointer() const override { return IsInteractable(); }
  void OnPointerDown(const PointerEvent&) override { pressed_ = true; }
  void OnPointerUp(const PointerEvent&) override { pressed_ = false; }

 protected:
  Selectable() = default;
  void OnDisable() override { pressed_ = false; }

 private:
  bool pressed_ = false;  // a pointer went down on us and has not come up
};

}  // namespace wr
