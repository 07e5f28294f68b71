/*
 * Works out the bot's choices from the arguments alone and keeps nothing between calls, so equal
 * inputs give equal answers. The target choice is a single scan for the lowest cost, the needs
 * compare a bar with a share of its maximum, and the heading is a difference of two angles.
 */
#include "bot/BotDecisions.hpp"

#include <cmath>
#include <limits>

namespace wr {

int ChooseTarget(const std::vector<TargetCandidate>& candidates, const glm::vec3& from, const std::string& wantedKind,
                 const TargetCosts& costs) {
  int best = -1;
  float bestCost = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const TargetCandidate& c = candidates[i];
    if (!c.visible || c.health <= 0) continue;
    if (!wantedKind.empty() && c.kind != wantedKind) continue;
    glm::vec3 d = c.position - from;
    d.y = 0;
    // With the default costs, a tame target 10 metres off with 50 health costs 10 + 10 + 40 = 60,
    // so a wild one 45 metres off with equal health wins at 55.
    const float cost = glm::length(d) + c.health * costs.metresPerHitPoint + (c.wild ? 0.0f : costs.chaseMetres);
    if (cost < bestCost) {
      bestCost = cost;
      best = static_cast<int>(i);
    }
  }
  return best;
}

bool WantsToEat(float health, float maxHealth, float carcassDistance, const NeedThresholds& t) {
  return maxHealth > 0 && health < t.eatBelowHealth * maxHealth && carcassDistance <= t.eatReach;
}

bool WantsToDrink(float stamina, float maxStamina, float waterDistance, const NeedThresholds& t, bool alreadyGoing) {
  // With the defaults and a maximum of 100, it sets off below 30 and keeps going while below 60.
  const float line = alreadyGoing ? t.drinkUntilStamina : t.drinkBelowStamina;
  return maxStamina > 0 && stamina < line * maxStamina && waterDistance <= t.drinkReach;
}

float HeadingError(const glm::vec3& from, const glm::vec3& forward, const glm::vec3& target) {
  const float want = std::atan2(target.x - from.x, target.z - from.z);
  const float have = std::atan2(forward.x, forward.z);
  // The raw difference can pass half a turn: 170 minus -170 is 340, which the loops bring to -20,
  // the shorter way round.
  float d = glm::degrees(want - have);
  while (d > 180) d -= 360;
  while (d < -180) d += 360;
  return d;
}

}  // namespace wr
