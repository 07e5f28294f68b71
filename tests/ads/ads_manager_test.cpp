// The advert facade over a scripted provider: start-up, unit identifiers, banners, the
// interstitial cycle, the video service and the network setting.

#include <string>

#include "ads_fixture.hpp"
#include "support/EngineFixture.hpp"

namespace wr::test {
namespace {

// The same provider serves adverts and videos, so request counts are told apart by AdKind.
class Facade : public AdsFixture<> {
 protected:
  ScriptedAdProvider& provider() override { return ads; }
  ScriptedAdProvider ads;
};

TEST_F(Facade, StartInitialisesBothServicesAndLoadsTheFirstInterstitial) {
  MakeFacade(false);
  // Six frames cover both the facade's start and the provider's answer to the first load, which
  // the checks below rely on.
  Run(0.1);
  EXPECT_TRUE(ads.initialized());
  EXPECT_EQ(ads.videoGameId(), "game-1");
  EXPECT_TRUE(Log::Contains("Desktop is supported by the video advertising service"));
  EXPECT_TRUE(Log::Contains("Init Success"));
  EXPECT_EQ(ads.RequestCount(AdKind::Interstitial), 1);
  EXPECT_TRUE(Log::Contains("HandleAdLoaded event received"));
  EXPECT_EQ(ads.RequestCount(AdKind::Banner), 0) << "no banner unless asked for at start";
}

// There is no separate test unit for the large banner, so in test mode both banner kinds have to
// use testBannerAdId.
TEST_F(Facade, TestModeUsesOnlyTestUnitsAndRunsTheVideoServiceInTestMode) {
  struct Case {
    bool testAds;
    const char* banner;
    const char* big;
    const char* inter;
  };
  for (const Case c : {Case{true, "test/banner", "test/banner", "test/inter"},
                       Case{false, "prod/banner", "prod/big", "prod/inter"}}) {
    SCOPED_TRACE(c.testAds ? "test mode" : "production");
    // The banner is asked for at start here, so that LastUnit has a plain banner to report next to
    // the large one.
    AdsManager* facade = MakeFacade(c.testAds, true, true);
    Run(0.1);
    facade->ShowBigBanner();
    Run(0.1);
    EXPECT_EQ(ads.LastUnit(AdKind::Banner), c.banner);
    EXPECT_EQ(ads.LastUnit(AdKind::LargeBanner), c.big);
    EXPECT_EQ(ads.LastUnit(AdKind::Interstitial), c.inter);
    EXPECT_EQ(ads.videoTestMode(), c.testAds);
    // The facade is a single instance, and a second one alive beside it would remove itself before
    // its start. The first case's object therefore has to be gone, with frames run to let the
    // destruction happen, before the loop makes the next.
    Destroy(&facade->gameObject());
    Run(0.1);
  }
}

TEST_F(Facade, EachPauseMakesALargeBannerAndEachResumeRemovesIt) {
  AdsManager* facade = MakeFacade(false);
  Run(0.1);
  facade->ShowBigBanner();  // pause
  Run(0.1);
  EXPECT_EQ(ads.OnScreen(AdKind::LargeBanner), 1);
  facade->CloseBigBanner();  // resume
  EXPECT_EQ(ads.OnScreen(AdKind::LargeBanner), 0);
  facade->ShowBigBanner();  // pause again
  Run(0.1);
  EXPECT_EQ(ads.OnScreen(AdKind::LargeBanner), 1);
  // One request for each pause. Closing drops the advert, so the second pause could not reuse the
  // first one.
  EXPECT_EQ(ads.RequestCount(AdKind::LargeBanner), 2);
  // Asked twice without a close, the first is taken down rather than left for good.
  facade->ShowBigBanner();
  Run(0.1);
  EXPECT_EQ(ads.OnScreen(AdKind::LargeBanner), 1);
  facade->CloseBigBanner();
  EXPECT_EQ(ads.OnScreen(AdKind::LargeBanner), 0);
}

TEST_F(Facade, WithoutBannersNoBannerOfEitherKindIsAskedFor) {
  // bannerAtStart is true on purpose: hasBanner false has to win over it as well as over the
  // explicit calls.
  AdsManager* facade = MakeFacade(false, false, true);
  Run(0.1);
  facade->ShowBigBanner();
  facade->ShowBanner();
  Run(0.1);
  EXPECT_EQ(ads.RequestCount(AdKind::Banner), 0);
  EXPECT_EQ(ads.RequestCount(AdKind::LargeBanner), 0);
}

TEST_F(Facade, InterstitialCycleShowsTheLoadedOneThenAsksForTheNext) {
  AdsManager* facade = MakeFacade(false);
  Run(0.1);
  ASSERT_TRUE(facade->interstitial && facade->interstitial->IsLoaded());
  facade->ShowInter();
  Run(0.1);
  EXPECT_TRUE(Log::Contains("HandleAdOpened event received"));
  EXPECT_TRUE(Log::Contains("HandleAdClosed event received"));
  // The first request came from the start, the second from the close event. No code in the test
  // asks for the next advert.
  EXPECT_EQ(ads.RequestCount(AdKind::Interstitial), 2) << "closing asks for the next one";
  EXPECT_TRUE(facade->interstitial->IsLoaded());
}

TEST_F(Facade, InterstitialThatFailedToLoadIsAskedForAgainByTheNextShowInter) {
  // Queued before the facade exists, because its start makes the load that this outcome has to
  // meet.
  ads.QueueLoad(AdLoadOutcome::Fail);
  AdsManager* facade = MakeFacade(false);
  Run(0.1);
  EXPECT_TRUE(Log::Contains("HandleFailedToReceiveAd event received with message: No fill"));
  // Takes note of where the log stands, so the checks through it see only lines written from here
  // on.
  const wr::test::LogMark since;
  facade->ShowInter();
  // Checked before any frame runs: ShowInter makes the new request during the call itself, and
  // only the answer needs frames.
  EXPECT_EQ(ads.RequestCount(AdKind::Interstitial), 2);
  Run(0.1);
  EXPECT_FALSE(since.Contains("HandleAdOpened event received")) << "nothing is shown this time";
  EXPECT_TRUE(facade->interstitial->IsLoaded());
}

TEST_F(Facade, OfflineNothingIsAskedForAndABannerCloseLeavesTheBanner) {
  AdsManager* facade = MakeFacade(false, true, true);
  Run(0.1);
  facade->ShowBigBanner();
  Run(0.1);
  // Counts what was requested while the network was up, both banners and the first interstitial
  // among it, so the later comparison shows that the offline calls added nothing.
  const int before = static_cast<int>(ads.requests().size());
  AdServices::SetNetworkReachable(false);
  const wr::test::LogMark since;
  facade->CloseBigBanner();
  facade->CloseBanner();
  facade->ShowBigBanner();
  facade->ShowBanner();
  facade->ShowNonRewardedAd();
  facade->LoadRewardedAd();
  Run(0.1);
  EXPECT_EQ(static_cast<int>(ads.requests().size()), before);
  EXPECT_EQ(ads.OnScreen(AdKind::LargeBanner), 1);
  EXPECT_EQ(ads.OnScreen(AdKind::Banner), 1);
  // The message is built only when the check fails, and then the list holds at least one line, so
  // front() is valid.
  EXPECT_TRUE(since.Lines().empty()) << since.Lines().front();
  // The interstitial already loaded still shows: ShowInter does not ask for the network.
  facade->ShowInter();
  Run(0.1);
  EXPECT_TRUE(since.Contains("HandleAdOpened event received"));
}

// Video requests are counted through the whole test: one from the delayed load, one after the
// first showing, one after the second, which is made to fail, and one more when the show finds
// nothing ready, four in all.
TEST_F(Facade, BannerRequestLoadsThePlainVideoTwoSecondsLater) {
  AdsManager* facade = MakeFacade(false, true, true);
  // 1.9 s stays short of the two second delay and the next 0.2 s passes it, which pins the delay
  // between 1.9 and 2.1 s.
  Run(1.9);
  EXPECT_EQ(ads.RequestCount(AdKind::Video), 0);
  Run(0.2);
  EXPECT_EQ(ads.LastUnit(AdKind::Video), "video");
  EXPECT_TRUE(Log::Contains("Load Success: video"));
  facade->ShowNonRewardedAd();
  Run(0.1);
  EXPECT_TRUE(Log::Contains("Show Start: video"));
  EXPECT_TRUE(Log::Contains("Show Complete: [COMPLETED] video"));
  EXPECT_EQ(ads.RequestCount(AdKind::Video), 2) << "the next video loads once one has played";
  // The video to be shown next is already loaded, so this failure meets the reload that follows it
  // and not the showing.
  ads.QueueLoad(AdLoadOutcome::Fail);
  const wr::test::LogMark since;
  facade->ShowNonRewardedAd();
  Run(0.1);
  EXPECT_TRUE(since.Contains("Show Complete: [COMPLETED] video"));
  EXPECT_TRUE(since.Contains("Load Failed: [NO_FILL:video] No fill"));
  facade->ShowNonRewardedAd();  // its reload failed: nothing to show, and it asks again
  Run(0.1);
  EXPECT_TRUE(since.Contains("Show Failed: [NOT_READY]: Placement video is not ready"));
  EXPECT_EQ(ads.RequestCount(AdKind::Video), 4);
}

TEST_F(Facade, VideoServiceFailuresAreOnlyLogged) {
  AdsManager* facade = MakeFacade(false);
  // Cleared after the facade is built but before its first frame. The start reads the field only
  // then, so it sees the empty identifier.
  facade->VideoServiceId.clear();
  Run(0.1);
  EXPECT_TRUE(Log::Contains("Init Failed: [INVALID_ARGUMENT]: the game identifier is empty"));
  ads.QueueLoad(AdLoadOutcome::Fail);
  facade->LoadRewardedAd();
  Run(0.1);
  EXPECT_TRUE(Log::Contains("Load Failed: [NO_FILL:rewardedVideo] No fill"));
}

TEST_F(Facade, ALaterCopyRemovesItselfAndLeavesItsObject) {
  AdsManager* first = MakeFacade(false);
  Run(0.1);
  AdsManager* second = MakeFacade(true);
  // The object is fetched now because the second component is gone after the frames below. The Ref
  // lets the test ask whether the object itself still exists.
  GameObject* secondObject = &second->gameObject();
  Ref<GameObject> kept(secondObject);
  Run(0.1);
  EXPECT_EQ(AdsManager::instance.get(), first);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->GetComponent<AdsManager>(), nullptr);
  // The count would be 2 if the copy had started, as a facade's start asks for an interstitial.
  EXPECT_EQ(ads.RequestCount(AdKind::Interstitial), 1) << "the copy's start never ran";
}

}  // namespace
}  // namespace wr::test
