#pragma once
// The program's command-line options.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Game.hpp"

namespace wr {

// How the window run looks and what it does besides playing.
struct WindowOptions {
  bool requested = false;                 // --windowed or --fullscreen was given
  bool fullscreen = false;                // --fullscreen
  int width = 1280;                       // --width, pixels of the windowed window
  int height = 720;                       // --height
  bool vsync = true;                      // --no-vsync turns it off
  bool shadows = true;                    // --no-shadows turns them off
  std::optional<std::string> screenshot;  // --screenshot FILE: save one after --frames frames and quit
  std::optional<long long> frames;        // --frames N: frames to run before quitting (screenshots: 60)
  bool showcase = false;                  // --showcase: start in the model showcase
  std::optional<std::string> quality;     // --quality auto|low|high for this run; else the stored choice
  bool frameTimes = false;                // --frame-times: print the play's frame times at the end
};

// What --autoplay and --bot-skill ask for.
struct AutoplayOptions {
  bool requested = false;    // --autoplay was given
  bool freeMode = false;     // --autoplay free
  int firstLevel = 0;        // career: the first level; 0 = the one the store says is next
  int lastLevel = 0;         // career: the last level; 0 = the last one that has a level file
  std::string skill = "expert";  // --bot-skill: expert or human
};

struct AppOptions {
  GameOptions game;                       // what the Game needs
  std::optional<std::string> script;      // --script FILE, "-" = standard input
  double headlessSeconds = 5.0;           // --seconds: length of a plain headless run
  bool help = false;                      // --help
  bool verbose = false;                   // --verbose: echo the debug log to standard error
  bool offline = false;                   // --offline: the device has no network (no adverts load)
  std::optional<std::string> dumpSounds;  // --dump-sounds DIR
  std::optional<std::string> gameData;    // --game-data DIR: the game's own data files
  WindowOptions window;                   // the window run's options
  AutoplayOptions autoplay;               // the bot's run, when asked for
};

struct ParsedOptions {
  AppOptions options;  // valid when error is empty
  std::string error;   // what was wrong with the command line
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace wr
