/*
 * Lets the bot play a list of levels one after another, printing a JSON line for each and a table
 * at the end. Begin fills the list and starts the first level; BeforeFrame then has to run ahead
 * of every game frame, and its false means stop. It moves from Loading to Playing; Report closes
 * the play, advances the shared index_ and chooses Ending or Done, and Ending leads back to
 * Loading. Finish turns the collected results into the exit status, also after an early stop.
 */
#include "app/AutoplayRun.hpp"

#include <chrono>
#include <cmath>
#include <iomanip>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Game.hpp"
#include "bot/BotHands.hpp"
#include "bot/BotPlayer.hpp"
#include "content/levels/LevelCatalog.hpp"
#include "content/levels/LevelRefusal.hpp"
#include "creature/BlendTreeController.hpp"
#include "economy/CurrencyManager.hpp"
#include "level/GameManager.hpp"
#include "level/GameUIManager.hpp"
#include "level/LevelObjectivesChecker.hpp"
#include "level/TimeManager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Prefs.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Time.hpp"
#include "platform/ui/Text.hpp"
#include "state/SavedKeys.hpp"
#include "tutorial/GameTutorial.hpp"
#include "wildlife/Tarv_Health.hpp"

namespace wr {

namespace {

constexpr int kGameplayScene = 2;
constexpr double kLoadLimit = 60;        // game seconds a level may take to come into play
constexpr double kOvertime = 120;        // seconds past the countdown before a play counts as stalled
constexpr double kTutorialLimit = 900;   // the tutorial has no countdown: this long at most
constexpr double kNextButtonWait = 5;    // seconds to wait for the result panel's Next button
constexpr double kFreeModeTime = 1200;   // free mode's count, for a play that never started it

double WallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }

bool ActiveBehaviour(const Behaviour* b) { return b && b->gameObject().activeInHierarchy(); }

GameObject* FindShownIn(GameObject* root, const char* name) {
  GameObject* o = root ? root->FindDescendant(name) : nullptr;
  return Shown(o) ? o : nullptr;
}

std::string Round(double v, int digits) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(digits) << v;
  return s.str();
}

}  // namespace

AutoplayRun::AutoplayRun(Game& game, AutoplayOptions options, std::ostream& out, std::ostream& err)
    : game_(game), options_(std::move(options)), out_(out), err_(err) {}

AutoplayRun::~AutoplayRun() = default;

void AutoplayRun::Begin() {
  if (options_.freeMode) {
    levels_ = {0};
  } else {
    int last = options_.lastLevel;
    // Zero asks for the highest career number that has data. Only that end is looked up, so a
    // number without data below it stays in the list.
    if (last == 0)
      for (int n = 1; n <= kCareerLevelCount; ++n)
        if (HasLevelData(n)) last = n;
    int first = options_.firstLevel;
    // Zero starts from the saved unlock, held within the list's end: with last 10 and a saved 14
    // it gives 10. The upper bound is at least 1 because clamp needs its bounds in order even when
    // last is 0.
    if (first == 0) first = std::clamp(keys::ReadLvlUnlock(Prefs::Current(), 1), 1, std::max(1, last));
    for (int n = first; n <= last; ++n) levels_.push_back(n);
  }
  if (levels_.empty()) {
    phase_ = Phase::Done;
    return;
  }
  StartLevel(levels_[0]);
}

void AutoplayRun::StartLevel(int level) {
  game_.StartPlay(options_.freeMode ? keys::kModeFree : keys::kModeCareer, std::max(level, 1));
  phase_ = Phase::Loading;
  phaseSince_ = Time::realtimeExact();
}

// Each mode has its own sign of being in play: the free mode object, the tutorial for level 1, the
// objectives checker for the rest. A refusal counts too, so that Playing can report it at once
// instead of Loading waiting out its limit.
bool AutoplayRun::LevelInPlay() const {
  const Scene* scene = Engine::Get().scenes().activeScene();
  if (!scene || scene->buildIndex() != kGameplayScene) return false;
  if (options_.freeMode) return GameManager::instance && Shown(GameManager::instance->FreeMode.get());
  if (levels_[index_] == 1) return ActiveBehaviour(GameTutorial::Instance.get());
  if (ActiveBehaviour(LevelObjectivesChecker::Instance.get())) return true;
  for (const auto& root : scene->roots())
    if (root->GetComponentInChildren<LevelRefusal>()) return true;
  return false;
}

bool AutoplayRun::BeforeFrame() {
  if (phase_ == Phase::Done) return false;
  const double now = Time::realtimeExact();
  if (phase_ == Phase::Loading) {
    // After a press on Next the finished level can still be active and look in play. Waiting for a
    // HUD other than the one Report remembered keeps the old result panel from being taken for the
    // new level's.
    if (!LevelInPlay() || (endedHud_ && GameUIManager::Instance.get() == endedHud_)) {
      if (now - phaseSince_ > kLoadLimit) Report("stalled");
      return true;
    }
    const int level = levels_[index_];
    // The level is mixed into the seed, so each level gets its own: seed 7 at level 3 gives 7 * 31
    // + 3 = 220.
    bot_ = std::make_unique<BotPlayer>(*BotSkill::Named(options_.skill), game_.options().seed * 31u + static_cast<unsigned>(level));
    phase_ = Phase::Playing;
    playStart_ = Time::timeExact();
    completedAt_ = -1;
    coinsBefore_ = CurrencyManager::instance ? CurrencyManager::instance->GetCoins() : 0;
    realStart_ = WallSeconds();
  }
  GameUIManager* hud = GameUIManager::Instance.get();
  if (phase_ == Phase::Playing) {
    bot_->Tick();
    const Scene* scene = Engine::Get().scenes().activeScene();
    bool refused = false;
    for (const auto& root : scene->roots())
      if (root->activeInHierarchy() && root->GetComponentInChildren<LevelRefusal>()) refused = true;
    if (refused) {
      Report("refused");
      return phase_ != Phase::Done;
    }
    const bool tutorial = !options_.freeMode && levels_[index_] == 1;
    const double countdown = tutorial ? 0 : options_.freeMode ? kFreeModeTime
                             : LevelObjectivesChecker::Instance ? LevelObjectivesChecker::Instance->LevelTime : 0;
    // TotalTime is taken as the time left: a LevelTime of 300 with 180 left gives 120 used. The
    // tutorial has no count, so its time runs from playStart_.
    const double used = tutorial ? Time::timeExact() - playStart_ : countdown - TimeManager::TotalTime;
    // Keeps the first moment completion is seen, so a wait for the result panel is not added to
    // the level's time.
    if (completedAt_ < 0 && GameManager::instance && GameManager::instance->IsCompleted) completedAt_ = used;
    GameTutorial* tut = GameTutorial::Instance.get();
    if (hud && Shown(hud->LevelFailedPanel.get())) {
      Report(hud->FailTxt && hud->FailTxt->text().rfind("TIME", 0) == 0 ? "time up" : "died");
    } else if (hud && Shown(hud->FreeModeCompletePanel.get())) {
      // The prefix that means a loss in a career level means success here, as free mode is
      // completed by lasting the count. A missing label reads as died.
      Report(hud->LevelCompleteText && hud->LevelCompleteText->text().rfind("TIME", 0) == 0 ? "complete" : "died");
    } else if ((hud && Shown(hud->LevelCompletePanel.get())) || (tut && Shown(tut->TutorialCompletePanel.get()))) {
      Report("complete");
    } else if (Time::timeExact() - playStart_ > (tutorial ? kTutorialLimit : countdown + kOvertime + 20)) {
      // Reached after 900 s in the tutorial, otherwise after the countdown plus 140 s: 440 s for a
      // countdown of 300.
      Report("stalled");
    }
    return phase_ != Phase::Done;
  }
  // Ending: on to the next level through the result panel's Next, as a player goes on.
  const int next = levels_[index_];
  // Report has already advanced index_, so next is the level to come and last the one just ended.
  // Ending is entered only with a level left, which keeps the index in range.
  const AutoplayLevelResult& last = results_.back();
  GameObject* nextButton = nullptr;
  // Next is looked for only after a completed level; after any other result StartLevel takes over
  // once half a second has passed.
  if (last.result == "complete" && next == last.level + 1) {
    if (last.level == 1 && GameTutorial::Instance)
      nextButton = FindShownIn(&GameTutorial::Instance->gameObject(), "TutorialNextButton");
    if (!nextButton && GameTutorial::Instance && GameTutorial::Instance->TutorialCompletePanel)
      nextButton = FindShownIn(GameTutorial::Instance->TutorialCompletePanel.get(), "TutorialNextButton");
    if (!nextButton && hud) nextButton = hud->NextLevelButton.get();
  }
  if (nextButton && BotHands::CanPress(nextButton)) {
    bot_->hands().Press(nextButton);
    // The press itself is expected to bring up the next level, so StartPlay is not called; the
    // load limit runs from now.
    phase_ = Phase::Loading;
    phaseSince_ = now;
  } else if (now - phaseSince_ > (nextButton ? kNextButtonWait : 0.5)) {
    StartLevel(next);
  }
  return true;
}

// Called once per level, from Playing or from a load that ran out. In the second case times and
// coins keep their defaults, since no play has set their starting values.
void AutoplayRun::Report(const std::string& result) {
  AutoplayLevelResult r;
  r.level = levels_[index_];
  r.seed = game_.options().seed;
  r.result = result;
  const bool tutorial = !options_.freeMode && r.level == 1;
  LevelObjectivesChecker* tracker = LevelObjectivesChecker::Instance.get();
  r.levelTime = tutorial ? 0 : options_.freeMode ? kFreeModeTime : tracker ? tracker->LevelTime : 0;
  if (phase_ == Phase::Playing) {
    const double used = tutorial ? Time::timeExact() - playStart_ : r.levelTime - TimeManager::TotalTime;
    r.gameSeconds = completedAt_ >= 0 ? completedAt_ : used;
    r.realSeconds = WallSeconds() - realStart_;
    r.coins = (CurrencyManager::instance ? CurrencyManager::instance->GetCoins() : 0) - coinsBefore_;
  }
  if (options_.freeMode) r.level = 0;
  r.kills = GameManager::EnemyKilled;
  if (BlendTreeController* c = BlendTreeController::Instance.get()) {
    r.creature = c->gameObject().name;
    if (const auto* h = c->gameObject().GetComponent<Tarv_Health>()) r.health = h->HitPoints;
  }
  if (bot_) {
    r.task = bot_->lastTask();
    r.x = bot_->where().x;
    r.z = bot_->where().z;
    bot_->Release();
  }
  nlohmann::ordered_json line;
  line["level"] = options_.freeMode ? nlohmann::ordered_json("free") : nlohmann::ordered_json(r.level);
  line["creature"] = r.creature;
  line["seed"] = r.seed;
  line["skill"] = options_.skill;
  line["result"] = r.result;
  line["game_seconds"] = std::round(r.gameSeconds * 100) / 100;
  line["level_time"] = r.levelTime;
  line["kills"] = r.kills;
  line["health"] = std::round(r.health * 10) / 10;
  line["coins"] = r.coins;
  // endl flushes, so a reader of the stream has the line as soon as the level ends.
  out_ << line.dump() << std::endl;
  if (r.result != "complete") {
    err_ << "wildroar: autoplay " << (options_.freeMode ? std::string("free mode") : "level " + std::to_string(r.level))
         << ": " << r.result << " while " << r.task << ", the creature at x " << Round(r.x, 1) << " z "
         << Round(r.z, 1) << "\n";
  }
  results_.push_back(r);
  endedHud_ = GameUIManager::Instance.get();
  ++index_;
  phase_ = index_ < levels_.size() ? Phase::Ending : Phase::Done;
  phaseSince_ = Time::realtimeExact();
}

int AutoplayRun::Finish() {
  if (bot_) bot_->Release();
  out_ << "\n  level  creature  result    game s / countdown  kills  health  coins  real s\n";
  // Success needs a result for each listed level and "complete" in all of them; an empty list
  // fails.
  bool allComplete = !results_.empty() && results_.size() == levels_.size();
  for (const AutoplayLevelResult& r : results_) {
    allComplete = allComplete && r.result == "complete";
    std::ostringstream row;
    // setw holds for one item only, but left stays in force, so right is set again before the
    // numbers.
    row << "  " << std::setw(5) << (options_.freeMode ? std::string("free") : std::to_string(r.level)) << "  "
        << std::setw(8) << std::left << r.creature << "  " << std::setw(8) << r.result << std::right << "  "
        << std::setw(8) << Round(r.gameSeconds, 1) << " / " << std::setw(6)
        << (r.levelTime > 0 ? Round(r.levelTime, 0) : std::string("-")) << "  " << std::setw(5) << r.kills << "  "
        << std::setw(6) << Round(r.health, 0) << "  " << std::setw(5) << r.coins << "  " << std::setw(6)
        << Round(r.realSeconds, 1);
    out_ << row.str() << "\n";
  }
  if (results_.size() < levels_.size()) out_ << "  (" << levels_.size() - results_.size() << " level(s) not played)\n";
  return allComplete ? 0 : 1;
}

int AutoplayRun::RunHeadless() {
  Begin();
  while (BeforeFrame()) game_.Frame();
  return Finish();
}

}  // namespace wr
