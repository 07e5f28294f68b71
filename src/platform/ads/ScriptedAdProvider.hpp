#pragma once
// An advert provider whose answers are scripted: every load succeeds unless a failure was
// queued, every full-screen advert resolves at once as queued (earned by default). It answers
// on real time, between frames, so paused games still hear from it, and it records what the
// game asked for so tests can check unit identifiers and banner lifetimes. The house-advert
// provider builds on it and lets the player answer instead when nothing is queued.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/ads/AdUnits.hpp"
#include "platform/ads/VideoAds.hpp"

namespace wr {

enum class AdKind { Banner, LargeBanner, Interstitial, Rewarded, Video, RewardedVideo };
const char* AdKindName(AdKind kind);  // "banner", "largebanner", "interstitial", "rewarded", "video", "rewardedvideo"
bool ParseAdKind(const std::string& name, AdKind& out);

enum class AdLoadOutcome { Ok, Fail };
enum class AdShowOutcome { Earn, Close, Fail };  // watched to the end, closed early, could not show

class ScriptedAdProvider : public EngineSystem, public AdUnitService, public VideoAdService {
 public:
  struct Request {
    AdKind kind;       // what was loaded
    std::string unit;  // its unit identifier, or the video placement
  };

  ScriptedAdProvider();
  ~ScriptedAdProvider() override;

  // Real seconds between a load and its answer (0: answered in the frame it was asked).
  double loadDelay = 0;
  // Video placements that pay (their shows end "completed" only when watched to the end).
  std::set<std::string> rewardedPlacements{"rewardedVideo"};

  // The answer to the next load / show; when none is queued loads succeed and, here, shows
  // are watched to the end.
  void QueueLoad(AdLoadOutcome outcome) { loads_.push_back(outcome); }
  void QueueShow(AdShowOutcome outcome) { shows_.push_back(outcome); }

  // What the game asked for, in order.
  const std::vector<Request>& requests() const { return requests_; }
  int RequestCount(AdKind kind) const;
  std::string LastUnit(AdKind kind) const;  // empty when never asked
  // Adverts of a kind on the screen now: loaded banners not yet destroyed, open full screens.
  int OnScreen(AdKind kind) const;
  bool initialized() const { return initialized_; }
  const std::string& videoGameId() const { return videoGameId_; }
  bool videoTestMode() const { return videoTestMode_; }

  // The first scripted provider among the running engine's systems, or null.
  static ScriptedAdProvider* Find();

  // EngineSystem: delivers every answer that has fallen due.
  void PostUpdate() override;

  // AdUnitService
  void Initialize(std::function<void()> onComplete) override;
  std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
  std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId) override;

  // VideoAdService
  bool IsSupported() const override { return true; }
  std::string PlatformName() const override { return "Desktop"; }
  void Initialize(const std::string& gameId, bool testMode, VideoAdListener listener) override;
  void Load(const std::string& placement, VideoAdListener listener) override;
  void Show(const std::string& placement, VideoAdListener listener) override;

  // ---- used by the handles and by providers built on this one ----

  // What a full-screen advert tells whoever showed it; each is called at most once.
  struct ShowCallbacks {
    std::function<void()> opened;
    std::function<void()> earned;                      // watched to the end (rewarded kinds pay here)
    std::function<void(bool watchedToEnd)> closed;
    std::function<void(const std::string& why)> failed;
  };
  // Loads `kind`; `answer(ok, failureText)` is delivered later.
  void StartLoad(AdKind kind, const std::string& unit, std::function<void(bool, const std::string&)> answer);
  // Opens a full-screen advert; returns its id.
  int StartShow(AdKind kind, const std::string& unit, ShowCallbacks callbacks);
  void BannerShown(int bannerId, AdKind kind, const std::string& unit, AdPosition position);
  // `now` is false when the banner's handle is being freed (perhaps with the whole engine):
  // the screen is then tidied in the next frame.
  void BannerGone(int bannerId, bool now = true);
  int NextId() { return ++lastId_; }
  std::weak_ptr<int> life() const { return life_; }  // expires with the provider

 protected:
  struct Showing {
    int id = 0;              // names it for Finish and Close
    AdKind kind{};           // its format
    std::string unit;        // unit identifier or placement
    double openedAt = 0;     // real seconds
    bool finished = false;   // watched to the end
    ShowCallbacks callbacks; // what to tell the game
  };

  // Puts an opened advert before the player. Here: resolves it at once, watched to the end.
  virtual void Present(const Showing& showing);
  // Takes a closed advert off the screen (house adverts remove their panel).
  virtual void Dismiss(int /*showingId*/) {}
  virtual void DrawBanner(int /*bannerId*/, AdKind, const std::string& /*unit*/, AdPosition) {}
  virtual void EraseBanner(int /*bannerId*/, bool /*now*/) {}

  // The advert was watched to the end: earned once. Closing it then reads as completed.
  void Finish(int showingId);
  // The advert's close: ends it, watched to the end or not.
  void Close(int showingId);
  void Resolve(int showingId, AdShowOutcome outcome);
  Showing* FindShowing(int showingId);
  const std::vector<Showing>& showing() const { return showing_; }
  // Runs `fn` on the first delivery at least `delay` real seconds from now.
  void Schedule(double delay, std::function<void()> fn);
  static double Now();
  bool IsTestMode() const { return videoTestMode_; }

 private:
  struct Pending {
    double due;               // real seconds
    std::uint64_t order;      // ties keep the order they were asked in
    std::function<void()> fn; // the answer
  };

  std::deque<AdLoadOutcome> loads_;     // scripted answers to loads, oldest first
  std::deque<AdShowOutcome> shows_;     // scripted answers to shows
  std::vector<Request> requests_;       // every load, in order
  std::vector<Pending> pending_;        // answers not yet delivered
  std::uint64_t order_ = 0;             // for Pending::order
  std::vector<Showing> showing_;        // open full-screen adverts, oldest first
  std::map<int, AdKind> banners_;       // banners on screen by id
  std::set<std::string> loadedVideos_;  // video placements loaded and not yet shown
  bool initialized_ = false;            // the unit service was initialized
  std::string videoGameId_;             // as the video service was initialized
  bool videoTestMode_ = false;          // likewise
  int lastId_ = 0;                      // last banner or show id handed out
  std::shared_ptr<int> life_;           // handles hold it weakly: the provider still exists
};

}  // namespace wr
