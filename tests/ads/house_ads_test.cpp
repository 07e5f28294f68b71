// House adverts as the player meets them: panels on a top canvas, a close that waits 3 s, a
// rewarded countdown that pays only at its end, all on real time.

#include "ads/RewardedAdManager.hpp"
#include "ads_fixture.hpp"
#include "platform/ads/HouseAdProvider.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Text.hpp"

namespace wr::test {
namespace {

// Runs the same facade against the provider that draws real panels, so the tests look at objects
// on its canvas and press its buttons.
class HouseAds : public AdsFixture<HouseAdProvider> {
 protected:
  HouseAdProvider& provider() override { return house; }

  static HouseAdLook Look() {
    HouseAdLook look;
    look.interstitial.headline = "RULE THE SAVANNAH";
    // Only this unit is listed as a test unit. An interstitial from MakeFacade(true) is therefore
    // marked "TEST AD", while the banner "prod/banner" is marked "AD".
    look.testUnits = {"test/inter"};
    return look;
  }

  // Null both before the provider has made its canvas and when the canvas has no such panel, so a
  // null check works for an advert that was never shown and for one that has closed.
  GameObject* Panel(const char* name) const {
    return house.canvas() ? house.canvas()->FindChild(name) : nullptr;
  }
  GameObject* CloseOf(const char* name) const {
    GameObject* p = Panel(name);
    return p ? p->FindChild("CloseButton") : nullptr;
  }
  // Needs the panel to be up, as nothing on the way to the text is checked for null.
  std::string Countdown(const char* name) const {
    return Panel(name)->FindChild("Countdown")->GetComponent<Text>()->text();
  }
  // The button exists on the panel while it is still hidden, so finding it is not enough. It has
  // to be active before it is pressed, as it would be for a player.
  void Close(const char* name) {
    ASSERT_NE(CloseOf(name), nullptr);
    ASSERT_TRUE(CloseOf(name)->activeInHierarchy()) << name << ": the close button is not up";
    EXPECT_TRUE(CloseOf(name)->GetComponent<Button>()->Press());
  }

  HouseAdProvider house{HouseAdTiming{}, Look()};
};

TEST_F(HouseAds, InterstitialLoadsAfterADelayAndClosesOnlyAfterThreeSeconds) {
  AdsManager* facade = MakeFacade(true);
  // Not loaded at 0.9 s but loaded at 1.1 s, which puts the load delay between the two.
  Run(0.9);
  EXPECT_FALSE(facade->interstitial->IsLoaded());
  Run(0.2);
  ASSERT_TRUE(facade->interstitial->IsLoaded());
  Time::SetTimeScale(0);  // adverts run on real time: a paused game does not hold them
  facade->ShowInter();
  ASSERT_NE(Panel("Interstitial"), nullptr);
  EXPECT_EQ(Panel("Interstitial")->FindChild("Headline")->GetComponent<Text>()->text(), "RULE THE SAVANNAH");
  EXPECT_EQ(Panel("Interstitial")->FindChild("AdMark")->GetComponent<Text>()->text(), "TEST AD");
  EXPECT_EQ(house.canvas()->GetComponent<Canvas>()->sortingOrder, HouseAdProvider::kSortingOrder);
  // The close button is checked at 0.05 s, at 2.95 s and, through Close, at 3.05 s after the show,
  // one step either side of the 3 s wait.
  Run(0.05);
  EXPECT_EQ(Countdown("Interstitial"), "Close in 3");
  EXPECT_FALSE(CloseOf("Interstitial")->activeInHierarchy());
  Run(2.9);
  EXPECT_FALSE(CloseOf("Interstitial")->activeInHierarchy());
  Run(0.1);
  Close("Interstitial");
  Run(0.05);
  EXPECT_EQ(Panel("Interstitial"), nullptr);
  EXPECT_TRUE(Log::Contains("HandleAdClosed event received"));
}

TEST_F(HouseAds, RewardedAdvertPaysAfterItsCountdownAndNotWhenClosedEarly) {
  GameObject* o = GameObject::Create("RewardedAds");
  auto* loader = o->AddComponent<RewardedAdManager>();
  int earned = 0;
  Run(1.1);
  ASSERT_TRUE(loader->rewardedAd->IsLoaded());
  // The handler belongs to this one advert object. The loader makes a new object for the next
  // advert, so it has to be added again further down.
  loader->rewardedAd->OnUserEarnedReward.Add([&](const AdReward&) { ++earned; });
  loader->ShowRewardedAd(4);
  Run(0.05);
  EXPECT_EQ(Countdown("Rewarded"), "Reward in 5");
  EXPECT_TRUE(CloseOf("Rewarded")->activeInHierarchy()) << "a rewarded advert can always be closed";
  Run(4.0);
  Close("Rewarded");  // before its end
  // The close came at 4.05 s of a 5 s countdown. Three more seconds pass the point where it would
  // have paid, so a countdown still running after the close would show up in earned.
  Run(3.0);
  EXPECT_EQ(earned, 0);
  EXPECT_EQ(Panel("Rewarded"), nullptr);
  EXPECT_EQ(Prefs::Current().GetInt("hasFreeSpin", 0), 0);

  loader->ShowRewardedAd(4);  // used up: this press only loads a fresh one
  Run(1.1);
  loader->rewardedAd->OnUserEarnedReward.Add([&](const AdReward&) { ++earned; });
  loader->ShowRewardedAd(4);
  // Just past the 5 s countdown. The panel stays up after paying and waits for the player to close
  // it.
  Run(5.1);
  EXPECT_EQ(earned, 1);
  EXPECT_EQ(Countdown("Rewarded"), "Reward earned!");
  Close("Rewarded");
  Run(0.05);
  EXPECT_EQ(Panel("Rewarded"), nullptr);
}

TEST_F(HouseAds, BannersStayAcrossTheirLifeAndGoWhenDestroyed) {
  AdsManager* facade = MakeFacade(false, true, true);
  Run(1.1);
  ASSERT_NE(Panel("Banner"), nullptr);
  EXPECT_EQ(Panel("Banner")->FindChild("AdMark")->GetComponent<Text>()->text(), "AD");
  facade->ShowBigBanner();
  Run(1.1);
  ASSERT_NE(Panel("LargeBanner"), nullptr);
  EXPECT_EQ(house.OnScreen(AdKind::LargeBanner), 1);
  facade->CloseBigBanner();
  Run(0.05);
  EXPECT_EQ(Panel("LargeBanner"), nullptr);
  Destroy(&facade->gameObject());  // a dropped banner leaves the screen with its handle
  Run(0.1);
  EXPECT_EQ(Panel("Banner"), nullptr);
}

TEST_F(HouseAds, ScriptedAnswersStillTakePrecedence) {
  AdsManager* facade = MakeFacade(false);
  Run(1.1);
  // The queued outcome answers the show in place of a panel, which is why no panel is found even
  // before the next frame. The close event still reaches the facade within the frames that follow.
  house.QueueShow(AdShowOutcome::Close);
  facade->ShowInter();
  EXPECT_EQ(Panel("Interstitial"), nullptr);
  Run(0.05);
  EXPECT_TRUE(Log::Contains("HandleAdClosed event received"));
}

}  // namespace
}  // namespace wr::test
