#pragma once
// The bot's choices that need no world: which prey to go for, when to eat or drink, and how
// far off its heading a target lies. Kept apart so they read (and are tested) as rules.

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace wr {

// Something the bot could strike: an animal or a hut.
struct TargetCandidate {
  glm::vec3 position{0.0f};  // world position
  std::string kind;          // animal kind ("Hyena"), or "Hut"
  float health = 100;        // hit points left
  bool wild = false;         // fights back
  bool visible = true;       // the camera shows it (or the skill sees everything)
};

// What a hunt weighs, in metres of walking.
struct TargetCosts {
  float metresPerHitPoint = 0.2f;  // each hit point the target has left
  float chaseMetres = 40.0f;       // a tame animal runs: catching it costs this much more
};

// The candidate to hunt from `from`, or -1: only visible ones, only of `wantedKind` when that
// is not empty. The cheapest wins: the walk there, the blows it takes and, for prey that
// flees, the chase; ties go to the earlier candidate, so the choice is the same every run.
int ChooseTarget(const std::vector<TargetCandidate>& candidates, const glm::vec3& from, const std::string& wantedKind,
                 const TargetCosts& costs = {});

// Thresholds as shares of the bar's full value.
struct NeedThresholds {
  float eatBelowHealth = 0.6f;   // go for a carcass when health is below this share
  float eatReach = 30.0f;        // metres: a carcass farther than this is not worth the walk
  float drinkBelowStamina = 0.3f;// go to water when stamina is below this share
  float drinkReach = 40.0f;      // metres
  float drinkUntilStamina = 0.6f;// once on its way to water, it keeps going until stamina is above this share
  float drinkInPassingBelow = 0.5f;// standing in water, it starts to drink below this share
};
bool WantsToEat(float health, float maxHealth, float carcassDistance, const NeedThresholds& t);
// `alreadyGoing`: it set off for water on an earlier frame. The higher line then holds, or the
// stamina that the walk there wins back would send it off again at once, and back, for good.
bool WantsToDrink(float stamina, float maxStamina, float waterDistance, const NeedThresholds& t,
                  bool alreadyGoing = false);

// Signed degrees from the heading `forward` to the direction toward `target` from `from`,
// on the ground plane (positive: the target lies to the right).
float HeadingError(const glm::vec3& from, const glm::vec3& forward, const glm::vec3& target);

}  // namespace wr
