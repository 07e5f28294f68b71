/*
 * Gates pointer clicks and direct calls alike before raising onClick.
 */
#include "platform/ui/Button.hpp"

namespace wr {

bool Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace wr
