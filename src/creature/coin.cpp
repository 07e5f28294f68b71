/*
 * Reacts only to the object tagged "Player": effects, sound, the credit to the UI manager, then
 * its own delayed removal.
 */
#include "creature/coin.hpp"

#include "audio/AudioManager.hpp"
#include "level/GameUIManager.hpp"
#include "platform/Engine.hpp"
#include "platform/Reflection.hpp"
#include "platform/physics/Collider.hpp"

namespace wr {

void coin::Describe() {
  WR_CLASS(coin).WR_FIELD(particles).WR_FIELD(Lifetime);
}

void coin::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  // The list may be shorter than two or have unset slots; both are passed over.
  for (std::size_t i = 0; i < particles.size() && i < 2; ++i)
    if (particles[i]) particles[i]->SetActive(true);
  if (AudioManager::instance) AudioManager::instance->PlaySound("CoinPickUP");
  if (GameUIManager::Instance) GameUIManager::Instance->PicUpCoinsAdded();
  Destroy(&gameObject(), Lifetime);
}

}  // namespace wr
