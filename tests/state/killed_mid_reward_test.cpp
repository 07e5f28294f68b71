// The real game, killed at moments spread over a daily claim, a free spin and a paid spin:
// every time, the store opens again and its balance is one the game could have committed,
// in step with the claim and spin state stored beside it.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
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

class KilledMidReward : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = std::string(WR_TEST_BINARY_DIR) + "/killed-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    script = root / "rewards.wrs";
    std::ofstream(script) << kScript;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // Starts the game on `dataDir`, its answers into `out`; returns its pid.
  pid_t Spawn(const fs::path& dataDir, const fs::path& out) {
    const std::string exe = WR_WILDROAR_EXE, dir = dataDir.string(), path = script.string();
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

  fs::path root, script;
};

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

}  // namespace
