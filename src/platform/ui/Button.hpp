#pragma once
// A button: a click (press and release over it) while it is interactable and enabled raises
// `onClick`, whose listeners run in the order they were added. Scene content binds the
// behaviour operations named in its data; game code may add its own listeners.

#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiEvent.hpp"

namespace wr {

class Button : public Selectable {
 public:
  UiEvent<> onClick;

  // Raises onClick as a click would, when the button is interactable and enabled; false when
  // it was not.
  bool Press();

  void OnPointerClick(const PointerEvent&) override { Press(); }
};

}  // namespace wr
