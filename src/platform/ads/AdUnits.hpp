#pragma once
// The first advertising service: banners, large banners, interstitials and rewarded adverts,
// each made for a unit identifier. Handles are shared: the game keeps the current one, the
// service keeps only weak links, so dropping a handle cancels whatever it still had to hear.
// Every event is raised later on the main thread, between frames, never inside the call that
// caused it.

#include <functional>
#include <memory>
#include <string>

#include "platform/Event.hpp"
#include "platform/ads/AdTypes.hpp"

namespace wr {

// A banner on screen. It shows once loaded and leaves the screen when destroyed (or dropped).
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Destroy() = 0;  // off the screen for good; later calls do nothing
  virtual bool IsShown() const = 0;
};

// A full-screen advert shown between two moments of play.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  Event<> OnAdLoaded;
  Event<const std::string&> OnAdFailedToLoad;  // the failure, as text
  Event<> OnAdOpening;
  Event<> OnAdClosed;

  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;  // loaded and not shown yet: an advert shows once
  virtual void Show() = 0;            // does nothing unless loaded
};

// A full-screen advert that pays the player for watching it to the end.
class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  Event<> OnAdLoaded;
  Event<const std::string&> OnAdFailedToLoad;
  Event<> OnAdOpening;
  Event<const std::string&> OnAdFailedToShow;
  Event<const AdReward&> OnUserEarnedReward;
  Event<> OnAdClosed;

  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

class AdUnitService {
 public:
  virtual ~AdUnitService() = default;
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId) = 0;
};

}  // namespace wr
