#include "economy/DailyRewardManager.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "economy/DailyReward.hpp"
#include "economy/RewardBox.hpp"
#include "audio/SceneCalls.hpp"
#include "platform/Prefs.hpp"
#include "platform/Reflection.hpp"
#include "platform/ui/Text.hpp"
#include "state/SavedKeys.hpp"

namespace wr {

namespace {
constexpr int kCycleDays = 7;  // DAY 1 .. DAY 7
}  // namespace

void DailyRewardManager::Describe() {
  WR_CLASS(DailyRewardManager)
      .WR_FIELD(lastReward)
      .WR_FIELD(availableReward)
      .WR_FIELD(TimeRemainingText)
      .WR_FIELD(reaminigTime)
      .WR_FIELD(ClaimBtn)
      .WR_FIELD(_dailyRewards)
      .WR_FIELD(_Rewardbox)
      .WR_OP(Claim)
      .WR_OP(UpdateInfo);
}

std::string DailyRewardManager::CountdownText(TimeSpan elapsed) {
  // Single precision, as the countdown always was; the absolute value makes a clock set back
  // count down from the distance to the claim.
  // A clock set back by more than a day (or a claim time far in the future) would show
  // negative or overflowed numbers: the countdown stops at zero instead.
  const float remaining = std::clamp(86400.0f - static_cast<float>(std::abs(elapsed.TotalSeconds())), 0.0f, 86400.0f);
  const int hours = static_cast<int>(std::trunc(remaining)) / 3600;
  const int minutes = static_cast<int>(std::trunc((remaining - hours * 3600.0f) / 60.0f));
  const int seconds = static_cast<int>(std::trunc(std::fmod(remaining - hours * 3600.0f - minutes * 60.0f, 60.0f)));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d H %02d m %02d s ", hours, minutes, seconds);
  return buf;
}

bool DailyRewardManager::isRewardAvailable() {
  availableReward = 0;
  Prefs& prefs = Prefs::Current();
  // A stored time that no longer reads (changed date conventions, a tampered store) counts as
  // no claim at all: day 1 is offered, and the next claim writes a good time.
  const std::optional<DateTime> last = keys::ReadLastRewardTime(prefs);
  if (!last) return true;
  lastRewardTime = *last;
  const TimeSpan elapsed = WallClock::Current().Now() - lastRewardTime;
  const double days = elapsed.TotalHours() / 24.0;
  lastReward = prefs.GetInt(keys::kLastReward, 0);
  availableReward = lastReward + 1;
  if (days >= 1 && days < 2) {
    if (availableReward >= kCycleDays) availableReward = 0;
    return true;
  }
  if (days >= 2) {
    availableReward = 0;
    prefs.SetInt(keys::kLastReward, keys::kLastRewardNone);
    prefs.Save();
    return true;
  }
  if (TimeRemainingText) TimeRemainingText->SetText(CountdownText(elapsed));
  return false;
}

void DailyRewardManager::Claim() {
  RewardBox* chest = _Rewardbox.get();
  if (chest) chest->gameObject().SetActive(true);
  const int day = availableReward;
  Prefs& prefs = Prefs::Current();
  {
    // The coins and the claim reach the store together, before the chest starts counting.
    PrefsGroup together(prefs);
    if (chest) {
      chest->mRewardType = RewardType::coins;
      if (day >= 0 && day < static_cast<int>(_dailyRewards.size()) && _dailyRewards[day])
        chest->Cashtogive = _dailyRewards[day]->rewardCount;
      chest->credited = false;  // this claim is a gift of its own, even on a chest still open
      chest->Credit();
    }
    prefs.SetInt(keys::kLastReward, day);
    keys::WriteLastRewardTime(prefs, WallClock::Current().Now());
  }
  prefs.Save();
}

void DailyRewardManager::UpdateInfo() {
  for (const Ref<DailyReward>& card : _dailyRewards)
    if (card) card->UpdateInfo(availableReward);
}

void DailyRewardManager::Refresh() {
  UpdateInfo();
  const bool available = isRewardAvailable();
  Show(ClaimBtn, available);
  Show(reaminigTime, !available);
}

void DailyRewardManager::Start() {
  Prefs& prefs = Prefs::Current();
  if (!prefs.HasKey(keys::kLastReward)) {
    prefs.SetInt(keys::kLastReward, keys::kLastRewardNone);
    prefs.Save();
  }
  Refresh();
}

void DailyRewardManager::FixedUpdate() { Refresh(); }

}  // namespace wr
