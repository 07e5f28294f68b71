/*
 * Fills an empty target with the manager's creature, when called directly or from the spawn event.
 */
#include "wildlife/AnimalSetup.hpp"

#include "level/GameManager.hpp"
#include "level/manager.hpp"

namespace wr {

void TakePlayerAsTarget(Ref<GameObject>& target) {
  if (target || !manager::Instance) return;
  target = manager::Instance->spawnedcreature;
}

void TargetPlayerOnSpawn(EventSubscription<>& subscription, Ref<GameObject>& target) {
  // Captured by reference, so a later spawn fills the caller's own variable.
  subscription.Join(GameManager::OnPLayerSpawn, [&target] { TakePlayerAsTarget(target); });
}

}  // namespace wr
