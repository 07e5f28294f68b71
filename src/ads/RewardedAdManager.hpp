#pragma once
// The rewarded-advert loader of one scene. Reward buttons call ShowRewardedAd with their
// reward number; when the advert says the player earned it, the number goes to the reward
// panels on the same object, which pay it. One advert is kept loading or loaded from the
// start on, and replaced after every reward and after every press that found none ready.

#include <memory>
#include <string>

#include "ads/AdsManager.hpp"
#include "platform/Behaviour.hpp"
#include "platform/ads/AdUnits.hpp"

namespace wr {

class RewardAdPanels;

class RewardedAdManager : public Behaviour {
 public:
  std::shared_ptr<RewardedAd> rewardedAd;                      // the current advert; replaced by every load
  std::string rewardedAdId = AdsManager::kTestRewardedUnitId;  // production unit (test mode uses the test unit)
  int rewardNum = 0;                                           // reward number of the advert being shown, 0..4
  Ref<RewardAdPanels> _rewardPanles;                           // found on the same object at start
  // Shown for 2 s (game clock) when a press finds the advert still loading, so the press is
  // answered; the press then starts a fresh load, as any press without an advert does.
  Ref<GameObject> NotReadyMessage;

  void Start() override;

  void ShowRewardedAd(int Num);  // remembers Num, shows the advert if loaded
  void CreateRewardedAd();       // a new advert, loading
  void GiveReward();             // the advert was watched: pay rewardNum, load the next
  void AdSkipped();
  void NoAdAvailable();
  Routine NotReadyCo();          // shows NotReadyMessage for 2 s

  static void Describe();

 private:
  int notReadyShowing_ = 0;  // not-ready messages whose 2 s have not run out
};

}  // namespace wr
