/*
 * Plays the opening state when something tagged "Player" enters the trigger, then disables itself,
 * which the enabled() check uses to ignore later entries.
 */
#include "creature/Doors.hpp"

#include "platform/GameObject.hpp"
#include "platform/Reflection.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/physics/Collider.hpp"

namespace wr {

void Doors::Describe() { WR_CLASS(Doors); }

void Doors::OnTriggerEnter(Collider& other) {
  if (!enabled() || !other.gameObject().CompareTag("Player")) return;
  if (auto* animator = gameObject().GetComponent<Animator>()) animator->Play("Door_open");
  SetEnabled(false);
}

}  // namespace wr
