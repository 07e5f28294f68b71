/*
 * Each frame makes its object's canvas group invisible and lets clicks through it while the HUD's
 * pause panel is active, and restores both otherwise. Without a HUD or a panel the game counts as
 * not paused.
 */
#include "content/ui/GiveWayToPause.hpp"

#include "level/GameUIManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/Reflection.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace wr {

void GiveWayToPause::Describe() { WR_CLASS(GiveWayToPause); }

void GiveWayToPause::Awake() {
  group_ = gameObject().GetComponent<CanvasGroup>();
  if (!group_) group_ = gameObject().AddComponent<CanvasGroup>();
}

void GiveWayToPause::Update() {
  const GameUIManager* hud = GameUIManager::Instance.get();
  const bool paused = hud && hud->PausePanel && hud->PausePanel->activeInHierarchy();
  group_->alpha = paused ? 0.0f : 1.0f;
  group_->blocksRaycasts = !paused;
}

}  // namespace wr
