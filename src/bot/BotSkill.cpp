/*
 * Builds the two skill profiles and finds one by its exact, case-sensitive name; the expert is
 * simply the struct's default values.
 */
#include "bot/BotSkill.hpp"

namespace wr {

BotSkill BotSkill::Expert() { return {}; }

BotSkill BotSkill::Human() {
  BotSkill s;
  s.name = "human";
  s.reactionSeconds = 0.25f;
  s.stickPeriod = 0.1f;
  s.aimErrorDegrees = 8.0f;
  s.onScreenOnly = true;
  return s;
}

std::optional<BotSkill> BotSkill::Named(const std::string& name) {
  if (name == "expert") return Expert();
  if (name == "human") return Human();
  return std::nullopt;
}

}  // namespace wr
