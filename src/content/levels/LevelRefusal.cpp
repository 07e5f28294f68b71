/*
 * Stops game time and logs the fault on waking, then leaves for the menu through the HUD or,
 * without one, by loading the scene itself.
 */
#include "content/levels/LevelRefusal.hpp"

#include "level/GameUIManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Reflection.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Engine.hpp"
#include "platform/Time.hpp"

namespace wr {

void LevelRefusal::Describe() {
  WR_CLASS(LevelRefusal)
      .WR_FIELD(message)
      .WR_OP(HomeButton);
}

void LevelRefusal::Awake() {
  Log::Write("Level refused: " + message);
  Time::SetTimeScale(0);
}

void LevelRefusal::HomeButton() {
  // The panel goes first so the loading screen below it shows.
  for (const auto& child : gameObject().children()) child->SetActive(false);
  if (GameUIManager::Instance) {
    GameUIManager::Instance->HomeButton();
    return;
  }
  // This path has no HUD to rely on, so the zero time scale set in Awake is undone here before
  // scene 1 loads.
  Time::SetTimeScale(1);
  Engine::Get().scenes().LoadAsync(1);
}

}  // namespace wr
