#pragma once
// Runs console scripts for the test binaries: in the test's own process against a headless
// game, or through the real program in a window under Xvfb. The one place the suites drive
// the game by script, so every suite reads its status, answers and faults alike.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Game.hpp"
#include "app/ScenarioConsole.hpp"

namespace wr::test {

struct ScriptOutcome {
  int status = -1;  // the console's exit status: 0 held, 1 an expectation failed, 2 a script fault
  std::string out;  // standard output: one JSON answer a line
  std::string err;  // standard error: faults and failed expectations, each naming its line
  // The answers of `out`, parsed in order; a line that is not JSON is a discarded value.
  std::vector<nlohmann::ordered_json> answers;
};

// Runs `script` through a fresh console on `game`.
inline ScriptOutcome RunScript(Game& game, const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out, err;
  ScriptOutcome outcome;
  {
    ScenarioConsole console(game, out, err);
    outcome.status = console.Run(in);
  }
  outcome.out = out.str();
  outcome.err = err.str();
  std::istringstream lines(outcome.out);
  for (std::string line; std::getline(lines, line);)
    outcome.answers.push_back(nlohmann::ordered_json::parse(line, nullptr, false));
  return outcome;
}

// Runs `script` on a headless game of its own, made with `options` and gone afterwards.
inline ScriptOutcome RunScript(const std::string& script, const GameOptions& options = {}) {
  std::string error;
  std::unique_ptr<Game> game = Game::Create(options, error);
  if (!game) {
    ADD_FAILURE() << "the game did not start: " << error;
    return {-1, {}, error, {}};
  }
  return RunScript(*game, script);
}

// The real program in a window under Xvfb, run in a folder of its own in the build tree (emptied
// first) with a throwaway store.
class WindowRun {
 public:
  explicit WindowRun(const std::string& name) : dir_(std::filesystem::path(WR_TEST_BINARY_DIR) / name) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }

  const std::filesystem::path& dir() const { return dir_; }

  // Whether an X server can be started on this machine; when not, `why` holds what xvfb-run said.
  bool XServerStarts(std::string& why) const {
    const std::filesystem::path log = dir_ / "xvfb.log";
    if (std::system((std::string(kXvfb) + "true > " + log.string() + " 2>&1").c_str()) == 0) return true;
    why = "no X server can be started here (xvfb-run failed): " + Slurp(log);
    return false;
  }

  // Runs the program with `options`, and with `script` as its console script when there is one;
  // true when it exited with status 0. Its output is in log().
  bool Run(const std::string& options, const std::string& script = "") const {
    std::string command = std::string(kQuietRun) + kXvfb + WR_WILDROAR_EXE + " " + options + " --data-dir " +
                          (dir_ / "data").string();
    if (!script.empty()) {
      const std::filesystem::path file = dir_ / "run.wrs";
      std::ofstream(file) << script;
      command += " --script " + file.string();
    }
    command += " > " + (dir_ / "run.log").string() + " 2>&1";
    return std::system(command.c_str()) == 0;
  }

  std::string log() const { return Slurp(dir_ / "run.log"); }

 private:
  static constexpr const char* kXvfb = "xvfb-run -a -s '-screen 0 1280x720x24' ";
  // Mesa and D-Bus keep a few allocations until exit, which the leak checker would count as the
  // game's; the game's own memory is checked by every headless test.
  static constexpr const char* kQuietRun = "ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0 ";

  static std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path dir_;  // where the run keeps its script, store, log and pictures
};

}  // namespace wr::test
