// The rewarded-advert loader and the reward panels it pays through: every reward number, the
// messages and their 2 s, and the adverts that never pay.

#include <string>

#include "ads/RewardedAdManager.hpp"
#include "ads_fixture.hpp"
#include "economy/CurrencyManager.hpp"
#include "economy/PlayerSelManager.hpp"
#include "economy/RewardAdPanels.hpp"
#include "frontend/MainMenu.hpp"
#include "level/GameUIManager.hpp"
#include "platform/Prefs.hpp"

namespace wr::test {
namespace {

// Puts the loader and the reward panels on one object, beside a wallet, a menu with its stand and
// a HUD, so that a reward can be followed from the button press to the place it changes.
class Rewards : public AdsFixture<> {
 protected:
  ScriptedAdProvider& provider() override { return ads; }

  void SetUp() override {
    // The base goes first, so the provider is installed before any component that asks for adverts
    // is created.
    AdsFixture::SetUp();
    BuildScope scope;
    wallet = GameObject::Create("Wallet")->AddComponent<CurrencyManager>();
    // The menu and the stand, switched off so only what a reward calls runs.
    GameObject* menu = GameObject::Create("Menu");
    stand = menu->AddComponent<PlayerSelManager>();
    stand->SetEnabled(false);
    menu->AddComponent<MainMenu>()->SetEnabled(false);
    hud = GameObject::Create("HUD")->AddComponent<GameUIManager>();
    hud->SetEnabled(false);
    GameObject* o = GameObject::Create("RewardedAds");
    loader = o->AddComponent<RewardedAdManager>();
    panels = o->AddComponent<RewardAdPanels>();
    // Pairs the address of each panel field with a name, so one loop makes the three message
    // objects and links them.
    for (auto [field, name] : {std::pair{&panels->Reward, "Reward"}, std::pair{&panels->Skipped, "Skipped"},
                               std::pair{&panels->Failed, "Failed"}}) {
      GameObject* m = GameObject::Create(name, o);
      // Messages begin hidden, so activeSelf later tells that a reward or a failure has shown one.
      m->SetActive(false);
      *field = m;
    }
    panels->_playerSelManager = stand;
  }

  // Presses a reward button once the advert has loaded, and lets the advert play.
  void Watch(int rewardNum) {
    loader->ShowRewardedAd(rewardNum);
    // Three frames are enough for the scripted advert to show, pay and be replaced by the next
    // load, so calls to Watch can follow each other.
    Run(0.05);
  }

  ScriptedAdProvider ads;
  CurrencyManager* wallet = nullptr;
  PlayerSelManager* stand = nullptr;
  GameUIManager* hud = nullptr;
  RewardedAdManager* loader = nullptr;
  RewardAdPanels* panels = nullptr;
};

// The wallet goes 0, 1000 for the free coins, 1300 with the level's 300, 1600 when doubling adds
// 300 more, and 2800 when tripling the 600 adds 1200. The HUD total goes 300, 600, 1800.
TEST_F(Rewards, EachRewardNumberPaysItsReward) {
  Run(0.05);  // the first advert loads
  ASSERT_TRUE(loader->rewardedAd && loader->rewardedAd->IsLoaded());
  EXPECT_TRUE(Log::Contains("HandleRewardedAdLoaded"));

  Watch(0);  // free coins, paid with the message
  EXPECT_TRUE(panels->Reward->activeSelf());
  EXPECT_EQ(wallet->GetCoins(), 1000);

  // Stands for a finished level that has already paid its 300 coins. The multiplying rewards then
  // add only the difference.
  hud->TotalReward = 300;
  wallet->AddCoins(300);
  Watch(1);  // double: the extra is paid at once, the panel shows it 2 s later
  EXPECT_EQ(wallet->GetCoins(), 1600);
  Run(2.0);
  // Checked again after the delay, because the step that updates the panel must not pay a second
  // time.
  EXPECT_EQ(wallet->GetCoins(), 1600);
  EXPECT_EQ(hud->TotalReward, 600);

  Watch(2);  // triple of the latest reward
  Run(2.0);
  EXPECT_EQ(hud->TotalReward, 1800);
  EXPECT_EQ(wallet->GetCoins(), 1000 + 1800);

  Watch(4);
  EXPECT_EQ(Prefs::Current().GetInt("hasFreeSpin", 0), 1);
  Watch(4);  // a second one while one waits: still one free spin
  EXPECT_EQ(Prefs::Current().GetInt("hasFreeSpin", 0), 1);

  const int coins = wallet->GetCoins();
  Watch(99);  // unknown: the message, nothing paid
  EXPECT_TRUE(panels->Reward->activeSelf());
  Run(2.5);
  EXPECT_EQ(wallet->GetCoins(), coins);
  // One load at the start and one after each of the six calls to Watch, the unknown number
  // included.
  EXPECT_EQ(ads.RequestCount(AdKind::Rewarded), 1 + 6) << "a fresh advert after every reward";
}

TEST_F(Rewards, ThreeAdvertsUnlockACreatureThatNeedsThree) {
  // The selected number becomes part of the preference keys read below, "AdsToWatch2" and "Cars2".
  stand->SelectedPlayerNum = 2;
  stand->AdsToWatchNum = 3;
  Run(0.05);
  for (int i = 1; i <= 3; ++i) {
    Watch(3);
    EXPECT_TRUE(panels->Reward->activeSelf());
    EXPECT_EQ(Prefs::Current().GetInt("AdsToWatch2", 0), i);
    // The creature is unlocked by the third advert and not before: the count goes 1, 2, 3 while
    // the unlock stays 0, 0 and then 1.
    EXPECT_EQ(Prefs::Current().GetInt("Cars2", 0), i == 3 ? 1 : 0);
  }
}

TEST_F(Rewards, TwoQuickRewardsOverlapAndTheMessageGoesTwoSecondsAfterTheFirst) {
  Run(0.05);
  Watch(4);
  Run(0.5);
  Watch(4);
  // This ends 2.0 s after the first press and 1.45 s after the second. The next 0.2 s hides the
  // message, though the second reward alone would have kept it until about 2.55 s.
  Run(1.4);
  EXPECT_TRUE(panels->Reward->activeSelf());
  Run(0.2);
  EXPECT_FALSE(panels->Reward->activeSelf());
}

TEST_F(Rewards, PressesBeforeTheAdvertLoadedOnlyRestartTheLoad) {
  // Set before the first frame, so the load made at start is already slow and both presses arrive
  // while nothing is ready.
  ads.loadDelay = 1.0;
  Run(0.05);
  loader->ShowRewardedAd(0);
  loader->ShowRewardedAd(0);
  Run(2.0);
  EXPECT_EQ(wallet->GetCoins(), 0);
  EXPECT_FALSE(panels->Reward->activeSelf());
  // One load at the start and one for each of the two presses.
  EXPECT_EQ(ads.RequestCount(AdKind::Rewarded), 3);
  EXPECT_TRUE(Log::Contains("NotLoaded"));
  // Compares whole lines, because "AdLoaded" is also the tail of the longer line
  // "HandleRewardedAdLoaded", which a search for part of a line would find.
  for (const std::string& line : Log::Lines()) EXPECT_NE(line, "AdLoaded");
}

TEST_F(Rewards, ClosedEarlyPaysNothingAndShowsNoMessage) {
  Run(0.05);
  ads.QueueShow(AdShowOutcome::Close);
  Watch(0);
  // Leaves time for a late reward to arrive, so the checks do not pass merely because they came
  // too soon.
  Run(1.5);
  EXPECT_EQ(wallet->GetCoins(), 0);
  EXPECT_FALSE(panels->Reward->activeSelf());
  EXPECT_FALSE(Log::Contains("HandleUserEarnedReward"));
}

TEST_F(Rewards, AnAdvertThatCannotShowSaysSoForTwoSeconds) {
  Run(0.05);
  ads.QueueShow(AdShowOutcome::Fail);
  Watch(0);
  EXPECT_TRUE(panels->Failed->activeSelf());
  EXPECT_TRUE(Log::Contains("No Ad"));
  EXPECT_TRUE(Log::Contains("HandleRewardedAdFailedToShow"));
  Run(2.0);
  EXPECT_FALSE(panels->Failed->activeSelf());
  EXPECT_EQ(wallet->GetCoins(), 0);

  // Called directly, since no advert outcome in these tests leads to the skipped message.
  loader->AdSkipped();
  EXPECT_TRUE(panels->Skipped->activeSelf());
  EXPECT_TRUE(Log::Contains("Ad Skipped"));
  Run(2.05);
  EXPECT_FALSE(panels->Skipped->activeSelf());
}

TEST_F(Rewards, TestModeLoadsTheTestRewardedUnit) {
  // The facade is built before the loader's first frame, so the first rewarded request already
  // follows its test mode and does not use this identifier.
  loader->rewardedAdId = "prod/rewarded";
  AdsManager* facade = MakeFacade(true);
  Run(0.05);
  EXPECT_EQ(ads.LastUnit(AdKind::Rewarded), AdsManager::kTestRewardedUnitId);
  facade->showTestAds = false;
  // The mode is read each time an advert is created, not remembered from the start, so the changed
  // flag takes effect at once and no frame is needed.
  loader->CreateRewardedAd();
  EXPECT_EQ(ads.LastUnit(AdKind::Rewarded), "prod/rewarded");
}

TEST_F(Rewards, OfflineTheRewardedAdvertFailsToLoadAndPaysNothing) {
  // Switched off before the first frame, so the loader's very first request already meets the
  // missing network.
  AdServices::SetNetworkReachable(false);
  Run(0.05);
  EXPECT_FALSE(loader->rewardedAd->IsLoaded());
  Watch(0);
  Run(1.5);
  EXPECT_EQ(wallet->GetCoins(), 0);
  EXPECT_TRUE(Log::Contains("NotLoaded"));
}

}  // namespace
}  // namespace wr::test
