/*
 * Works out whether a widget may be operated and which tint its graphic shows, from its own flag,
 * the canvas groups and the pressed state.
 */
#include "platform/ui/Selectable.hpp"

#include "platform/GameObject.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Graphic.hpp"

namespace wr {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::StateOf(gameObject()).interactable; }

Color Selectable::currentTint() const { return TintWithin(CanvasGroup::StateOf(gameObject()).interactable); }

Color Selectable::TintWithin(bool groupsInteractable) const {
  // Tested before pressed_, so a widget switched off in mid-press shows the disabled colour.
  if (!interactable || !groupsInteractable) return colors.disabledColor;
  return pressed_ ? colors.pressedColor : colors.normalColor;
}

Graphic* Selectable::tintedGraphic() const {
  if (targetGraphic) return targetGraphic.get();
  return gameObject().GetComponent<Graphic>();
}

}  // namespace wr
