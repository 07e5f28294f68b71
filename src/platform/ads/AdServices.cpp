/*
 * Hands out the advert and video services through one InstalledAds record that the engine keeps.
 * The getters look the record up on each call and fall back to a shared do-nothing object when the
 * record or the wanted pointer is null, so callers get a usable reference before an Install and
 * after an Uninstall. Install and SetNetworkReachable write to the same record. It holds bare
 * pointers, so a provider has to call Uninstall before it goes away.
 */
#include "platform/ads/AdServices.hpp"

#include "platform/Engine.hpp"

namespace wr {

namespace {

// The services of a run without adverts: handles exist, nothing ever loads or shows.
class NoBanner final : public BannerView {
 public:
  void LoadAd(const AdRequest&) override {}
  void Destroy() override {}
  bool IsShown() const override { return false; }
};
class NoInterstitial final : public InterstitialAd {
 public:
  void LoadAd(const AdRequest&) override {}
  bool IsLoaded() const override { return false; }
  void Show() override {}
};
class NoRewarded final : public RewardedAd {
 public:
  void LoadAd(const AdRequest&) override {}
  bool IsLoaded() const override { return false; }
  void Show() override {}
};

// Implements both interfaces, so one object can stand in for either service. It drops the
// callbacks and listeners it is given: an Initialize here reports neither completion nor failure,
// and a caller must not wait for an answer.
class NoAds final : public AdUnitService, public VideoAdService {
 public:
  void Initialize(std::function<void()>) override {}
  std::shared_ptr<BannerView> CreateBanner(const std::string&, AdSize, AdPosition) override {
    return std::make_shared<NoBanner>();
  }
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string&) override {
    return std::make_shared<NoInterstitial>();
  }
  std::shared_ptr<RewardedAd> CreateRewarded(const std::string&) override { return std::make_shared<NoRewarded>(); }
  bool IsSupported() const override { return false; }
  std::string PlatformName() const override { return "None"; }
  void Initialize(const std::string&, bool, VideoAdListener) override {}
  void Load(const std::string&, VideoAdListener) override {}
  void Show(const std::string&, VideoAdListener) override {}
};

// The object is built on first use and lives until the program exits, so a reference to it
// outlasts any engine run.
NoAds& Empty() {
  static NoAds none;
  return none;
}

// What the live engine's run has installed.
struct InstalledAds {
  AdUnitService* units = nullptr;    // installed, or null for the empty services
  VideoAdService* videos = nullptr;  // likewise
  bool reachable = true;             // the network setting
};

// Null when the lookup finds no record. The readers take that as nothing installed and a reachable
// network.
InstalledAds* Installed() { return Engine::FindService<InstalledAds>(); }

}  // namespace

const char* VideoErrorName(VideoError error) {
  switch (error) {
    case VideoError::NotInitialized: return "NOT_INITIALIZED";
    case VideoError::InvalidArgument: return "INVALID_ARGUMENT";
    case VideoError::NoFill: return "NO_FILL";
    case VideoError::NetworkError: return "NETWORK_ERROR";
    case VideoError::NotReady: return "NOT_READY";
    case VideoError::Internal: return "INTERNAL_ERROR";
  }
  // Reached only by a value that is none of the enumerators.
  return "UNKNOWN";
}

const char* VideoShowStateName(VideoShowState state) {
  switch (state) {
    case VideoShowState::Skipped: return "SKIPPED";
    case VideoShowState::Completed: return "COMPLETED";
    case VideoShowState::Unknown: return "UNKNOWN";
  }
  return "UNKNOWN";
}

// Each pointer is tested by itself: with units installed and videos null, Units() gives the
// provider while Videos() still gives the empty service.
AdUnitService& AdServices::Units() {
  const InstalledAds* ads = Installed();
  return ads && ads->units ? *ads->units : Empty();
}

VideoAdService& AdServices::Videos() {
  const InstalledAds* ads = Installed();
  return ads && ads->videos ? *ads->videos : Empty();
}

// Replaces both pointers together, so passing null for one drops what was installed there before.
// The network setting is left alone.
void AdServices::Install(AdUnitService* units, VideoAdService* videos) {
  InstalledAds& ads = Engine::Get().Service<InstalledAds>();
  ads.units = units;
  ads.videos = videos;
}

// The check on units keeps a late goodbye from removing a successor: if A is installed, then B,
// and A is destroyed afterwards, the record holds B and nothing changes. On a match the video
// service goes too, although it is not compared.
void AdServices::Uninstall(const AdUnitService* units) {
  InstalledAds* ads = Installed();
  if (!ads || ads->units != units) return;
  ads->units = nullptr;
  ads->videos = nullptr;
}

bool AdServices::NetworkReachable() {
  const InstalledAds* ads = Installed();
  return !ads || ads->reachable;
}

void AdServices::SetNetworkReachable(bool reachable) { Engine::Get().Service<InstalledAds>().reachable = reachable; }

}  // namespace wr
