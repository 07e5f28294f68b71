#pragma once
// The daily-reward panel: a seven-day cycle of cards. A claim opens the reward chest with the
// day's coins; the next day becomes claimable a full day after the last claim and stays so
// until two days have passed, after which the cycle starts again at day 1. While nothing can
// be claimed the panel counts down to the next claim. The state lives in the stored settings
// ("lastReward", "lastRewardTime") and is re-read every physics step while the panel is up.

#include <string>
#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"
#include "platform/WallClock.hpp"

namespace wr {

class DailyReward;
class RewardBox;
class Text;

class DailyRewardManager : public Behaviour {
 public:
  int lastReward = -1;                    // index of the last claimed day, as read from "lastReward"
  DateTime lastRewardTime;                // the last claim time, as read from "lastRewardTime"
  int availableReward = -1;               // day index claimable now, or next while the countdown runs
  Ref<Text> TimeRemainingText;            // the countdown ("05 H 03 m 09 s ")
  Ref<GameObject> reaminigTime;           // the countdown group; shown while no claim is possible
  Ref<GameObject> ClaimBtn;               // the claim button; shown while a claim is possible
  std::vector<Ref<DailyReward>> _dailyRewards;  // the day cards, by day index
  Ref<RewardBox> _Rewardbox;              // the reward chest

  // Decides whether a day can be claimed now and which (availableReward); may restart the
  // cycle; writes the countdown when it returns false.
  bool isRewardAvailable();
  // Opens the chest with the claimable day's coins and records the claim.
  void Claim();
  // Redraws every card from availableReward.
  void UpdateInfo();

  // The countdown text for `elapsed` since the last claim (less than a day, or negative when
  // the clock was set back).
  static std::string CountdownText(TimeSpan elapsed);

  static void Describe();
  void Start() override;
  void FixedUpdate() override;

 private:
  void Refresh();  // redraw, re-evaluate, switch the button and the countdown group
};

}  // namespace wr
