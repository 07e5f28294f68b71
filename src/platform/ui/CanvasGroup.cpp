/*
 * Folds the enabled groups on an object and its ancestors into one opacity and two flags, walking
 * upward from the object.
 */
#include "platform/ui/CanvasGroup.hpp"

#include <algorithm>

#include "platform/GameObject.hpp"

namespace wr {

CanvasGroup::State CanvasGroup::Apply(State s) const {
  if (!enabled()) return s;
  // Clamping comes first, so a group set to 2 cannot brighten what a 0.5 group dimmed.
  s.alpha *= std::clamp(alpha, 0.0f, 1.0f);
  s.interactable = s.interactable && interactable;
  s.blocksRaycasts = s.blocksRaycasts && blocksRaycasts;
  return s;
}

CanvasGroup::State CanvasGroup::StateOf(const GameObject& object) {
  State s;
  for (const GameObject* o = &object; o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* g = dynamic_cast<const CanvasGroup*>(c.get())) s = g->Apply(s);
  return s;
}

}  // namespace wr
