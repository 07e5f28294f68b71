/*
 * Joins the spawn event and then tries at once, so the creature is handed over whether it exists
 * already or comes later.
 */
#include "content/levels/PlayerLink.hpp"

#include "level/GameManager.hpp"
#include "level/manager.hpp"
#include "platform/Reflection.hpp"

namespace wr {

void PlayerLink::Describe() {
  WR_CLASS(PlayerLink).WR_FIELD(linked).WR_OP(HandOver);
}

void PlayerLink::OnEnable() {
  spawn_.Join(GameManager::OnPLayerSpawn, [this] { HandOver(); });
  HandOver();
}

void PlayerLink::OnDisable() { spawn_.Leave(); }

void PlayerLink::HandOver() {
  if (linked || !manager::Instance) return;
  GameObject* creature = manager::Instance->spawnedcreature.get();
  if (!creature) return;
  // Set before the calls, so a nested HandOver returns at once.
  linked = true;
  for (const Receiver& r : receivers) r(*creature);
}

}  // namespace wr
