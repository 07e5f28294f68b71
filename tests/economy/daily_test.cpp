// The daily reward's seven-day cycle on the menu's panel, against a hand-set wall clock.

#include <string>

#include "content/menu/MenuPanels.hpp"
#include "economy/DailyReward.hpp"
#include "economy/DailyRewardManager.hpp"
#include "economy/RewardBox.hpp"
#include "economy_fixture.hpp"
#include "platform/ui/Text.hpp"
#include "state/SavedKeys.hpp"

namespace wr::test {
namespace {

// Writes a last claim into the saved values, opens the daily panel and checks what it offers. The
// state rests on two saved values: the index of the last day claimed and the time of that claim.
// Opening the panel compares that time with the clock and decides between the claim button and the
// countdown. A claim fills in the chest, stores the new day and time, and the panel catches up
// over the next frames.
class Daily : public EconomyTest {
 protected:
  DailyRewardManager* Open() {
    panel = BuildDailyRewardPanel(Canvas());
    Frames(2);
    return panel->GetComponent<DailyRewardManager>();
  }
  // A claim `hoursAgo` hours before now of day index `day`.
  void ClaimedBefore(int day, double hoursAgo) {
    Prefs::Current().SetInt("lastReward", day);
    // A negative hoursAgo puts the claim in the future, as happens when the player sets the clock
    // back.
    keys::WriteLastRewardTime(Prefs::Current(), clock->Now().AddHours(-hoursAgo));
  }
  // False for a missing object as well as for one hidden by itself or through a parent.
  static bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

  GameObject* panel = nullptr;
};

TEST_F(Daily, AFirstVisitOffersDayOne) {
  DailyRewardManager* daily = Open();
  // The fallback of 5 would come back if the key were missing, so -1 proves that opening the panel
  // stored it.
  EXPECT_EQ(Prefs::Current().GetInt("lastReward", 5), -1);
  EXPECT_TRUE(daily->isRewardAvailable());
  EXPECT_EQ(daily->availableReward, 0);
  EXPECT_TRUE(Shown(daily->ClaimBtn));
  EXPECT_FALSE(Shown(daily->reaminigTime));
  ASSERT_EQ(daily->_dailyRewards.size(), 7u);
  EXPECT_EQ(daily->_dailyRewards[0]->dayText->text(), "DAY 1");
  EXPECT_EQ(daily->_dailyRewards[6]->rewardText->text(), "+2000");
  EXPECT_TRUE(Shown(daily->_dailyRewards[0]->hint));
  EXPECT_TRUE(Shown(daily->_dailyRewards[1]->xlock));
}

// One saved claim and what the panel must make of it. Days are counted from 0, so index 6 is day
// seven, and a storedLast of -1 means the cycle has started over.
struct CycleCase {
  int lastDay;       // index claimed
  double hoursAgo;   // since that claim
  bool available;
  int offered;       // availableReward afterwards
  int storedLast;    // "lastReward" afterwards
};

class DailyCycle : public Daily, public ::testing::WithParamInterface<CycleCase> {};

// The claim button and the countdown exclude each other, so both are checked against the same
// flag.
TEST_P(DailyCycle, FollowsTheClock) {
  const CycleCase& c = GetParam();
  ClaimedBefore(c.lastDay, c.hoursAgo);
  DailyRewardManager* daily = Open();
  EXPECT_EQ(daily->isRewardAvailable(), c.available);
  EXPECT_EQ(daily->availableReward, c.offered);
  EXPECT_EQ(Prefs::Current().GetInt("lastReward", 99), c.storedLast);
  EXPECT_EQ(Shown(daily->ClaimBtn), c.available);
  EXPECT_EQ(Shown(daily->reaminigTime), !c.available);
}

// From 24 hours up to but not including 48, the next day is offered, and index 6 wraps round to 0.
// From 48 hours the streak is lost and the stored day becomes -1. Below 24 hours the next day is
// already named but cannot be claimed.
INSTANTIATE_TEST_SUITE_P(Cases, DailyCycle,
                         ::testing::Values(CycleCase{0, 23.99, false, 1, 0},  // not yet
                                           CycleCase{0, 24.0, true, 1, 0},    // exactly one day: next day
                                           CycleCase{3, 47.9, true, 4, 3},
                                           CycleCase{0, 48.0, true, 0, -1},   // exactly two days: day 1 again
                                           CycleCase{6, 30.0, true, 0, 6},    // after day 7, day 1
                                           CycleCase{2, -5.0, false, 3, 2})); // clock set back

TEST_F(Daily, TheCountdownReadsTheTimeLeft) {
  // The argument is the time since the claim, and the text shows what is left of 24 hours:
  // 24:00:00 less 18:56:51 is 05:03:09.
  EXPECT_EQ(DailyRewardManager::CountdownText(TimeSpan::FromSeconds(18 * 3600 + 56 * 60 + 51)), "05 H 03 m 09 s ");
  // A clock set back five hours counts from the distance: 19 h left.
  EXPECT_EQ(DailyRewardManager::CountdownText(TimeSpan::FromSeconds(-5 * 3600.0)), "19 H 00 m 00 s ");
  ClaimedBefore(0, -5);
  DailyRewardManager* daily = Open();
  EXPECT_EQ(daily->TimeRemainingText->text(), "19 H 00 m 00 s ");
}

// A claim of index 1 made 25 hours ago offers index 2, worth 300. The claim is saved at once,
// while the highlight needs two frames to move on to index 3.
TEST_F(Daily, AClaimOpensTheChestAndTheHighlightFollowsOneStepLate) {
  CurrencyManager* wallet = Wallet(40);
  ClaimedBefore(1, 25);
  DailyRewardManager* daily = Open();
  ASSERT_EQ(daily->availableReward, 2);
  daily->Claim();
  RewardBox* chest = daily->_Rewardbox.get();
  EXPECT_TRUE(chest->gameObject().activeInHierarchy());
  EXPECT_EQ(chest->Cashtogive, 300);
  EXPECT_EQ(chest->mRewardType, RewardType::coins);
  EXPECT_EQ(Prefs::Current().GetInt("lastReward", 0), 2);
  EXPECT_EQ(Prefs::Current().GetString("lastRewardTime"), clock->Now().ToString());

  // The step after the claim still draws the old state, then re-evaluates.
  engine.Frame(0.02);
  EXPECT_TRUE(Shown(daily->_dailyRewards[2]->hint));
  EXPECT_FALSE(Shown(daily->ClaimBtn));
  engine.Frame(0.02);
  EXPECT_TRUE(Shown(daily->_dailyRewards[3]->hint)) << "next day highlighted during the countdown";
  EXPECT_TRUE(Shown(daily->_dailyRewards[2]->tickmark));
  EXPECT_TRUE(Shown(daily->_dailyRewards[0]->tickmark));
  EXPECT_EQ(daily->TimeRemainingText->text(), "23 H 59 m 59 s ");

  Seconds(4);  // the chest counts 300 in and pays it
  // 40 coins plus the 300 from the chest; Claim itself only hands the amount over.
  EXPECT_EQ(wallet->GetCoins(), 340);
  EXPECT_TRUE(Shown(chest->OkBtn));
}

// The countdown uses the distance to the claim, so a claim 30 hours ahead would leave 24 - 30 = -6
// hours. The text stops at zero instead, and the reward stays locked.
TEST_F(Daily, AClaimInTheFutureNeverShowsANegativeCountdown) {
  for (const char* when : {"2026/06/03 11:59:58", "9999/12/31 23:59:59"}) {
    Prefs::Current().SetInt("lastReward", 2);
    Prefs::Current().SetString("lastRewardTime", when);
    DailyRewardManager* daily = Open();
    EXPECT_FALSE(daily->isRewardAvailable()) << when;
    EXPECT_EQ(daily->TimeRemainingText->text(), "00 H 00 m 00 s ") << when;
  }
}

TEST_F(Daily, AnUnreadableClaimTimeOffersDayOne) {
  Prefs::Current().SetInt("lastReward", 4);
  // The time is written day first with dots, unlike the slashed year-first form used above. It
  // cannot be read, so the stored day 4 is ignored and the cycle starts over.
  Prefs::Current().SetString("lastRewardTime", "23.12.2026 10:00");
  DailyRewardManager* daily = Open();
  EXPECT_TRUE(daily->isRewardAvailable());
  EXPECT_EQ(daily->availableReward, 0);
}

}  // namespace
}  // namespace wr::test
