/*
 * Turns the outcome of a rewarded advert into a payment and a timed message. CheckAndGiveReward
 * pays through the menu, the level screen, the creature stand or the store, then starts the
 * message routine; the skipped and failed outcomes pay nothing and only show their panel. Missing
 * targets are passed over silently, so the message does not depend on a payment having been made.
 */
#include "economy/RewardAdPanels.hpp"

#include <string>

#include "economy/PlayerSelManager.hpp"
#include "frontend/MainMenu.hpp"
#include "level/GameUIManager.hpp"
#include "audio/SceneCalls.hpp"
#include "platform/Prefs.hpp"
#include "platform/Reflection.hpp"
#include "state/SavedKeys.hpp"

namespace wr {

void RewardAdPanels::Describe() {
  WR_CLASS(RewardAdPanels)
      .WR_FIELD(Reward)
      .WR_FIELD(Skipped)
      .WR_FIELD(Failed)
      .WR_FIELD(_playerSelManager)
      .WR_OP(GiveReward)
      .WR_OP(UnlockWithAd)
      .WR_OP(_1FreeSpin)
      .WR_OP(SkippedAd)
      .WR_OP(NoAdAvailable);
}

// The payment is made before the routine starts, so it does not depend on the message running to
// its end.
void RewardAdPanels::CheckAndGiveReward(int RewardNum) {
  switch (RewardNum) {
    case 0: GiveReward(); break;
    case 1: RewardMultipXCo(2); break;
    case 2: RewardMultipXCo(3); break;
    case 3: UnlockWithAd(); break;
    case 4: _1FreeSpin(); break;
    default: break;  // an unknown number pays nothing; the message still shows
  }
  StartRoutine(rewardMsgCo());
}

void RewardAdPanels::GiveReward() {
  PlayNamedSound("CheckPoint");
  if (MainMenu::instance) MainMenu::instance->FreeVedioReward();
}

void RewardAdPanels::RewardMultipXCo(int Xmultip) {
  if (GameUIManager::Instance) GameUIManager::Instance->RewardMultiplier(Xmultip);
}

void RewardAdPanels::UnlockWithAd() {
  if (_playerSelManager) _playerSelManager->UnlockWithAd();
}

// Sets a flag, not a count: two of these before a spin still give one. SpinManager offers the free
// spin while the value is above 0 and clears it on use.
void RewardAdPanels::_1FreeSpin() { Prefs::Current().SetInt(std::string(keys::kHasFreeSpin), 1); }

void RewardAdPanels::SkippedAd() {
  PlayNamedSound("CheckPoint");
  Show(Skipped, true);
  StartRoutine(skippedAdCo());
}

void RewardAdPanels::NoAdAvailable() {
  PlayNamedSound("CheckPoint");
  Show(Failed, true);
  StartRoutine(NoAdCo());
}

Routine RewardAdPanels::rewardMsgCo() {
  Show(Reward, true);
  co_await Wait{kMessageSeconds};
  Show(Reward, false);
}

Routine RewardAdPanels::skippedAdCo() {
  co_await Wait{kMessageSeconds};
  Show(Skipped, false);
}

Routine RewardAdPanels::NoAdCo() {
  co_await Wait{kMessageSeconds};
  Show(Failed, false);
}

}  // namespace wr
