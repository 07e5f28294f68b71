// Rewards are in the store the moment they are decided: at every frame of the chest's count
// and the wheel's turn, what a crash would leave (the committed store) already holds the
// reward together with what records it, and never one without the other.

#include <functional>
#include <string>

#include "content/menu/MenuPanels.hpp"
#include "economy/DailyReward.hpp"
#include "economy/DailyRewardManager.hpp"
#include "economy/RewardBox.hpp"
#include "economy/SpinManager.hpp"
#include "economy/SpinWheel.hpp"
#include "economy_fixture.hpp"
#include "platform/ui/Text.hpp"
#include "state/SavedKeys.hpp"

namespace wr::test {
namespace {

// Checks that a daily claim, a reward chest and a wheel spin pay into the committed store in the
// same step that records them. Each test sets a balance with Wallet, builds the menu panel on the
// shared canvas and triggers the payout. It then compares Committed values, and EveryFrame repeats
// the comparison after each frame so that the animation can neither delay, repeat nor undo the
// payment.
class PaidAtOnce : public EconomyTest {
 protected:
  // static_cast checks nothing at run time, so the current store must really be a MemoryPrefs.
  MemoryPrefs& Store() { return static_cast<MemoryPrefs&>(Prefs::Current()); }
  int Committed(const char* key, int def = 0) { return Store().CommittedInt(key, def); }
  // Runs `seconds` of frames, checking `consistent` on the committed store after each.
  void EveryFrame(double seconds, const std::function<void()>& consistent) {
    // The product is cut to a whole number of frames: 4 s gives 240, 13.5 s gives 810.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frames(1);
      consistent();
      // Stops at the first bad frame; otherwise one wrong sum would be reported again for hundreds
      // of frames.
      if (HasFailure()) return;
    }
  }
};

TEST_F(PaidAtOnce, TheDailyClaimCommitsCoinsAndClaimTogether) {
  Wallet(40);
  GameObject* panel = BuildDailyRewardPanel(Canvas());
  Frames(2);
  auto* daily = panel->GetComponent<DailyRewardManager>();
  ASSERT_EQ(daily->availableReward, 0);
  const int gift = daily->_dailyRewards[0]->rewardCount;
  daily->Claim();
  auto paid = [&] {
    EXPECT_EQ(Committed("Coins"), 40 + gift);
    // The default of -5 keeps a missing key from passing as reward index 0.
    EXPECT_EQ(Committed("lastReward", -5), 0);
    EXPECT_TRUE(Store().FindCommitted("lastRewardTime").has_value());
  };
  // Checked before another frame runs, so the commit has to happen inside Claim itself.
  paid();
  EveryFrame(4, paid);
  RewardBox* chest = daily->_Rewardbox.get();
  EXPECT_EQ(chest->TotalCashText->text(), std::to_string(40 + gift)) << "the count shows the paid sum";
  EXPECT_TRUE(chest->OkBtn->activeSelf());
}

TEST_F(PaidAtOnce, AChestClosedMidCountKeepsItsGift) {
  CurrencyManager* wallet = Wallet(10);
  GameObject* panel = BuildDailyRewardPanel(Canvas());
  Frames(1);
  RewardBox* chest = panel->GetComponent<DailyRewardManager>()->_Rewardbox.get();
  chest->gameObject().SetActive(true);
  chest->mRewardType = RewardType::coins;
  // Set after activation but before the next frame, in which the chest pays: 10 + 500 = 510.
  chest->Cashtogive = 500;
  Frames(1);
  EXPECT_EQ(Committed("Coins"), 510);
  chest->OK();
  // Three more seconds give a late second payment the chance to show up.
  Seconds(3);
  EXPECT_EQ(wallet->GetCoins(), 510) << "paid once, kept when closed early";
}

struct SpinCase {
  const char* name;
  int coins;  // balance before
  bool free;  // the free spin, or a paid one
};

class PaidSpin : public PaidAtOnce, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(PaidSpin, DebitSpinStateAndPrizeAreOneCommit) {
  const SpinCase& c = GetParam();
  CurrencyManager* wallet = Wallet(c.coins);
  GameObject* root = BuildSpinPanel(Canvas());
  Frames(1);
  auto* spin = root->GetComponent<SpinManager>();
  SpinWheel* wheel = spin->_spinWheel.get();
  spin->OpenSpinPanel();
  Frames(1);
  // Taken before the spin because the prize may be added to it.
  const int xp = Committed("Xp");
  if (c.free) {
    spin->UseFreeSpin();
  } else {
    spin->UsePaidSpin();
  }
  ASSERT_TRUE(wheel->spinning);
  // The prize is already drawn when the turn starts, so the expected sum is known from the first
  // frame.
  const RG_Reward& won = wheel->prize[wheel->itemNumber];
  // With a cost of 100 and a 50-coin prize, the paid case goes from 250 to 200 and the free case
  // from 0 to 50.
  const int coinsAfter = c.coins - (c.free ? 0 : wheel->paidSpinCost) + (won.prefsValue == "Coins" ? won.value : 0);
  auto paid = [&] {
    EXPECT_EQ(Committed("Coins"), coinsAfter) << won._name;
    if (won.prefsValue == "Xp") {
      EXPECT_EQ(Committed("Xp"), xp + won.value);
    }
    if (c.free) {
      // Read with default 1, so a key that was never committed fails here.
      EXPECT_EQ(Committed("hasFreeSpin", 1), 0);
    }
  };
  paid();
  EveryFrame(13.5, paid);
  EXPECT_FALSE(wheel->spinning);
  EXPECT_EQ(wallet->GetCoins(), coinsAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, PaidSpin,
                         ::testing::Values(SpinCase{"Free", 0, true}, SpinCase{"Paid", 250, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace wr::test
