// The spin wheel and its free-spin timer on the menu's panel, and a wheel made by hand for
// the prize-list cases.

#include <cmath>
#include <string>

#include "content/menu/MenuPanels.hpp"
#include "economy/SpinManager.hpp"
#include "economy/SpinWheel.hpp"
#include "economy_fixture.hpp"
#include "platform/ui/Text.hpp"
#include "state/SavedKeys.hpp"

namespace wr::test {
namespace {

// Tests the prize wheel and the free-spin timer. Open builds the menu's panel, where SpinManager
// decides whether a free or a paid spin may start and SpinWheel draws the prize, pays it and
// turns; HandWheel makes a wheel alone with a chosen prize list. Stored keys and the wallet are
// set before Open when the panel has to start from them. UntilStopped then runs the turn out, and
// Angle gives the resting rotation to compare with the drawn prize.
class Spin : public EconomyTest {
 protected:
  SpinManager* Open() {
    root = BuildSpinPanel(Canvas());
    Frames(1);
    auto* spin = root->GetComponent<SpinManager>();
    spin->OpenSpinPanel();
    Frames(1);
    return spin;
  }
  // A bare wheel with these prizes, set up.
  SpinWheel* HandWheel(std::vector<RG_Reward> prizes) {
    auto* wheel = GameObject::Create("HandWheel")->AddComponent<SpinWheel>();
    // The list has to be in place before the first frame, because the wheel works out its angle
    // and its urn from it there.
    wheel->prize = std::move(prizes);
    Frames(1);
    return wheel;
  }
  // Runs frames until the wheel stops (at most 15 s: eight turns take 12 s).
  void UntilStopped(SpinWheel* wheel) {
    // The limit of 900 frames keeps a wheel that never stops from hanging the test; callers that
    // depend on the stop check spinning afterwards.
    for (int i = 0; i < 15 * 60 && wheel->spinning; ++i) Frames(1);
  }
  static bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
  static float Angle(const SpinWheel* w) {
    // fmod keeps the sign of its first argument, so -450 becomes -90 and the next line turns that
    // into 270.
    const float z = std::fmod(w->transform().localEulerAngles().z, 360.0f);
    return z < 0 ? z + 360.0f : z;
  }

  GameObject* root = nullptr;
};

TEST_F(Spin, TheUrnFollowsTheWeightsAndTheSegmentsTheirCount) {
  SpinWheel* wheel = HandWheel({{"A", 1, "", true, "Coins", 100}, {"B", 2, "", true, "Coins", 50},
                                {"C", 3, "", true, "Coins", 0}, {"D", 4, "", true, "Coins", 10},
                                {"E", 5, "", true, "Coins", 10}, {"F", 6, "", true, "Coins", 10},
                                {"G", 7, "", false, "Gems", 10}});
  // 360 / 7 is about 51.43, but the division is done in whole numbers and drops the fraction.
  EXPECT_FLOAT_EQ(wheel->anglePerItem, 51.0f) << "360 div 7";
  // One entry for each unit of weight: 100 + 50 + 0 + 10 + 10 + 10 + 10 = 190.
  EXPECT_EQ(wheel->_probabilityList.size(), 190u);
  wheel->prize.resize(3);
  // A second call has to rebuild the urn and not append to it: the three prizes left give 100 + 50
  // + 0 = 150.
  wheel->initProbaility();
  EXPECT_EQ(wheel->_probabilityList.size(), 150u);
  for (int i = 0; i < 300; ++i) EXPECT_NE(wheel->GetRewardNumber(), 2) << "weight 0 is never drawn";
  EXPECT_EQ(SpinWheel::SegmentLabel({"COINS", 50, "", true, "Coins", 1}), "50 COINS");
  // The amount is left out but the separating space stays, so the label begins with a space.
  EXPECT_EQ(SpinWheel::SegmentLabel({"FREE SPIN", 1, "", false, "hasFreeSpin", 1}), " FREE SPIN");
}

TEST_F(Spin, AFreshInstallOffersTheFreeSpinAndTheWheelStopsOnItsPrize) {
  CurrencyManager* wallet = Wallet(0);
  SpinManager* spin = Open();
  EXPECT_EQ(Prefs::Current().GetInt("hasFreeSpin", 0), 1);
  EXPECT_TRUE(Prefs::Current().HasKey("lastFreeSpinUsed"));
  EXPECT_TRUE(Shown(spin->FreeSpinBtn));
  EXPECT_FALSE(Shown(spin->SpinBtn));
  SpinWheel* wheel = spin->_spinWheel.get();
  EXPECT_EQ(wheel->_rewardTexts[0]->text(), "50 COINS");
  EXPECT_EQ(wheel->_rewardTexts[3]->text(), " FREE SPIN");

  for (int round = 0; round < 3; ++round) {
    Prefs::Current().SetInt("hasFreeSpin", 1);
    // The panel needs frames to notice the raised flag and offer the free spin again.
    Frames(2);
    // Read anew each round, since the prizes of earlier rounds stay in the wallet.
    const int before = wallet->GetCoins();
    const int xp = Prefs::Current().GetInt("Xp", 0);
    spin->UseFreeSpin();
    EXPECT_TRUE(wheel->spinning);
    EXPECT_EQ(Prefs::Current().GetInt("hasFreeSpin", 1), 0);
    EXPECT_FALSE(Shown(spin->FreeSpinBtn));
    UntilStopped(wheel);
    ASSERT_FALSE(wheel->spinning);
    // The wheel rests at the prize index times the segment angle; with segments of 45 degrees,
    // index 3 rests at 135.
    EXPECT_NEAR(Angle(wheel), std::fmod(wheel->itemNumber * wheel->anglePerItem, 360.0f), 0.01f);
    const RG_Reward& won = wheel->prize[wheel->itemNumber];
    EXPECT_TRUE(Shown(wheel->rewardPanel));
    if (won.prefsValue == "Coins") {
      EXPECT_EQ(wallet->GetCoins(), before + won.value);
    } else if (won.prefsValue == "Xp") {
      EXPECT_EQ(Prefs::Current().GetInt("Xp", 0), xp + won.value);
    }
    // Closed by hand, so that the next round has to open it again.
    wheel->rewardPanel->SetActive(false);
  }
}

TEST_F(Spin, APaidSpinTurnsOnlyWhenTheWalletPays) {
  // One coin below the price of 100.
  CurrencyManager* wallet = Wallet(99);
  SpinManager* spin = Open();
  SpinWheel* wheel = spin->_spinWheel.get();
  spin->UsePaidSpin();
  EXPECT_FALSE(wheel->spinning);
  EXPECT_EQ(wallet->GetCoins(), 99);
  EXPECT_TRUE(Shown(wheel->notEnoughCoins));

  // 99 + 101 = 200, and the spin takes 100. A 50-coin prize would therefore leave 150.
  wallet->AddCoins(101);
  spin->UsePaidSpin();
  EXPECT_TRUE(wheel->spinning);
  const RG_Reward& won = wheel->prize[wheel->itemNumber];
  const int paid = 100 + (won.prefsValue == "Coins" ? won.value : 0);  // the prize is paid as it is drawn
  EXPECT_EQ(wallet->GetCoins(), paid);
  spin->UsePaidSpin();  // ignored while turning, and not charged
  EXPECT_EQ(wallet->GetCoins(), paid);
  // The free spin pressed while a paid spin turns is used up and spins nothing.
  spin->UseFreeSpin();
  EXPECT_EQ(Prefs::Current().GetInt("hasFreeSpin", 1), 0);
  UntilStopped(wheel);
}

TEST_F(Spin, TheTimerCountsDownAndOffersTheSpinWhenItRunsOut) {
  Wallet(0);
  Prefs::Current().SetInt("hasFreeSpin", 0);
  // Stamped before Open, so the panel starts with a spin that has just been used.
  keys::WriteLastFreeSpinUsed(Prefs::Current(), clock->Now());
  SpinManager* spin = Open();
  spin->TimeToOpen = 86400000;  // a day
  EXPECT_FALSE(Shown(spin->FreeSpinBtn));
  EXPECT_TRUE(Shown(spin->SpinBtn));
  EXPECT_TRUE(Shown(spin->AdSpinBtn));
  spin->lastFreeSpinUsed = static_cast<std::uint64_t>(clock->Now().Ticks());  // the clock runs with the frames
  // Five hours of the 24 are gone, which leaves the 19 hours shown below.
  clock->Add(5 * 3600);
  spin->UpdateText();
  EXPECT_EQ(spin->timeText->text(), "19h 00m 00s");
  EXPECT_FALSE(spin->HasFreeSpin());

  // Together with the five hours before, this is one second past the full day.
  clock->Add(19 * 3600 + 1);
  // No direct call this time: the panel has to find the expired timer in its own frame.
  engine.Frame(0.02);
  EXPECT_TRUE(Shown(spin->FreeSpinBtn));
  EXPECT_FALSE(Shown(spin->SpinBtn));
  EXPECT_EQ(spin->timeText->text(), "00:00:00");
}

TEST_F(Spin, AClockSetBackOrAnAdvertOffersTheSpin) {
  Wallet(0);
  Prefs::Current().SetInt("hasFreeSpin", 0);
  keys::WriteLastFreeSpinUsed(Prefs::Current(), clock->Now());
  SpinManager* spin = Open();
  // In milliseconds: four hours are 14,400,000.
  spin->TimeToOpen = 4 * 3600 * 1000.0f;
  EXPECT_FALSE(spin->HasFreeSpin());
  clock->Add(-60);  // earlier than the stored spin: the unsigned difference is enormous
  EXPECT_TRUE(spin->HasFreeSpin());
  // Undoing the step back withdraws the offer, so HasFreeSpin works from the clock at each call
  // and keeps no earlier answer.
  clock->Add(60);
  EXPECT_FALSE(spin->HasFreeSpin());
  Prefs::Current().SetInt("hasFreeSpin", 1);  // the free-spin advert's reward
  engine.Frame(0.02);
  EXPECT_TRUE(Shown(spin->FreeSpinBtn));
}

TEST_F(Spin, ANonAdditivePrizeOnTheWalletKeyStillAddsToTheWallet) {
  CurrencyManager* wallet = Wallet(10);
  SpinWheel* wheel = HandWheel({{"JACKPOT", 500, "", false, "Coins", 100}, {"GEMS", 3, "", false, "Gems", 0}});
  // Chosen by hand, so that PayPrize is tested without a draw or a turn.
  wheel->itemNumber = 0;
  wheel->PayPrize();
  // 10 + 500: on the coin key the prize is added although its additive flag is false.
  EXPECT_EQ(wallet->GetCoins(), 510);
  EXPECT_TRUE(Log::Contains("Prize Coins : 500"));
  Prefs::Current().SetInt("Gems", 40);
  wheel->itemNumber = 1;
  // The same flag on another key replaces the stored 40 with 3.
  wheel->PayPrize();
  EXPECT_EQ(Prefs::Current().GetInt("Gems", 0), 3) << "set, not added";
}

}  // namespace
}  // namespace wr::test
