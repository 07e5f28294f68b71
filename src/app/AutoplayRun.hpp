#pragma once
// The autoplay run: the bot plays the career levels asked for (or one free-mode play) through
// the controls, going from one level to the next through the result panel's Next button, and
// reports each level as one JSON line and all of them in a closing table.
//
// The JSON lines repeat exactly for the same seed and store; the table adds the real seconds
// each level took, which do not.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/Options.hpp"

namespace wr {

class BotPlayer;
class Game;

struct AutoplayLevelResult {
  int level = 0;             // career level, 0 for free mode
  std::string creature;      // the creature played
  std::uint64_t seed = 0;
  std::string result;        // "complete", "time up", "died", "refused" or "stalled"
  double gameSeconds = 0;    // of the countdown used (the tutorial: of play)
  double levelTime = 0;      // the level's countdown, seconds (0 for the tutorial)
  int kills = 0;
  float health = 0;          // hit points at the end
  int coins = 0;             // coins gained in the level
  double realSeconds = 0;    // wall-clock seconds the level took
  std::string task;          // what the bot was doing when it ended
  float x = 0, z = 0;        // where the creature stood then
};

class AutoplayRun {
 public:
  AutoplayRun(Game& game, AutoplayOptions options, std::ostream& out, std::ostream& err);
  ~AutoplayRun();

  // Starts the first level.
  void Begin();
  // The bot's part before one frame; false once every level has been played.
  bool BeforeFrame();
  // Writes the closing table; the exit status: 0 when every level asked for was completed.
  int Finish();

  // Plays it all headless, frame after frame.
  int RunHeadless();

 private:
  enum class Phase { Loading, Playing, Ending, Done };
  void StartLevel(int level);
  void Report(const std::string& result);
  bool LevelInPlay() const;

  Game& game_;
  AutoplayOptions options_;
  std::ostream& out_;
  std::ostream& err_;
  std::unique_ptr<BotPlayer> bot_;
  std::vector<int> levels_;        // career levels to play, in order (empty for free mode)
  std::size_t index_ = 0;          // into levels_
  Phase phase_ = Phase::Loading;
  double phaseSince_ = 0;          // game seconds when the phase began
  double playStart_ = 0;           // game seconds when the level came into play
  double completedAt_ = -1;        // game seconds used when the level was completed
  int coinsBefore_ = 0;
  double realStart_ = 0;           // wall-clock seconds at the level's start
  std::vector<AutoplayLevelResult> results_;
  const void* endedHud_ = nullptr;  // the HUD of the play that just ended: a new play has a new one
};

}  // namespace wr
