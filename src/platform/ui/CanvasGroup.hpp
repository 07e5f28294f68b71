#pragma once
// Opacity and pointer rules for a whole branch of the user interface: a panel fades out, or
// stops taking the pointer, without touching each widget. Groups nest: the alphas multiply
// and either flag switched off anywhere above an element switches it off for the element.
// A disabled group has no effect.

#include "platform/Behaviour.hpp"

namespace wr {

class GameObject;

class CanvasGroup : public Behaviour {
 public:
  float alpha = 1.0f;          // 0..1, multiplies the colour alpha of everything below
  bool interactable = true;    // false: the buttons, sliders and fields below ignore the pointer
  bool blocksRaycasts = true;  // false: the pointer passes through the elements below

  // What the groups on `object` and its ancestors add up to.
  struct State {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static State StateOf(const GameObject& object);
  // Folds this group (when it is enabled) into the state inherited from above.
  State Apply(State inherited) const;
};

}  // namespace wr
