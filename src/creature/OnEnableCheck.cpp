/*
 * Mirrors this component's enabled state onto one referenced object, and does nothing when that
 * reference is unset.
 */
#include "creature/OnEnableCheck.hpp"

#include "platform/Reflection.hpp"

namespace wr {

void OnEnableCheck::Describe() {
  WR_CLASS(OnEnableCheck).WR_FIELD(AllMenuAnimals);
}

void OnEnableCheck::OnEnable() {
  if (AllMenuAnimals) AllMenuAnimals->SetActive(true);
}

void OnEnableCheck::OnDisable() {
  if (AllMenuAnimals) AllMenuAnimals->SetActive(false);
}

}  // namespace wr
