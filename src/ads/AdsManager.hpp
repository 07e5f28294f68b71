#pragma once
// The one face of the advertising services. The menu and the gameplay HUD ask it for an
// interstitial, a plain video and the pause screen's large banner at fixed moments; it starts
// both services once per run and keeps the banners and the interstitial cycle going. With no
// advert ready (or no network) the game simply goes on without one.

#include <memory>
#include <string>

#include "platform/Behaviour.hpp"
#include "platform/ads/AdUnits.hpp"
#include "platform/ads/VideoAds.hpp"

namespace wr {

class AdsManager : public Behaviour {
 public:
  // The unit identifiers the first service publishes for testing; any build may use them.
  static constexpr const char* kTestBannerUnitId = "ca-app-pub-3940256099942544/6300978111";
  static constexpr const char* kTestInterstitialUnitId = "ca-app-pub-3940256099942544/1033173712";
  static constexpr const char* kTestRewardedUnitId = "ca-app-pub-3940256099942544/5224354917";

  // The video service's placements.
  static constexpr const char* VIDEO_PLACEMENT = "video";
  static constexpr const char* REWARDED_VIDEO_PLACEMENT = "rewardedVideo";

  static inline Ref<AdsManager> instance;  // the live facade, kept across loads; empty until made

  std::shared_ptr<InterstitialAd> interstitial;      // the current interstitial; replaced by every request
  std::string BannerAdId = kTestBannerUnitId;         // production banner unit
  std::string BigBannerAdId = kTestBannerUnitId;      // production large-banner unit
  std::string InterstitialAdId = kTestInterstitialUnitId;  // production interstitial unit
  std::shared_ptr<BannerView> bannerView;             // the current banner
  std::shared_ptr<BannerView> bigBannerView;          // the current large banner
  bool bHasBanner = false;                            // banners of both kinds are asked for only when set
  bool bShowBannerAtStart = false;                    // ask for the banner at start
  std::string VideoServiceId;                         // the video service's game identifier
  bool showTestAds = false;                           // test units, and the video service in test mode
  std::string testBannerAdId = kTestBannerUnitId;     // banner and large banner in test mode
  std::string testInterstitialAdId = kTestInterstitialUnitId;  // interstitial in test mode

  void Awake() override;
  void Start() override;

  void ShowInter();          // the interstitial if loaded; else a new request and nothing shown
  void ShowNonRewardedAd();  // the video service's plain video
  void ShowBigBanner();      // a new large banner (the pause screen's)
  void CloseBigBanner();
  void ShowBanner();         // a new banner along the top
  void CloseBanner();
  void LoadNonRewardedAd();  // the video service loads "video"
  void LoadRewardedAd();     // the video service loads "rewardedVideo"
  void ShowRewardedAd();     // the video service shows "rewardedVideo"; pays nothing

  static void Describe();

 private:
  void RequestBanner();
  void RequestBigBanner();
  void RequestInterstitial();
  VideoAdListener Listener();  // this facade as the video service's listener
  bool duplicate_ = false;     // a later copy that removed itself
};

}  // namespace wr
