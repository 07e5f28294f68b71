// The reward chest: its counting steps and what each kind of gift credits.

#include <string>
#include <vector>

#include "content/menu/MenuPanels.hpp"
#include "economy/DailyRewardManager.hpp"
#include "economy/RewardBox.hpp"
#include "economy_fixture.hpp"
#include "platform/ui/Text.hpp"

namespace wr::test {
namespace {

// Checks how the reward chest counts up to an amount and when the gift is actually paid. Counts
// collects the numbers the display would show by feeding RewardBox::NextCount its own result. The
// Chest tests open the real panel, set a gift and run time forward. Payment happens when the chest
// reads the gift, and the visible count is only a display that follows it.
std::vector<int> Counts(int target) {
  std::vector<int> shown;
  // The loop ends only because NextCount goes above the target after reaching it. For a target of
  // 0 this leaves the single entry 0.
  for (int k = 0; k <= target; k = RewardBox::NextCount(k, target)) shown.push_back(k);
  return shown;
}

TEST(ChestCount, StepsShrinkAndLandExactlyOnTheAmount) {
  EXPECT_EQ(Counts(0), std::vector<int>{0});
  const std::vector<int> hundred = Counts(100);
  // Nine steps of ten lead from 0 to 90 and ten steps of one on to 100, which makes 20 numbers
  // with the opening 0.
  EXPECT_EQ(hundred.size(), 20u);
  EXPECT_EQ(hundred[9], 90);
  EXPECT_EQ(hundred[10], 91);
  const std::vector<int> big = Counts(7500);
  EXPECT_EQ(big.size(), 68u);
  // Larger amounts begin with larger strides: 3000 after three steps, then 5500 after five more,
  // which is 500 a step on average.
  EXPECT_EQ(big[3], 3000);
  EXPECT_EQ(big[8], 5500);
  EXPECT_EQ(big.back(), 7500);
  for (int target : {1, 11, 499, 501, 2001, 123456}) EXPECT_EQ(Counts(target).back(), target) << target;
}

class Chest : public EconomyTest {
 protected:
  RewardBox* Open(RewardType kind, int amount) {
    if (!chest) {
      GameObject* panel = BuildDailyRewardPanel(Canvas());
      Frames(1);
      chest = panel->GetComponent<DailyRewardManager>()->_Rewardbox.get();
    }
    // OK hides the chest, so a second gift in the same test has to show it again. The gift is
    // filled in before the next frame, when the chest reads it.
    chest->gameObject().SetActive(true);
    chest->mRewardType = kind;
    chest->Cashtogive = amount;
    return chest;
  }
  RewardBox* chest = nullptr;
};

TEST_F(Chest, ACoinGiftIsCountedThenCreditedAndAnnounced) {
  CurrencyManager* wallet = Wallet(1000);
  std::vector<std::string> seen;
  CurrencyManager::coinsChangedEvent.Add([&](const std::string& k) { seen.push_back(k); });
  RewardBox* box = Open(RewardType::coins, 200);
  Frames(1);
  EXPECT_TRUE(box->CoinsCard->activeSelf());
  EXPECT_EQ(box->TotalCashText->text(), "1000");
  EXPECT_EQ(wallet->GetCoins(), 1200) << "credited before the count starts";
  Seconds(3.2);
  EXPECT_EQ(wallet->GetCoins(), 1200);
  // One event in total proves that the count-up does not credit the coins a second time.
  EXPECT_EQ(seen, std::vector<std::string>{"Coins"});
  EXPECT_EQ(box->cardsFoundText->text(), "200");
  EXPECT_EQ(box->TotalCashText->text(), "1200");
  EXPECT_EQ(box->TotalCashText2->text(), "+200");
  EXPECT_TRUE(box->OkBtn->activeSelf());
  box->OK();
  EXPECT_FALSE(box->gameObject().activeSelf());
}

// Experience adds to the stored "Xp", 5 + 30 = 35, and leaves the wallet alone. The coin gift is
// then closed after half a second and still arrives in full: 10 + 500 = 510.
TEST_F(Chest, ExperienceGoesToTheStoreAndClosingEarlyKeepsTheGift) {
  CurrencyManager* wallet = Wallet(10);
  Prefs::Current().SetInt("Xp", 5);
  RewardBox* box = Open(RewardType::xp, 30);
  Seconds(2);
  EXPECT_EQ(Prefs::Current().GetInt("Xp", 0), 35);
  EXPECT_EQ(wallet->GetCoins(), 10);
  EXPECT_TRUE(box->XpCard->activeSelf());

  box->OK();
  Open(RewardType::coins, 500);
  Seconds(0.5);
  box->OK();  // mid-count: the gift was credited when the chest read it
  Seconds(3);
  EXPECT_EQ(wallet->GetCoins(), 510);
}

}  // namespace
}  // namespace wr::test
