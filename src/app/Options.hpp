#pragma once
// The program's command-line options.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Game.hpp"

namespace wr {

struct AppOptions {
  GameOptions game;                       // what the Game needs
  std::optional<std::string> script;      // --script FILE, "-" = standard input
  double headlessSeconds = 5.0;           // --seconds: length of a plain headless run
  bool help = false;                      // --help
  bool verbose = false;                   // --verbose: echo the debug log to standard error
  std::optional<std::string> dumpSounds;  // --dump-sounds DIR
};

struct ParsedOptions {
  AppOptions options;  // valid when error is empty
  std::string error;   // what was wrong with the command line
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace wr
