#pragma once
// What the HUD's builders share: the press binding and the panel builders, which live in
// GameplayHudPanels.cpp.

#include "platform/GameObject.hpp"
#include "platform/ui/Button.hpp"

namespace wr {

class GameManager;
class GameUIManager;

// Runs `op` of the live object behind `target` when the button is pressed.
template <class T>
void OnHudPress(Button* button, T* target, void (T::*op)()) {
  Ref<T> ref(target);
  button->onClick.AddListener([ref, op] {
    if (T* t = ref.get()) (t->*op)();
  });
}

// The pause, result, objective and task panels and the multiplier offers.
void BuildHudPanels(GameObject* hud, GameUIManager& ui, GameManager& flow);

}  // namespace wr
