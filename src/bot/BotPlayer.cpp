#include "bot/BotPlayer.hpp"

#include <algorithm>
#include <cmath>

#include "bot/BotDecisions.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"

namespace wr {

namespace {

constexpr float kTrot = 0.55f;           // stick push of an unhurried trot (below the run threshold)
constexpr float kCreep = 0.2f;           // stick push that turns the creature with barely a step
constexpr float kReplanSeconds = 2.0f;   // a path is planned afresh this often
constexpr float kReplanMoved = 3.0f;     // or when its goal moved this far (metres)
constexpr float kDirectRange = 12.0f;    // metres within which a target is steered at straight
constexpr float kThreatRange = 6.0f;     // metres: a wild animal this close is fought first
constexpr float kChaseRange = 14.0f;     // metres within which a wild animal gives chase, with a margin
constexpr double kMealPatience = 8.0;    // seconds at a carcass without the eat button before giving it up
constexpr double kFruitlessFight = 15.0;  // seconds of a fight with no blow landed before giving it up
constexpr float kFruitlessRange = 8.0f;   // metres: a chase farther off is not a fruitless fight
constexpr double kIgnoreSeconds = 30.0;   // for this long
constexpr float kPressGap = 0.5f;        // seconds: no button is clicked twice within this
constexpr double kNoteSeconds = 5.0;     // the log hears what the bot is doing this often
constexpr float kHollowDepth = 6.0f;     // metres: water this far below lies in a ravine or hollow too steep to leave
constexpr double kBurnPatience = 5.0;    // seconds of breathing at the bridge from the bank before stepping closer
constexpr float kAimedCone = 45.0f;      // degrees off the heading a strike at an animal turns to it (well inside the game's cone)
constexpr float kClawCone = 25.0f;       // degrees off the heading a claw still lands
constexpr float kFireCone = 10.0f;       // degrees off the heading the flame is aimed within

float GroundDistance(glm::vec3 a, glm::vec3 b) {
  a.y = b.y = 0;
  return glm::distance(a, b);
}

glm::vec3 Toward(const glm::vec3& from, const glm::vec3& to) {
  glm::vec3 d = to - from;
  d.y = 0;
  return d;
}

glm::vec3 Rotate(const glm::vec3& d, float degrees) {
  const float a = glm::radians(degrees);
  const float c = std::cos(a), s = std::sin(a);
  return {d.x * c + d.z * s, 0, -d.x * s + d.z * c};
}

}  // namespace

BotPlayer::BotPlayer(BotSkill skill, std::uint64_t seed) : skill_(std::move(skill)), random_(static_cast<std::uint32_t>(seed * 2654435761u + 17u)) {}

void BotPlayer::Tick() {
  const BotView v = Look(skill_.onScreenOnly);
  if (v.self.present) where_ = v.self.position;
  Act act = Decide(v);
  if (v.time >= nextNote_) {
    nextNote_ = v.time + kNoteSeconds;
    Log::Write("Bot: " + task_ + " at x " + std::to_string(static_cast<int>(where_.x)) + " z " +
               std::to_string(static_cast<int>(where_.z)) + ", health " + std::to_string(static_cast<int>(v.self.health)));
  }
  if (skill_.reactionSeconds <= 0) {
    Perform(act, v);
    return;
  }
  pending_.emplace_back(v.time, act);
  Act due;
  bool any = false;
  while (!pending_.empty() && pending_.front().first <= v.time - skill_.reactionSeconds) {
    due = pending_.front().second;
    any = true;
    pending_.pop_front();
  }
  if (any) Perform(due, v);
}

void BotPlayer::Perform(const Act& act, const BotView& v) {
  if (act.press) {
    auto it = lastPress_.find(act.press);
    if ((it == lastPress_.end() || v.time - it->second >= kPressGap) && hands_.Press(act.press))
      lastPress_[act.press] = v.time;
  }
  hands_.Key("Space", act.climb > 0);
  hands_.Key("Left Ctrl", act.climb < 0);
  if (v.time + 1e-9 < nextStick_) return;
  nextStick_ = v.time + skill_.stickPeriod;
  if (skill_.aimErrorDegrees > 0) {
    std::uniform_real_distribution<float> err(-skill_.aimErrorDegrees, skill_.aimErrorDegrees);
    aimError_ = err(random_);
  }
  hands_.Stick(Rotate(act.dir, aimError_), act.amount);
}

BotPlayer::Act BotPlayer::Decide(const BotView& v) {
  if (v.level == 1 && !v.freeMode) return DecideTutorial(v);
  if (BotHands::CanPress(v.panelOk)) {
    task_ = "reading the objective";
    return {{}, 0, v.panelOk};
  }
  if (!v.self.present || v.self.dead) {
    task_ = "waiting for the creature";
    return {};
  }
  if (!v.controlsOn) {
    task_ = "waiting for the controls";
    return {};
  }
  if (v.self.busy) return {};  // the strike under way holds the creature still
  lastTask_ = task_;
  bool decided = false;
  Act needs = DecideNeeds(v, decided);
  if (decided) return needs;
  if (v.freeMode) {
    task_ = "hunting";
    return Hunt(v, "", false);
  }
  return DecideTasks(v);
}

// Fights that come to it, and the meal or drink it needs, before any task.
BotPlayer::Act BotPlayer::DecideNeeds(const BotView& v, bool& decided) {
  decided = true;
  const SeenAnimal* threat = nullptr;
  const SeenAnimal* carcass = nullptr;
  for (const SeenAnimal& a : v.animals) {
    if (a.dead) {
      if (!spoiled_.count(a.object) && (!carcass || a.distance < carcass->distance)) carcass = &a;
    } else if (a.wild && !a.pacified && !Ignored(a.object, v.time) && a.distance < (v.partnerLevel ? kChaseRange : kThreatRange) &&
               (!threat || a.distance < threat->distance)) {
      threat = &a;
    }
  }
  const NeedThresholds needs;
  if (carcass && WantsToEat(v.self.health, v.self.maxHealth, carcass->distance, needs) && !threat) {
    task_ = "eating the " + carcass->kind;
    // The eat button shows for a while after stepping onto the carcass; missed, it is given up.
    if (meal_ != carcass->object) {
      meal_ = carcass->object;
      mealSince_ = v.time;
    }
    if (carcass->distance < 1.5f && v.time - mealSince_ > kMealPatience) spoiled_.insert(carcass->object);
    if (BotHands::CanPress(v.eat)) return {{}, 0, v.eat};
    return GoTo(v, carcass->position, 0.3f, false);
  }
  if (threat && v.partnerLevel && v.self.health > 0.4f * v.self.maxHealth) {
    // A fight on the way costs time and draws the companion off the path: outrun the animal instead.
    task_ = "outrunning the " + threat->kind;
    return {Toward(threat->position, v.self.position), 1.0f};
  }
  if (threat) {
    task_ = "fighting off the " + threat->kind;
    Watch(threat->object, threat->health, threat->distance, v.time);
    return Fight(v, threat->position, threat->position, 0.5f);
  }
  float waterDistance = 1e9f;
  glm::vec3 water{0.0f};
  for (const glm::vec3& w : v.water)
    if (v.self.position.y - w.y < kHollowDepth && GroundDistance(w, v.self.position) < waterDistance) {
      waterDistance = GroundDistance(w, v.self.position);
      water = w;
    }
  // Standing in water it drinks when it could do with it, below the line it drinks up to.
  const bool atWater = BotHands::CanPress(v.drink) && v.self.stamina < needs.drinkInPassingBelow * v.self.maxStamina;
  thirsty_ = WantsToDrink(v.self.stamina, v.self.maxStamina, waterDistance, needs, thirsty_ || atWater);
  if (thirsty_) {
    task_ = "drinking";
    if (BotHands::CanPress(v.drink)) return {{}, 0, v.drink};
    return GoTo(v, water, 0.5f, false);
  }
  decided = false;
  return {};
}

BotPlayer::Act BotPlayer::DecideTasks(const BotView& v) {
  if (v.bridge) {
    task_ = "burning the bridge";
    return BurnBridge(v);
  }
  // A place shown beside a plain kill count is another way through; a named kind comes first.
  const bool killing = v.killsNeeded > 0 && v.kills < v.killsNeeded && (v.killsFirst || (!v.firstPlace && !v.home));
  if (killing || !v.wantedKind.empty()) {
    task_ = "hunting" + (v.wantedKind.empty() ? std::string() : " a " + v.wantedKind) + " (" +
            std::to_string(v.kills) + " of " + std::to_string(v.killsNeeded) + ")";
    return Hunt(v, v.wantedKind, true);
  }
  if (v.firstPlace) {
    task_ = "going to " + v.firstPlace->name;
    return GoTo(v, MiddleOf(*v.firstPlace), 0.5f, true);
  }
  if (v.home && v.companion) {
    task_ = "leading " + v.companion->name + " home";
    return Lead(v);
  }
  if (v.home) {
    task_ = "going home";
    return GoTo(v, MiddleOf(*v.home), 0.3f, true);
  }
  task_ = "waiting for the level to end";
  return {};
}

BotPlayer::Act BotPlayer::Hunt(const BotView& v, const std::string& wantedKind, bool hutsFirst) {
  if (hutsFirst && !v.huts.empty() && wantedKind.empty()) {
    const SeenHut* best = &v.huts.front();
    for (const SeenHut& h : v.huts)
      if (GroundDistance(h.position, v.self.position) < GroundDistance(best->position, v.self.position)) best = &h;
    task_ = "burning a hut";
    return Fight(v, MiddleOf(*best->object), best->position, 0.0f);
  }
  std::vector<TargetCandidate> candidates;
  std::vector<const SeenAnimal*> animals;
  for (const SeenAnimal& a : v.animals) {
    if (a.dead || a.pacified || a.catchable || Ignored(a.object, v.time)) continue;
    candidates.push_back({a.position, a.kind, a.health, a.wild, a.visible});
    animals.push_back(&a);
  }
  const int pick = ChooseTarget(candidates, v.self.position, wantedKind);
  if (pick < 0) {
    // Nothing in view: roam in a wide circle to look for prey, as a player would.
    task_ += " (looking round)";
    return Unstick(v, {Rotate(v.self.forward, 30), kTrot});
  }
  const SeenAnimal& a = *animals[static_cast<std::size_t>(pick)];
  Watch(a.object, a.health, a.distance, v.time);
  return Fight(v, a.position, a.position, 0.5f);
}

// Closes in on a target and strikes: the claw within reach, the flame a little farther off.
// An animal (a body) is aimed at by the game itself once the strike starts inside its cone;
// a hut is not, so the bot lines up on it first.
BotPlayer::Act BotPlayer::Fight(const BotView& v, const glm::vec3& at, const glm::vec3& surface, float bodyRadius) {
  const float dist = GroundDistance(surface, v.self.position) - bodyRadius;
  const float err = std::abs(HeadingError(v.self.position, v.self.forward, at));
  const float claw = v.self.clawReach;
  const bool aimed = bodyRadius > 0;
  const float clawCone = aimed ? kAimedCone : kClawCone;
  const float fireCone = aimed ? kAimedCone : kFireCone;
  if (dist < claw) {
    if (err < clawCone && BotHands::CanPress(v.claw)) return {{}, 0, v.claw};
    if (err < fireCone && BotHands::CanPress(v.fire)) return {{}, 0, v.fire};
    return Face(v, at);
  }
  if (dist < v.self.fireReach * 0.8f && err < fireCone && BotHands::CanPress(v.fire)) return {{}, 0, v.fire};
  if (dist < kDirectRange) {
    path_.Clear();
    return {Toward(v.self.position, surface), dist > claw + 3 ? 1.0f : kTrot};
  }
  return GoTo(v, surface, claw * 0.5f, true);
}

// A fight at close quarters that takes nothing off the target for a long while (across water, behind a rock) is
// left for a time.
void BotPlayer::Watch(const GameObject* target, float health, float distance, double now) {
  if (target != watched_ || health != watchedHealth_ || distance > kFruitlessRange) {
    watched_ = target;
    watchedHealth_ = health;
    watchedSince_ = now;
  } else if (now - watchedSince_ > kFruitlessFight) {
    ignoredUntil_[target] = now + kIgnoreSeconds;
    watched_ = nullptr;
  }
}

bool BotPlayer::Ignored(const GameObject* target, double now) const {
  auto it = ignoredUntil_.find(target);
  return it != ignoredUntil_.end() && now < it->second;
}

BotPlayer::Act BotPlayer::Face(const BotView& v, const glm::vec3& target) const {
  if (std::abs(HeadingError(v.self.position, v.self.forward, target)) < kFireCone * 0.5f) return {};
  return {Toward(v.self.position, target), kCreep};
}

// Toward the den at a pace the companion keeps: stop when it lags, fetch it when it is about to
// lose us; inside, wait for it to come in, then step out and in again.
BotPlayer::Act BotPlayer::Lead(const BotView& v) {
  const glm::vec3 home = MiddleOf(*v.home);
  const glm::vec3 mate = v.companion->transform().position();
  const float lag = GroundDistance(mate, v.self.position);
  const float atHome = GroundDistance(home, v.self.position);
  if (v.companionHome) {
    if (leavingHome_ && atHome > 10.0f) leavingHome_ = false;
    if (!leavingHome_ && atHome < 2.0f) leavingHome_ = true;
    if (leavingHome_) return GoTo(v, home + glm::normalize(Toward(home, mate) + glm::vec3(1e-3f, 0, 0)) * 12.0f, 0.5f, false);
    return GoTo(v, home, 0.3f, false);
  }
  if (atHome < 3.0f) return {};
  // Beyond its range it stops following: fetch it well before that.
  if (lag > v.companionRange * 0.5f) return GoTo(v, mate, v.companionRange * 0.2f, false);
  return GoTo(v, home, 0.3f, false);
}

BotPlayer::Act BotPlayer::BurnBridge(const BotView& v) {
  if (v.bridgeBurning) return {};
  const glm::vec3 middle = MiddleOf(*v.bridge);
  const glm::vec3 near = NearestPointOf(*v.bridge, v.self.position);
  const float dist = GroundDistance(near, v.self.position);
  // Breathe from the top of the bank first: the deck lies low and the slope down to it is
  // steep enough to slide into the river while the cut scene holds the controls. Where the
  // flame does not catch from there, step closer.
  const bool caughtNothing = burnFrom_ >= 0 && v.time - burnFrom_ > kBurnPatience;
  const float standOff = v.self.fireReach * (caughtNothing ? 0.45f : 0.7f);
  if (dist < standOff) {
    if (burnFrom_ < 0) burnFrom_ = v.time;
    if (std::abs(HeadingError(v.self.position, v.self.forward, middle)) < kFireCone && BotHands::CanPress(v.fire))
      return {{}, 0, v.fire};
    return Face(v, middle);
  }
  return GoTo(v, near, standOff - 0.5f, true);
}

BotPlayer::Act BotPlayer::GoTo(const BotView& v, const glm::vec3& goal, float arrive, bool run) {
  const glm::vec3 from = v.self.position;
  if (GroundDistance(goal, from) < arrive) {
    path_.Clear();
    return {};
  }
  if (path_.empty() || GroundDistance(goal, pathGoal_) > kReplanMoved || v.time - pathTime_ > kReplanSeconds) {
    path_.SetPath(PlanPath(from, goal));
    pathGoal_ = goal;
    pathTime_ = v.time;
  }
  const glm::vec3 aim = path_.Aim(from);
  const bool canRun = run && v.self.canRun && v.self.stamina > 0.1f * v.self.maxStamina;
  Act act{Toward(from, aim), canRun ? 1.0f : kTrot};
  return Unstick(v, act);
}

// A creature that pushes on and does not move has met something: hop and plan afresh.
BotPlayer::Act BotPlayer::Unstick(const BotView& v, Act act) {
  if (act.amount <= 0 || GroundDistance(v.self.position, stuckFrom_) > 1.0f) {
    stuckFrom_ = v.self.position;
    stuckSince_ = v.time;
    return act;
  }
  if (v.time - stuckSince_ > 2.0) {
    pathTime_ = -1e9;
    act.dir = Rotate(act.dir, 60);
    if (BotHands::CanPress(v.jump)) act.press = v.jump;
    if (v.time - stuckSince_ > 3.0) stuckSince_ = v.time;
  }
  return act;
}

}  // namespace wr
