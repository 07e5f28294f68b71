// The real game, killed at moments spread over a daily claim, a free spin and a paid spin, and
// over a level's completion and its advert multiplier: every time, the store opens again and
// its balance is one the game could have committed, in step with the claim, spin and level
// progress stored beside it.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/SqlitePrefs.hpp"

extern char** environ;

namespace fs = std::filesystem;
using namespace wr;

namespace {

// Claim day 1, close the chest, use the free spin, then a paid one; the balance is printed
// after each step.
constexpr const char* kScript = R"(clock set 2026-06-01 09:00:00
pref set int firstTime 2
start
until logged "MainMenu is up" == true within 5
print coins
press **/DailyRewardPanel/ClaimBtn
print coins
run 3
press **/RewardBox/Box/OkBtn
call MainMenu DailyRewardBack
call **/SpinPanel OpenSpinPanel
frames 1
press **/SpinButtons/FreeSpinBtn
print coins
until field **/WheelArea/Wheel spinning == false within 14
press **/rewardPanel/Box/CloseButton
press **/SpinButtons/SpinBtn
print coins
until field **/WheelArea/Wheel spinning == false within 14
)";

// Level 2 completed, then its reward tripled by an advert (seed 1 offers x3); the balance is printed
// before, during the fireworks, on the result panel, the moment the advert paid, and once its
// count-up ended.
constexpr const char* kLevelScript = R"(pref set int ModeToPlay 0
pref set int lvlunlock 2
set static MainMenu.levelNumber 2
load 2
run 2
until active **/StartObjectivePanel == false within 12
print coins
set @LevelObjectivesChecker Obj1 true
set @LevelObjectivesChecker Obj2 true
until field **/Gameplay IsCompleted == true within 5
run 1
print coins
until active **/LevelCompletePanel == true within 15
print coins
until logged "HandleRewardedAdLoaded" == true within 2
press **/HUD/Reward3xButton
until logged "HandleUserEarnedReward" == true within 8
print coins
run 3
print coins
)";

class KilledMidReward : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = std::string(WR_TEST_BINARY_DIR) + "/killed-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    script = root / "rewards.wrs";
    std::ofstream(script) << kScript;
    levelScript = root / "level.wrs";
    std::ofstream(levelScript) << kLevelScript;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // Starts the game on `dataDir` running `wrs` (the rewards script by default), its answers
  // into `out`; returns its pid.
  pid_t Spawn(const fs::path& dataDir, const fs::path& out, const fs::path& wrs = {}) {
    const std::string exe = WR_WILDROAR_EXE, dir = dataDir.string(), path = (wrs.empty() ? script : wrs).string();
    std::vector<char*> argv = {const_cast<char*>(exe.c_str()), const_cast<char*>("--headless"),
                               const_cast<char*>("--seed"), const_cast<char*>("1"),
                               const_cast<char*>("--data-dir"), const_cast<char*>(dir.c_str()),
                               const_cast<char*>("--script"), const_cast<char*>(path.c_str()), nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    setenv("ALSOFT_DRIVERS", "null", 1);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, exe.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    EXPECT_EQ(rc, 0);
    return pid;
  }

  fs::path root, script, levelScript;
};

// The printed values of a finished run, in order.
std::vector<int> Answers(const fs::path& out) {
  std::vector<int> values;
  std::ifstream in(out);
  for (std::string line; std::getline(in, line);) values.push_back(nlohmann::json::parse(line)["value"].get<int>());
  return values;
}

// Waits until the run has printed `lines` answers; false when it ended or 120 s passed first.
bool WaitForAnswers(pid_t pid, const fs::path& out, std::size_t lines) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (std::chrono::steady_clock::now() < give_up) {
    std::ifstream in(out);
    std::size_t n = 0;
    for (std::string line; std::getline(in, line);) ++n;
    if (n >= lines) return true;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

TEST_F(KilledMidReward, EveryKillLeavesABalanceInStepWithItsRecords) {
  // The uninterrupted run gives the balance after each committed step.
  const fs::path answers = root / "reference.out";
  const pid_t ref = Spawn(root / "reference", answers);
  int status = 0;
  waitpid(ref, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "reference run status " << status;
  std::vector<int> coins;
  std::ifstream in(answers);
  for (std::string line; std::getline(in, line);) coins.push_back(nlohmann::json::parse(line)["value"].get<int>());
  ASSERT_EQ(coins.size(), 4u);
  const int start = coins[0], claimed = coins[1], freeSpun = coins[2], paidSpun = coins[3];

  // Kill moments spread over the run (about 2.5 s under the sanitisers), fixed so a failure
  // can be repeated.
  for (int ms : {350, 700, 1000, 1300, 1600, 2000}) {
    SCOPED_TRACE("killed after " + std::to_string(ms) + " ms");
    const fs::path dir = root / ("run" + std::to_string(ms));
    const pid_t pid = Spawn(dir, root / "run.out");
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    if (!fs::exists(dir / "prefs.db")) continue;  // killed before the store existed

    auto opened = SqlitePrefs::Open(dir);
    ASSERT_TRUE(opened.ok()) << opened.error;
    EXPECT_TRUE(opened.movedAside.empty()) << "the store was not damaged";
    const Prefs& p = *opened.prefs;
    const bool dayClaimed = p.HasKey("lastRewardTime");
    const bool spinUsed = p.GetInt("hasFreeSpin", 1) == 0;
    const int balance = p.GetInt("Coins", start);
    EXPECT_EQ(p.GetInt("lastReward", -1) == 0, dayClaimed);
    if (!dayClaimed) {
      EXPECT_FALSE(spinUsed);
      EXPECT_EQ(balance, start);
    } else if (!spinUsed) {
      EXPECT_EQ(balance, claimed);
    } else {
      EXPECT_TRUE(balance == freeSpun || balance == paidSpun) << balance;
    }
  }
}

TEST_F(KilledMidReward, ALevelCompletionAndItsMultiplierAreWholeAtEveryKill) {
  const fs::path answers = root / "level-reference.out";
  const pid_t ref = Spawn(root / "level-reference", answers, levelScript);
  ASSERT_TRUE(WaitForAnswers(ref, answers, 1));
  const auto firstAnswer = std::chrono::steady_clock::now();
  int status = 0;
  waitpid(ref, &status, 0);
  const auto ended = std::chrono::steady_clock::now();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "reference run status " << status;
  const std::vector<int> coins = Answers(answers);
  ASSERT_EQ(coins.size(), 5u);
  const int start = coins[0], completed = coins[1], multiplied = coins[3];
  ASSERT_GT(completed, start) << "the level's reward is stored when the level is won";
  EXPECT_EQ(coins[2], completed);
  EXPECT_GT(multiplied, completed);
  EXPECT_EQ(coins[4], multiplied) << "the multiplier's count-up only shows what was already paid";

  // Progress and coins agree: either nothing of the completion or all of it, and the
  // multiplier's extra whole or not at all.
  auto check = [&](const fs::path& dir) {
    if (!fs::exists(dir / "prefs.db")) return;
    auto opened = SqlitePrefs::Open(dir);
    ASSERT_TRUE(opened.ok()) << opened.error;
    EXPECT_TRUE(opened.movedAside.empty()) << "the store was not damaged";
    const Prefs& p = *opened.prefs;
    const int level = p.GetInt("lvlunlock", 2), balance = p.GetInt("Coins", start);
    if (level == 2) {
      EXPECT_EQ(balance, start);
    } else {
      EXPECT_EQ(level, 3);
      EXPECT_TRUE(balance == completed || balance == multiplied) << balance;
    }
  };

  // Killed during the fireworks, and in the multiplier's count-up: what was won is stored.
  for (const auto& [what, answered, level, balance] :
       {std::tuple{"the fireworks", 2, 3, completed}, std::tuple{"the multiplier's count-up", 4, 3, multiplied}}) {
    SCOPED_TRACE(std::string("killed in ") + what);
    const fs::path dir = root / ("gap" + std::to_string(answered));
    const fs::path out = root / "gap.out";
    const pid_t pid = Spawn(dir, out, levelScript);
    ASSERT_TRUE(WaitForAnswers(pid, out, static_cast<std::size_t>(answered)));
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    auto opened = SqlitePrefs::Open(dir);
    ASSERT_TRUE(opened.ok()) << opened.error;
    EXPECT_EQ(opened.prefs->GetInt("lvlunlock"), level);
    EXPECT_EQ(opened.prefs->GetInt("Coins"), balance);
  }

  // Kill moments drawn from a fixed seed over the part of the run after the level is up (the
  // load before it writes nothing of interest), so a failure can be repeated.
  const auto window = std::chrono::duration_cast<std::chrono::milliseconds>(ended - firstAnswer).count();
  std::mt19937 rng(19);
  std::uniform_int_distribution<long long> moment(0, std::max<long long>(window, 1));
  for (int i = 0; i < 5; ++i) {
    const long long ms = moment(rng);
    SCOPED_TRACE("killed " + std::to_string(ms) + " ms after the level was up");
    const fs::path dir = root / ("level" + std::to_string(i));
    const fs::path out = root / "level-run.out";
    const pid_t pid = Spawn(dir, out, levelScript);
    if (!WaitForAnswers(pid, out, 1)) {
      ADD_FAILURE() << "the run ended before the level was up";
      continue;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    check(dir);
  }
}

}  // namespace
