// Hostile console input: bytes that are not UTF-8, and calls or writes that the game's
// objects cannot take. Each is answered (valid JSON, or status 2 with the line), never a crash.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/WallClock.hpp"

#include "ScriptRunner.hpp"

namespace wr {
namespace {

struct HostileCase {
  const char* name;
  const char* script;
  int status;           // expected exit status
  const char* message;  // expected in the error stream ("" for none)
};

class HostileConsole : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileConsole, IsAnsweredNotCrashedOn) {
  const HostileCase& c = GetParam();
  const test::ScriptOutcome o = test::RunScript(c.script);
  EXPECT_EQ(o.status, c.status) << o.err;
  EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
  std::istringstream lines(o.out);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_TRUE(nlohmann::json::accept(line)) << "not valid JSON: " << line;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileConsole,
    ::testing::Values(
        HostileCase{"InvalidUtf8InAnExpression", "print exists \x85\n", 0, ""},
        HostileCase{"InvalidUtf8InAStoredName", "pref set string PlayerName \"a\xff\xfe b\"\nprint pref PlayerName\n"
                                                "expect pref PlayerName == \"\xc3\"\n", 1, "expectation failed"},
        HostileCase{"CallOnAnAnimalNeverWoken", "load 2\nrun 0.5\ncall @EnemyAI Die\n", 2,
                    "line 3: call Die: '@EnemyAI' is not initialised"},
        HostileCase{"CompanionChaseBeforeAnyPlayer",
                    "set static MainMenu.levelNumber 4\nload 2\nframes 2\ncall @LionesFollow Chase\nrun 0.2\n", 0, ""},
        HostileCase{"SpawnWithASelectionOutOfRange",
                    "pref set int ModeToPlay 1\nload 2\nrun 1\nset @manager selected -1\ncall @manager SpawnDino\n"
                    "run 0.2\n", 0, ""},
        HostileCase{"HugeKillCount",
                    "set static MainMenu.levelNumber 7\nload 2\nrun 1\nset static GameManager.EnemyKilled 2147483647\n"
                    "call @Hut onHealthFinish\nprint static GameManager.EnemyKilled\n", 0, ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace wr
