#pragma once
// How well the autoplay bot plays: the precise expert, or a profile with a person's limits
// (late reactions, a coarse stick, some aim error, no knowledge of what is off screen). The
// human profile is the measure of fairness: a level it cannot finish in time is too hard.

#include <optional>
#include <string>

namespace wr {

struct BotSkill {
  std::string name = "expert";  // as given to --bot-skill
  float reactionSeconds = 0;    // game seconds between what the bot sees and its hands acting on it
  float stickPeriod = 0;        // game seconds between stick updates; 0 = every frame
  float aimErrorDegrees = 0;    // largest heading error of a stick update, degrees either way
  bool onScreenOnly = false;    // only animals the camera shows can be chosen as targets

  static BotSkill Expert();
  static BotSkill Human();
  // The profile named "expert" or "human"; nothing for any other name.
  static std::optional<BotSkill> Named(const std::string& name);
};

}  // namespace wr
