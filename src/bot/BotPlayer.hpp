#pragma once
// The autoplay bot: a player that plays the level in front of it through the controls alone.
// Each frame, before the engine runs it, the bot looks at what a player sees (BotView),
// decides what to do and moves its hands (BotHands): it plans paths on the navigation mesh
// and steers the stick along them, runs while stamina lasts, hunts with claw and fire, eats
// and drinks when it needs to, leads a companion home, burns bridges and huts, goes to the
// cave, and in the tutorial follows each lesson's button and checkpoint.
//
// The skill profile decides how late it reacts, how often the stick moves and how far its aim
// wanders. Its randomness is its own, seeded, so a run repeats exactly.

#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <string>

#include <glm/glm.hpp>

#include "bot/BotHands.hpp"
#include "bot/BotPath.hpp"
#include "bot/BotSkill.hpp"
#include "bot/BotView.hpp"

namespace wr {

class BotPlayer {
 public:
  BotPlayer(BotSkill skill, std::uint64_t seed);

  // Looks, decides and acts: call once before each frame.
  void Tick();
  // Lets go of every control.
  void Release() { hands_.ReleaseAll(); }

  const std::string& task() const { return task_; }  // what it is doing, in words
  // The last task it worked on with the controls in hand (what a failure report names).
  const std::string& lastTask() const { return lastTask_.empty() ? task_ : lastTask_; }
  glm::vec3 where() const { return where_; }         // where its creature stood last
  const BotSkill& skill() const { return skill_; }
  BotHands& hands() { return hands_; }

  // What the hands should do for one frame.
  struct Act {
    glm::vec3 dir{0.0f};          // world direction for the stick; zero centres it
    float amount = 0;             // stick push 0..1
    GameObject* press = nullptr;  // a button to click
    int climb = 0;                // +1 hold climb, -1 hold descend (flight)
  };

 private:
  Act Decide(const BotView& v);
  Act DecideTutorial(const BotView& v);
  Act DecideNeeds(const BotView& v, bool& decided);
  Act DecideTasks(const BotView& v);
  Act Hunt(const BotView& v, const std::string& wantedKind, bool hutsFirst);
  Act Fight(const BotView& v, const glm::vec3& at, const glm::vec3& surface, float bodyRadius);
  Act Lead(const BotView& v);
  Act BurnBridge(const BotView& v);
  Act GoTo(const BotView& v, const glm::vec3& goal, float arrive, bool run);
  Act Face(const BotView& v, const glm::vec3& target) const;
  Act Unstick(const BotView& v, Act act);
  void Perform(const Act& act, const BotView& v);
  void Watch(const GameObject* target, float health, float distance, double now);
  bool Ignored(const GameObject* target, double now) const;

  BotSkill skill_;
  BotHands hands_;
  std::mt19937 random_;                    // aim error; seeded per run
  BotPathFollower path_;                   // the path being followed
  glm::vec3 pathGoal_{1e9f};               // goal the path was planned to
  double pathTime_ = -1e9;                 // game seconds when it was planned
  std::deque<std::pair<double, Act>> pending_;  // decisions waiting out the reaction time
  double nextStick_ = 0;                   // game seconds of the next stick update
  float aimError_ = 0;                     // degrees added to the stick's heading until the next update
  std::map<const GameObject*, double> lastPress_;  // game seconds of each button's last click
  glm::vec3 where_{0.0f};
  std::string task_ = "starting";
  std::string lastTask_;                   // see lastTask()
  glm::vec3 stuckFrom_{0.0f};              // where the stuck check began
  double stuckSince_ = 0;                  // game seconds it began
  double nextNote_ = 0;                    // game seconds of the next line in the log
  bool leavingHome_ = false;
  double burnFrom_ = -1;                   // game seconds it began to breathe at the bridge (-1: not yet)
  bool thirsty_ = false;                   // on its way to water (or drinking) since an earlier frame
  const GameObject* meal_ = nullptr;       // the carcass it is trying to eat
  double mealSince_ = 0;                   // game seconds since it began to
  std::set<const GameObject*> spoiled_;    // carcasses given up
  const GameObject* watched_ = nullptr;    // the target of the fight under way
  float watchedHealth_ = 0;                // its hit points when they last changed
  double watchedSince_ = 0;                // game seconds since then
  std::map<const GameObject*, double> ignoredUntil_;  // targets left alone, until these game seconds               // stepping out of the den to walk in again
};

}  // namespace wr
