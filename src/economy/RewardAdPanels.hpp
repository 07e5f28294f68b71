#pragma once
// Pays what a watched rewarded advert earned, by its reward number, and shows a short
// message: the reward granted, the advert skipped, or no advert to show. Each message stays
// 2 s on the game clock; overlapping messages each hide their panel at their own end.
//
// Reward numbers: 0 free coins (1000, through the menu), 1 and 2 the level reward doubled or
// tripled, 3 one advert toward the creature on the stand, 4 one free spin.

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class PlayerSelManager;

class RewardAdPanels : public Behaviour {
 public:
  static constexpr float kMessageSeconds = 2.0f;  // how long each message stays up (game clock)

  Ref<GameObject> Reward;                  // "reward granted" message
  Ref<GameObject> Skipped;                 // "advert skipped" message
  Ref<GameObject> Failed;                  // "no advert" message
  Ref<PlayerSelManager> _playerSelManager; // the creature stand; only reward 3 needs it

  void CheckAndGiveReward(int RewardNum);  // pays 0..4 (others nothing), then the message
  void GiveReward();                       // reward 0: the menu's free coins
  void RewardMultipXCo(int Xmultip);       // rewards 1 and 2: the level reward times Xmultip
  void UnlockWithAd();                     // reward 3
  void _1FreeSpin();                       // reward 4
  void SkippedAd();
  void NoAdAvailable();

  static void Describe();

 private:
  Routine rewardMsgCo();
  Routine skippedAdCo();
  Routine NoAdCo();
};

}  // namespace wr
