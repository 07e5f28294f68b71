/*
 * Turns advert requests into answers delivered later from PostUpdate. StartLoad settles a load's
 * result at once, from a queued outcome and the network setting, and schedules the answer.
 * StartShow lists a show, then either applies a queued outcome through Resolve or hands it to
 * Present; Finish marks it as watched and Close ends it. Handles and video listeners hear of each
 * stage through scheduled callbacks. Handles reach the provider through a life token and pending
 * answers hold handles weakly, so either side may go first.
 */
#include "platform/ads/ScriptedAdProvider.hpp"

#include <algorithm>

#include "platform/Time.hpp"
#include "platform/ads/AdServices.hpp"

namespace wr {

namespace {

constexpr const char* kNoFill = "No fill: no advert is available for this unit";
// Load compares the failure reason with this text to choose NetworkError over NoFill, so StartLoad
// has to pass it on unchanged.
constexpr const char* kNoNetwork = "Network error: the device has no connection";

// The provider behind a handle, while both exist.
struct Link {
  ScriptedAdProvider* provider;  // not owned
  std::weak_ptr<int> life;       // expires with the provider
  // The token is tested but not locked: a handle does not keep the provider alive, and the pointer
  // should be fetched anew for each use.
  ScriptedAdProvider* get() const { return life.expired() ? nullptr : provider; }
};

// Must be owned by a shared_ptr, as CreateBanner does, or weak_from_this gives an empty link and
// the load's answer is lost.
class Banner final : public BannerView, public std::enable_shared_from_this<Banner> {
 public:
  Banner(Link link, AdKind kind, std::string unit, AdPosition position)
      : link_(link), kind_(kind), unit_(std::move(unit)), position_(position) {}
  // Passes false so that the drawing is removed later, not in the middle of a destructor.
  ~Banner() override { Gone(false); }

  void LoadAd(const AdRequest&) override {
    ScriptedAdProvider* p = link_.get();
    if (!p || destroyed_) return;
    std::weak_ptr<Banner> self = weak_from_this();
    p->StartLoad(kind_, unit_, [self](bool ok, const std::string&) {
      auto b = self.lock();
      // The interface has no failure event, so a failed load just leaves the banner hidden. A
      // nonzero id means it is already on screen: of two overlapping loads, the first success
      // shows it and the second changes nothing.
      if (!b || !ok || b->destroyed_ || b->id_ != 0) return;
      ScriptedAdProvider* provider = b->link_.get();
      if (!provider) return;
      b->id_ = provider->NextId();
      provider->BannerShown(b->id_, b->kind_, b->unit_, b->position_);
    });
  }
  void Destroy() override { Gone(true); }
  bool IsShown() const override { return id_ != 0 && !destroyed_; }

 private:
  // Runs its body once, so a Destroy followed by the destructor reports a single removal. A banner
  // that has not been shown has id 0 and nothing to remove; its pending load stops at the
  // destroyed_ test.
  void Gone(bool now) {
    if (destroyed_) return;
    destroyed_ = true;
    if (ScriptedAdProvider* p = link_.get(); p && id_ != 0) p->BannerGone(id_, now);
  }

  Link link_;            // our provider
  AdKind kind_;          // banner or large banner
  std::string unit_;     // unit identifier
  AdPosition position_;  // where on the screen
  int id_ = 0;           // on-screen id once loaded
  bool destroyed_ = false;
};

// Interstitials and rewarded adverts share their life: load, loaded, shown once.
template <class Base>
class FullScreen final : public Base, public std::enable_shared_from_this<FullScreen<Base>> {
 public:
  FullScreen(Link link, AdKind kind, std::string unit) : link_(link), kind_(kind), unit_(std::move(unit)) {}

  void LoadAd(const AdRequest&) override {
    ScriptedAdProvider* p = link_.get();
    if (!p) return;
    // A reload gives up the advert already held: IsLoaded stays false until the new answer
    // arrives. If loads overlap, the last answer decides.
    loaded_ = false;
    auto self = this->weak_from_this();
    p->StartLoad(kind_, unit_, [self](bool ok, const std::string& why) {
      // The locked pointer keeps the handle alive while its event runs, even if a handler drops
      // the game's last reference.
      auto a = self.lock();
      if (!a) return;
      // Set before the event, so a handler of OnAdLoaded can call Show straight away.
      a->loaded_ = ok;
      if (ok) a->OnAdLoaded.Raise();
      else a->OnAdFailedToLoad.Raise(why);
    });
  }
  bool IsLoaded() const override { return loaded_; }
  void Show() override {
    ScriptedAdProvider* p = link_.get();
    if (!p || !loaded_) return;
    loaded_ = false;  // an advert shows once
    auto self = this->weak_from_this();
    ScriptedAdProvider::ShowCallbacks c;
    c.opened = [self] {
      if (auto a = self.lock()) a->OnAdOpening.Raise();
    };
    c.closed = [self](bool) {
      if (auto a = self.lock()) a->OnAdClosed.Raise();
    };
    // These events exist only on RewardedAd, so the branch must be left out at compile time for
    // interstitials. Their earned and failed callbacks stay empty, which Finish and Resolve test
    // for.
    if constexpr (std::is_same_v<Base, RewardedAd>) {
      c.earned = [self] {
        // Reports the default reward, 1 of type "coins", whatever the unit.
        if (auto a = self.lock()) a->OnUserEarnedReward.Raise(AdReward{});
      };
      c.failed = [self](const std::string& why) {
        if (auto a = self.lock()) a->OnAdFailedToShow.Raise(why);
      };
    }
    p->StartShow(kind_, unit_, std::move(c));
  }

 private:
  Link link_;          // our provider
  AdKind kind_;        // interstitial or rewarded
  std::string unit_;   // unit identifier
  bool loaded_ = false;
};

}  // namespace

const char* AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::LargeBanner: return "largebanner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
    case AdKind::Video: return "video";
    case AdKind::RewardedVideo: return "rewardedvideo";
  }
  return "banner";
}

// The match is exact and case-sensitive, and out is left untouched on failure. A new kind has to
// be added to this list as well as to AdKindName, or its name will not parse.
bool ParseAdKind(const std::string& name, AdKind& out) {
  for (AdKind k : {AdKind::Banner, AdKind::LargeBanner, AdKind::Interstitial, AdKind::Rewarded, AdKind::Video,
                   AdKind::RewardedVideo}) {
    if (name == AdKindName(k)) {
      out = k;
      return true;
    }
  }
  return false;
}

// The number is never read; only the token's lifetime matters.
ScriptedAdProvider::ScriptedAdProvider() : life_(std::make_shared<int>(0)) {}

ScriptedAdProvider::~ScriptedAdProvider() { AdServices::Uninstall(this); }

// Returns the first matching engine system, derived providers included, or null when there is no
// engine or no such system.
ScriptedAdProvider* ScriptedAdProvider::Find() {
  if (!Engine::Exists()) return nullptr;
  for (EngineSystem* s : Engine::Get().systems())
    if (auto* p = dynamic_cast<ScriptedAdProvider*>(s)) return p;
  return nullptr;
}

double ScriptedAdProvider::Now() { return Time::realtimeExact(); }

// Even a zero delay waits for a PostUpdate, which keeps callbacks out of the call that caused
// them. Negative delays count as zero. The rising order number settles ties between equal times.
void ScriptedAdProvider::Schedule(double delay, std::function<void()> fn) {
  pending_.push_back({Now() + std::max(0.0, delay), ++order_, std::move(fn)});
}

void ScriptedAdProvider::PostUpdate() {
  // Only what is due now; answers asked for while delivering wait for the next frame.
  const double now = Now();
  // Due entries are moved out before any of them runs, because a callback may call Schedule, and
  // growing pending_ during the walk would invalidate the iterator.
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  // std::sort does not keep equal elements in place, so the order number is needed: an opened and
  // a closed callback due at the same instant still run in the order they were scheduled.
  std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (Pending& p : due) p.fn();
}

// Counts load requests, failed ones included; shows are not counted.
int ScriptedAdProvider::RequestCount(AdKind kind) const {
  return static_cast<int>(std::count_if(requests_.begin(), requests_.end(), [kind](const Request& r) { return r.kind == kind; }));
}

// Searches from the newest request back, and gives an empty string if the kind was never
// requested.
std::string ScriptedAdProvider::LastUnit(AdKind kind) const {
  for (auto it = requests_.rbegin(); it != requests_.rend(); ++it)
    if (it->kind == kind) return it->unit;
  return {};
}

// Each comparison adds 0 or 1. Banners and shows are held in separate containers, so both are
// walked.
int ScriptedAdProvider::OnScreen(AdKind kind) const {
  int n = 0;
  for (const auto& [id, k] : banners_) n += k == kind;
  for (const Showing& s : showing_) n += s.kind == kind;
  return n;
}

void ScriptedAdProvider::Initialize(std::function<void()> onComplete) {
  initialized_ = true;
  if (onComplete) Schedule(0, std::move(onComplete));
}

std::shared_ptr<BannerView> ScriptedAdProvider::CreateBanner(const std::string& unitId, AdSize size,
                                                             AdPosition position) {
  const AdKind kind = size == AdSize::MediumRectangle ? AdKind::LargeBanner : AdKind::Banner;
  return std::make_shared<Banner>(Link{this, life_}, kind, unitId, position);
}

std::shared_ptr<InterstitialAd> ScriptedAdProvider::CreateInterstitial(const std::string& unitId) {
  return std::make_shared<FullScreen<InterstitialAd>>(Link{this, life_}, AdKind::Interstitial, unitId);
}

std::shared_ptr<RewardedAd> ScriptedAdProvider::CreateRewarded(const std::string& unitId) {
  return std::make_shared<FullScreen<RewardedAd>>(Link{this, life_}, AdKind::Rewarded, unitId);
}

// The identifier and mode are recorded even when the identifier is empty; the listener then hears
// InvalidArgument on a later PostUpdate.
void ScriptedAdProvider::Initialize(const std::string& gameId, bool testMode, VideoAdListener listener) {
  videoGameId_ = gameId;
  videoTestMode_ = testMode;
  Schedule(0, [listener = std::move(listener), gameId] {
    if (gameId.empty()) {
      if (listener.onInitializationFailed)
        listener.onInitializationFailed(VideoError::InvalidArgument, "the game identifier is empty");
    } else if (listener.onInitializationComplete) {
      listener.onInitializationComplete();
    }
  });
}

void ScriptedAdProvider::Load(const std::string& placement, VideoAdListener listener) {
  const AdKind kind = rewardedPlacements.count(placement) ? AdKind::RewardedVideo : AdKind::Video;
  // Capturing this needs no life token: the closure sits in the provider's own pending list and
  // runs only from its PostUpdate.
  StartLoad(kind, placement, [this, placement, listener = std::move(listener)](bool ok, const std::string& why) {
    if (ok) {
      // Recorded before the listener is told, so onLoaded may call Show at once. Loading a
      // placement twice still leaves one entry, good for one show.
      loadedVideos_.insert(placement);
      if (listener.onLoaded) listener.onLoaded(placement);
    } else if (listener.onLoadFailed) {
      listener.onLoadFailed(placement, why == kNoNetwork ? VideoError::NetworkError : VideoError::NoFill, why);
    }
  });
}

void ScriptedAdProvider::Show(const std::string& placement, VideoAdListener listener) {
  // Erasing both tests for a loaded video and uses it up, so a second Show without a new Load
  // reports NotReady.
  if (!loadedVideos_.erase(placement)) {
    Schedule(0, [placement, listener = std::move(listener)] {
      if (listener.onShowFailed) listener.onShowFailed(placement, VideoError::NotReady, "Placement " + placement + " is not ready");
    });
    return;
  }
  const bool pays = rewardedPlacements.count(placement) > 0;
  // The three callbacks below share one listener instead of each holding a copy. No earned
  // callback is set, because this service reports a full watch through the Completed state.
  auto shared = std::make_shared<VideoAdListener>(std::move(listener));
  ShowCallbacks c;
  c.opened = [shared, placement] {
    if (shared->onShowStart) shared->onShowStart(placement);
  };
  c.closed = [shared, placement](bool watched) {
    if (shared->onShowComplete)
      shared->onShowComplete(placement, watched ? VideoShowState::Completed : VideoShowState::Skipped);
  };
  c.failed = [shared, placement](const std::string& why) {
    if (shared->onShowFailed) shared->onShowFailed(placement, VideoError::Internal, why);
  };
  StartShow(pays ? AdKind::RewardedVideo : AdKind::Video, placement, std::move(c));
}

void ScriptedAdProvider::StartLoad(AdKind kind, const std::string& unit,
                                   std::function<void(bool, const std::string&)> answer) {
  requests_.push_back({kind, unit});
  bool ok = true;
  // An empty queue means success. Each load takes one queued outcome, and anything but Ok fails
  // it.
  if (!loads_.empty()) {
    ok = loads_.front() == AdLoadOutcome::Ok;
    loads_.pop_front();
  }
  std::string why;
  // Checked after the queue, so an offline load still uses up its queued outcome, and the network
  // reason wins over no fill. The setting is read at the request: going offline during the delay
  // does not alter the answer.
  if (!AdServices::NetworkReachable()) {
    ok = false;
    why = kNoNetwork;
  } else if (!ok) {
    why = kNoFill;
  }
  Schedule(loadDelay, [answer = std::move(answer), ok, why] { answer(ok, why); });
}

// The returned id may already be dead: a queued outcome, or the base class's Present, ends the
// show before this returns.
int ScriptedAdProvider::StartShow(AdKind kind, const std::string& unit, ShowCallbacks callbacks) {
  Showing s;
  s.id = NextId();
  s.kind = kind;
  s.unit = unit;
  s.openedAt = Now();
  s.callbacks = std::move(callbacks);
  showing_.push_back(std::move(s));
  // Copied out because Resolve removes the entry from showing_.
  const int id = showing_.back().id;
  if (!shows_.empty()) {
    const AdShowOutcome outcome = shows_.front();
    shows_.pop_front();
    Resolve(id, outcome);
    return id;
  }
  // Scheduled before Present, which may itself schedule earned and closed; opened therefore gets
  // the lower order number and is heard first.
  if (auto opened = std::move(showing_.back().callbacks.opened)) Schedule(0, opened);
  Present(showing_.back());
  return id;
}

// The pointer is good only until showing_ changes, so callers take what they need before erasing.
ScriptedAdProvider::Showing* ScriptedAdProvider::FindShowing(int showingId) {
  for (Showing& s : showing_)
    if (s.id == showingId) return &s;
  return nullptr;
}

// With nothing to draw, a show ends at once as watched to the end. The id is passed by value,
// since the entry behind the reference is erased on the way.
void ScriptedAdProvider::Present(const Showing& showing) { Resolve(showing.id, AdShowOutcome::Earn); }

void ScriptedAdProvider::Resolve(int showingId, AdShowOutcome outcome) {
  Showing* s = FindShowing(showingId);
  if (!s) return;
  if (outcome == AdShowOutcome::Fail) {
    // Taken out before the entry is erased. A failure schedules neither opened nor closed from
    // here.
    auto failed = std::move(s->callbacks.failed);
    std::erase_if(showing_, [showingId](const Showing& x) { return x.id == showingId; });
    if (failed) Schedule(0, [failed] { failed("The advert could not be shown"); });
    return;
  }
  if (auto opened = std::move(s->callbacks.opened)) Schedule(0, opened);
  // Has to come before Close, which reads the finished mark and then drops the entry. An Earn
  // outcome thus yields opened, earned and closed, in that order.
  if (outcome == AdShowOutcome::Earn) Finish(showingId);
  Close(showingId);
}

// Marks the show once and leaves it open; repeated calls and unknown ids do nothing.
void ScriptedAdProvider::Finish(int showingId) {
  Showing* s = FindShowing(showingId);
  if (!s || s->finished) return;
  s->finished = true;
  if (auto earned = std::move(s->callbacks.earned)) Schedule(0, earned);
}

void ScriptedAdProvider::Close(int showingId) {
  Showing* s = FindShowing(showingId);
  if (!s) return;
  auto closed = std::move(s->callbacks.closed);
  const bool watched = s->finished;
  // The entry goes before Dismiss runs, so another Close for the same id finds nothing and the
  // closed callback is scheduled once.
  std::erase_if(showing_, [showingId](const Showing& x) { return x.id == showingId; });
  Dismiss(showingId);
  if (closed) Schedule(0, [closed, watched] { closed(watched); });
}

void ScriptedAdProvider::BannerShown(int bannerId, AdKind kind, const std::string& unit, AdPosition position) {
  banners_[bannerId] = kind;
  DrawBanner(bannerId, kind, unit, position);
}

void ScriptedAdProvider::BannerGone(int bannerId, bool now) {
  // An id that is not listed stops here, so EraseBanner is called at most once for each banner
  // shown.
  if (!banners_.erase(bannerId)) return;
  EraseBanner(bannerId, now);
}

}  // namespace wr
