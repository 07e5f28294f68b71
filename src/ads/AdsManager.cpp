/*
 * Runs banner, interstitial and video ads through AdServices for the one component that claims the
 * static instance in Awake. Start then requests the first ads and initializes the video service. A
 * banner request also schedules a plain video load, and interstitials and plain videos refill
 * themselves: the handler for one that has ended asks for the next. Methods that reach the
 * services first check the network and return quietly without it, so a call may do nothing. The
 * banner and interstitial members hold the current ad of each kind and are replaced by each new
 * request.
 */
#include "ads/AdsManager.hpp"

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Reflection.hpp"
#include "platform/ads/AdServices.hpp"

namespace wr {

namespace {
bool Reachable() { return AdServices::NetworkReachable(); }
}  // namespace

void AdsManager::Describe() {
  WR_CLASS(AdsManager)
      .WR_FIELD(BannerAdId)
      .WR_FIELD(BigBannerAdId)
      .WR_FIELD(InterstitialAdId)
      .WR_FIELD(bHasBanner)
      .WR_FIELD(bShowBannerAtStart)
      .WR_FIELD(VideoServiceId)
      .WR_FIELD(showTestAds)
      .WR_FIELD(testBannerAdId)
      .WR_FIELD(testInterstitialAdId)
      .WR_OP(ShowInter)
      .WR_OP(ShowNonRewardedAd)
      .WR_OP(ShowBigBanner)
      .WR_OP(CloseBigBanner)
      .WR_OP(ShowBanner)
      .WR_OP(CloseBanner)
      .WR_OP(LoadNonRewardedAd)
      .WR_OP(LoadRewardedAd)
      .WR_OP(ShowRewardedAd)
      .WR_STATIC(instance);
}

void AdsManager::Awake() {
  if (instance && instance.get() != this) {
    // A later scene's copy: the first facade goes on; this one leaves, its object stays.
    duplicate_ = true;
    Destroy(this);
    return;
  }
  instance = this;
  DontDestroyOnLoad(&gameObject());
}

void AdsManager::Start() {
  // A duplicate never claimed the instance, so it must not request a second set of ads if its
  // Start still runs.
  if (duplicate_) return;
  AdServices::Units().Initialize([] {});
  if (bShowBannerAtStart) RequestBanner();
  RequestInterstitial();
  VideoAdService& videos = AdServices::Videos();
  // Support decides only whether the line is logged; Initialize is called either way.
  if (videos.IsSupported()) Log::Write(videos.PlatformName() + " is supported by the video advertising service");
  videos.Initialize(VideoServiceId, showTestAds, Listener());
}

// Each call builds a fresh listener whose handlers only log. They capture nothing, so they do not
// depend on this component's lifetime, and a caller may wrap single handlers, as ShowNonRewardedAd
// does.
VideoAdListener AdsManager::Listener() {
  VideoAdListener l;
  l.onInitializationComplete = [] { Log::Write("Init Success"); };
  l.onInitializationFailed = [](VideoError e, const std::string& message) {
    Log::Write("Init Failed: [" + std::string(VideoErrorName(e)) + "]: " + message);
  };
  l.onLoaded = [](const std::string& placement) { Log::Write("Load Success: " + placement); };
  l.onLoadFailed = [](const std::string& placement, VideoError e, const std::string& message) {
    Log::Write("Load Failed: [" + std::string(VideoErrorName(e)) + ":" + placement + "] " + message);
  };
  l.onShowFailed = [](const std::string&, VideoError e, const std::string& message) {
    Log::Write("Show Failed: [" + std::string(VideoErrorName(e)) + "]: " + message);
  };
  l.onShowStart = [](const std::string& placement) { Log::Write("Show Start: " + placement); };
  l.onShowClick = [](const std::string& placement) { Log::Write("Show Click: " + placement); };
  l.onShowComplete = [](const std::string& placement, VideoShowState state) {
    Log::Write("Show Complete: [" + std::string(VideoShowStateName(state)) + "] " + placement);
  };
  return l;
}

void AdsManager::RequestBanner() {
  // Leaving here keeps a banner that is already up, since the old view is destroyed only once a
  // new one is certain to be requested.
  if (!Reachable() || !bHasBanner) return;
  const std::string& unit = showTestAds ? testBannerAdId : BannerAdId;
  // A banner replaced while on screen could never be closed again: the old one goes first.
  if (bannerView) bannerView->Destroy();
  bannerView = AdServices::Units().CreateBanner(unit, AdSize::AnchoredAdaptive, AdPosition::Top);
  const AdRequest request;
  // Start requests the banner before it initializes the video service, so a direct load here would
  // come ahead of that call; the two-second delay puts it after.
  Invoke("LoadNonRewardedAd", [this] { LoadNonRewardedAd(); }, 2.0f);
  bannerView->LoadAd(request);
}

// Works like RequestBanner but with its own view, so both sizes can be up together. It schedules
// no video load, and in test mode it uses the same unit as the small banner.
void AdsManager::RequestBigBanner() {
  if (!Reachable() || !bHasBanner) return;
  const std::string& unit = showTestAds ? testBannerAdId : BigBannerAdId;
  if (bigBannerView) bigBannerView->Destroy();
  bigBannerView = AdServices::Units().CreateBanner(unit, AdSize::MediumRectangle, AdPosition::BottomLeft);
  bigBannerView->LoadAd(AdRequest{});
}

void AdsManager::RequestInterstitial() {
  if (!Reachable()) return;
  const std::string& unit = showTestAds ? testInterstitialAdId : InterstitialAdId;
  interstitial = AdServices::Units().CreateInterstitial(unit);
  // The close handler can run after this component is gone, so it holds a Ref and tests it instead
  // of capturing a bare pointer.
  Ref<AdsManager> self(this);
  interstitial->OnAdLoaded.Add([] { Log::Write("HandleAdLoaded event received"); });
  interstitial->OnAdFailedToLoad.Add([](const std::string& message) {
    Log::Write("HandleFailedToReceiveAd event received with message: " + message);
  });
  interstitial->OnAdOpening.Add([] { Log::Write("HandleAdOpened event received"); });
  interstitial->OnAdClosed.Add([self] {
    Log::Write("HandleAdClosed event received");
    if (self) self->RequestInterstitial();
  });
  // Loading comes after the handlers are added, so that an early result still finds them.
  interstitial->LoadAd(AdRequest{});
}

// Without a loaded ad this shows nothing: it only starts a request, and a later call can show the
// result.
void AdsManager::ShowInter() {
  if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
  } else {
    RequestInterstitial();
  }
}

// A plain video plays once; the next one loads as soon as it has ended (or could not show), so
// the following visit home has one ready, not only the first after a banner request.
void AdsManager::ShowNonRewardedAd() {
  if (!Reachable()) return;
  VideoAdListener l = Listener();
  Ref<AdsManager> self(this);
  auto reload = [self] {
    if (self) self->LoadNonRewardedAd();
  };
  // The capture copies the logging handler before the assignment replaces it, so the wrapper calls
  // the old handler and not itself. Completion and failure both reload, which keeps one failed
  // show from ending the chain.
  l.onShowComplete = [log = l.onShowComplete, reload](const std::string& placement, VideoShowState state) {
    log(placement, state);
    reload();
  };
  l.onShowFailed = [log = l.onShowFailed, reload](const std::string& placement, VideoError e,
                                                   const std::string& message) {
    log(placement, e, message);
    reload();
  };
  AdServices::Videos().Show(VIDEO_PLACEMENT, l);
}

void AdsManager::ShowBigBanner() { RequestBigBanner(); }

void AdsManager::CloseBigBanner() {
  if (!Reachable() || !bigBannerView) return;
  bigBannerView->Destroy();
  // Emptying the pointer makes a second close return early and keeps the next request from
  // destroying the same view again.
  bigBannerView.reset();
}

void AdsManager::ShowBanner() { RequestBanner(); }

void AdsManager::CloseBanner() {
  if (!Reachable() || !bannerView) return;
  bannerView->Destroy();
  bannerView.reset();
}

void AdsManager::LoadNonRewardedAd() {
  if (Reachable()) AdServices::Videos().Load(VIDEO_PLACEMENT, Listener());
}

void AdsManager::LoadRewardedAd() {
  if (Reachable()) AdServices::Videos().Load(REWARDED_VIDEO_PLACEMENT, Listener());
}

// Uses the plain logging listener, so unlike ShowNonRewardedAd no new load follows; LoadRewardedAd
// has to be called separately.
void AdsManager::ShowRewardedAd() {
  if (Reachable()) AdServices::Videos().Show(REWARDED_VIDEO_PLACEMENT, Listener());
}

}  // namespace wr
