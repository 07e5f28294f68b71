#pragma once
// The set-up a wild animal and the companion share: the parts they drive are taken from their own
// object unless a builder wired them already, and the player's creature becomes their target as
// soon as the manager has spawned it (at once, or when it spawns later).

#include "platform/Event.hpp"
#include "platform/GameObject.hpp"

namespace wr {

// Fills every part that is still empty with the matching component of `self` (left empty when
// the object has none).
template <typename... Parts>
void TakeMissingParts(GameObject& self, Ref<Parts>&... parts) {
  ((parts = parts ? parts : self.GetComponent<Parts>()), ...);
}

// Fills an empty target with the manager's spawned creature; a target already set is kept.
void TakePlayerAsTarget(Ref<GameObject>& target);

// Joins the player-spawn event for as long as `subscription` lives or until it leaves, filling
// `target` on each spawn. The target must outlive the subscription (both are members of one role).
void TargetPlayerOnSpawn(EventSubscription<>& subscription, Ref<GameObject>& target);

}  // namespace wr
