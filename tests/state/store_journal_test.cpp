// Writes the store file refuses at exit: another process holds the file locked while the game
// ends, the writes wait in prefs.journal, and the next start puts them in the store. A journal
// that is damaged, cut short or not a file at all costs nothing already stored.

#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/Log.hpp"
#include "platform/SqlitePrefs.hpp"
#include "platform/SqlitePrefsJournal.hpp"

namespace fs = std::filesystem;
using namespace wr;

namespace {

class StoreJournal : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = std::string(WR_TEST_BINARY_DIR) + "/store-journal-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    Log::Clear();
  }
  void TearDown() override {
    if (locker > 0) {
      kill(locker, SIGKILL);
      waitpid(locker, nullptr, 0);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // Another process takes the store's write lock and keeps it until killed.
  void LockFromAnotherProcess() {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    locker = fork();
    ASSERT_GE(locker, 0);
    if (locker == 0) {
      close(ready[0]);
      sqlite3* db = nullptr;
      char ok = sqlite3_open(db_path().c_str(), &db) == SQLITE_OK &&
                        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK
                    ? '1'
                    : '0';
      if (write(ready[1], &ok, 1) != 1) _exit(1);
      for (;;) pause();
    }
    close(ready[1]);
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    close(ready[0]);
    ASSERT_EQ(ok, '1') << "the other process could not lock the store";
  }
  void Unlock() {
    kill(locker, SIGKILL);
    waitpid(locker, nullptr, 0);
    locker = -1;
  }

  fs::path db_path() const { return dir / "prefs.db"; }
  fs::path journal() const { return dir / sqliteprefs::kJournalFileName; }

  // A store holding Coins 100 and lvlunlock 2, closed.
  void StoreWithProgress() {
    auto opened = SqlitePrefs::Open(dir);
    ASSERT_TRUE(opened.ok()) << opened.error;
    opened.prefs->SetInt("Coins", 100);
    opened.prefs->SetInt("lvlunlock", 2);
  }

  fs::path dir;
  pid_t locker = -1;
};

TEST_F(StoreJournal, WritesLockedOutAtExitReachTheStoreAtTheNextStart) {
  StoreWithProgress();
  {
    auto opened = SqlitePrefs::Open(dir);
    ASSERT_TRUE(opened.ok()) << opened.error;
    LockFromAnotherProcess();
    {
      PrefsGroup together(*opened.prefs);
      opened.prefs->SetInt("Coins", 600);
      opened.prefs->SetInt("lvlunlock", 3);
    }
    opened.prefs->SetString("PlayerName", "Ada");
    opened.prefs->SetInt("Coins", 650);
    const auto start = std::chrono::steady_clock::now();
    opened.prefs.reset();  // the game ends while the file is still locked
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(took, 2.0) << "the exit does not wait long for writes the journal keeps";
  }
  EXPECT_TRUE(Log::Contains("kept in")) << "the exit says where the writes went";
  EXPECT_FALSE(Log::Contains("are lost"));
  ASSERT_TRUE(fs::exists(journal()));
  Unlock();

  auto again = SqlitePrefs::Open(dir);
  ASSERT_TRUE(again.ok()) << again.error;
  EXPECT_EQ(again.prefs->GetInt("Coins"), 650);
  EXPECT_EQ(again.prefs->GetInt("lvlunlock"), 3);
  EXPECT_EQ(again.prefs->GetString("PlayerName"), "Ada");
  EXPECT_TRUE(Log::Contains("replayed 4 write(s) of the last run"));
  EXPECT_FALSE(fs::exists(journal())) << "the journal goes once its writes are in the file";
  again.prefs.reset();

  // In the file itself, not only in memory: a third start without a journal reads the same.
  auto third = SqlitePrefs::Open(dir);
  ASSERT_TRUE(third.ok()) << third.error;
  EXPECT_EQ(third.prefs->GetInt("Coins"), 650);
}

TEST_F(StoreJournal, AStartWhileTheFileIsStillLockedKeepsTheJournalUntilItLands) {
  StoreWithProgress();
  {
    std::string error;
    ASSERT_TRUE(sqliteprefs::AppendJournal(journal(), {{"Coins", PrefValue(std::int32_t{900})}}, error)) << error;
  }
  LockFromAnotherProcess();
  auto opened = SqlitePrefs::Open(dir);
  ASSERT_TRUE(opened.ok()) << opened.error;
  EXPECT_EQ(opened.prefs->GetInt("Coins"), 900) << "the game plays on with the journal's values";
  EXPECT_FALSE(opened.prefs->TakeNotice().empty()) << "and the player is told the store is in trouble";
  EXPECT_TRUE(fs::exists(journal()));
  Unlock();
  ASSERT_TRUE(opened.prefs->WaitForDisk(10));
  EXPECT_FALSE(fs::exists(journal()));
  opened.prefs.reset();
  auto again = SqlitePrefs::Open(dir);
  ASSERT_TRUE(again.ok()) << again.error;
  EXPECT_EQ(again.prefs->GetInt("Coins"), 900);
}

// A journal that does not read to its end: the intact records before the fault count, the
// store's own values stay, and the journal is moved aside with a message saying why.
TEST_F(StoreJournal, ADamagedJournalLosesNothingStored) {
  const std::string first = sqliteprefs::EncodeJournalRecord({{"Coins", PrefValue(std::int32_t{700})}});
  const std::string second = sqliteprefs::EncodeJournalRecord({{"lvlunlock", PrefValue(std::int32_t{9})}});
  std::string flipped = second;
  flipped.back() ^= 0x01;
  struct Case {
    const char* what;
    std::string bytes;
    int coins, level;
    const char* reason;
  } cases[] = {
      {"cut short by a kill", first + second.substr(0, second.size() - 2), 700, 2, "record cut short"},
      {"a flipped bit", first + flipped, 700, 2, "record damaged (checksum)"},
      {"not a journal", "this is a note, not a list of writes", 100, 2, "not a journal record"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    Log::Clear();
    StoreWithProgress();
    std::ofstream(journal(), std::ios::binary) << c.bytes;
    auto opened = SqlitePrefs::Open(dir);
    ASSERT_TRUE(opened.ok()) << opened.error;
    EXPECT_EQ(opened.prefs->GetInt("Coins"), c.coins);
    EXPECT_EQ(opened.prefs->GetInt("lvlunlock"), c.level);
    EXPECT_TRUE(Log::Contains(c.reason)) << "the message says what is wrong";
    EXPECT_TRUE(Log::Contains("moved it aside"));
    EXPECT_FALSE(fs::exists(journal()));
  }
}

TEST_F(StoreJournal, AJournalThatIsNotAFileIsRefusedWithoutBlocking) {
  StoreWithProgress();
  ASSERT_EQ(mkfifo(journal().c_str(), 0600), 0);
  auto opened = SqlitePrefs::Open(dir);  // a read of the pipe would wait here for ever
  ASSERT_TRUE(opened.ok()) << opened.error;
  EXPECT_EQ(opened.prefs->GetInt("Coins"), 100);
  EXPECT_TRUE(Log::Contains("not a regular file"));
}

}  // namespace
