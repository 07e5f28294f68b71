#pragma once
// One run of the game: the engine, its services, the stored settings and the content's scenes.
// The window, the headless run and the scenario console all drive a Game frame by frame.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wr {

class Engine;
class EngineSystem;

struct GameOptions {
  bool headless = true;                          // no window, no sound device
  std::uint64_t seed = 1;                        // the game's random generator
  std::optional<std::filesystem::path> dataDir;  // stored settings folder; none = in memory (headless)
  double frameDt = 1.0 / 60.0;                   // headless frame length, seconds
  int playMode = -1;    // straight into play: 0 career, 1 free mode; -1 starts at the splash
  int playLevel = 1;    // the career level of a straight start
};

class Game {
 public:
  ~Game();

  // Builds the engine, services and content. Null with a message in `error` when the stored
  // settings cannot be opened (an unwritable folder).
  static std::unique_ptr<Game> Create(const GameOptions& options, std::string& error);

  const GameOptions& options() const { return options_; }
  void Frame(double realSeconds);       // one frame of the engine
  void Frame() { Frame(options_.frameDt); }
  void Start();                         // scene 0, then the game's own flow
  // A straight start of career level `level` (mode 0) or free mode (mode 1), as the menu's
  // play buttons start them.
  void StartPlay(int mode, int level);

  // Hands a service to the engine for the rest of the run; systems run in the order added and
  // outlive every scene object.
  EngineSystem& AddSystem(std::unique_ptr<EngineSystem> system);

 private:
  explicit Game(GameOptions options);

  GameOptions options_;                                  // as given
  std::unique_ptr<Engine> engine_;                       // the engine
  std::vector<std::unique_ptr<EngineSystem>> systems_;   // services, in frame order
};

}  // namespace wr
