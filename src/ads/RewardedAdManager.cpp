/*
 * Takes one rewarded advert at a time through loading, showing and paying. ShowRewardedAd stores
 * the caller's number before anything else; the advert's earned event later brings GiveReward,
 * which hands the stored number to the panels and requests a successor. A press that finds nothing
 * loaded requests another advert and starts the timed message instead.
 */
#include "ads/RewardedAdManager.hpp"

#include "economy/RewardAdPanels.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Reflection.hpp"
#include "platform/ads/AdServices.hpp"

namespace wr {

void RewardedAdManager::Describe() {
  WR_CLASS(RewardedAdManager)
      .WR_FIELD(rewardedAdId)
      .WR_FIELD(rewardNum)
      .WR_FIELD(_rewardPanles)
      .WR_FIELD(NotReadyMessage)
      .WR_OP(CreateRewardedAd)
      .WR_OP(GiveReward)
      .WR_OP(AdSkipped)
      .WR_OP(NoAdAvailable);
}

void RewardedAdManager::Start() {
  CreateRewardedAd();
  _rewardPanles = gameObject().GetComponent<RewardAdPanels>();
}

void RewardedAdManager::CreateRewardedAd() {
  const bool test = AdsManager::instance && AdsManager::instance->showTestAds;
  rewardedAd = AdServices::Units().CreateRewarded(test ? AdsManager::kTestRewardedUnitId : rewardedAdId);
  // The handlers keep this reference and test it on each call; with the reference empty they only
  // log.
  Ref<RewardedAdManager> self(this);
  rewardedAd->OnAdLoaded.Add([] { Log::Write("HandleRewardedAdLoaded"); });
  rewardedAd->OnAdFailedToShow.Add([self](const std::string&) {
    if (self) self->NoAdAvailable();
    Log::Write("HandleRewardedAdFailedToShow");
  });
  rewardedAd->OnUserEarnedReward.Add([self](const AdReward&) {
    if (self) self->GiveReward();
    Log::Write("HandleUserEarnedReward");
  });
  rewardedAd->LoadAd(AdRequest{});
}

void RewardedAdManager::ShowRewardedAd(int Num) {
  rewardNum = Num;
  if (rewardedAd && rewardedAd->IsLoaded()) {
    rewardedAd->Show();
    Log::Write("AdLoaded");
  } else {
    CreateRewardedAd();
    Log::Write("NotLoaded");
    StartRoutine(NotReadyCo());
  }
}

// Each press keeps the message up for its own 2 s; the last one to end hides it.
Routine RewardedAdManager::NotReadyCo() {
  if (!NotReadyMessage) co_return;
  ++notReadyShowing_;
  NotReadyMessage->SetActive(true);
  co_await Wait{2};
  // Presses at 0 s and 1 s bring the count to 2: the first ends at 2 s and leaves 1, the second
  // hides the message at 3 s. The reference is tested again since it may have become empty during
  // the wait.
  if (--notReadyShowing_ == 0 && NotReadyMessage) NotReadyMessage->SetActive(false);
}

void RewardedAdManager::GiveReward() {
  if (_rewardPanles) _rewardPanles->CheckAndGiveReward(rewardNum);
  CreateRewardedAd();
}

void RewardedAdManager::AdSkipped() {
  if (_rewardPanles) _rewardPanles->SkippedAd();
  Log::Write("Ad Skipped");
}

void RewardedAdManager::NoAdAvailable() {
  if (_rewardPanles) _rewardPanles->NoAdAvailable();
  Log::Write("No Ad");
}

}  // namespace wr
