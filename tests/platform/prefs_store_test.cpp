// The desktop store among other processes and odd files: one running game per store, a store
// locked by another program, special files in the store's place, and a damaged store whose
// readable rows are carried over.

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/Log.hpp"
#include "platform/SqlitePrefs.hpp"
#include "support/EngineFixture.hpp"

namespace fs = std::filesystem;
using namespace wr;

namespace {

// Gives each test a folder of its own, so stores, locks and damaged files never meet between
// tests. The tests open a store there, disturb it from outside through a second store, a raw
// SQLite connection or plain file writes, and then usually reopen it to see what really reached
// the disk.
class StoreDir : public wr::test::EngineTest {
 protected:
  void SetUp() override {
    std::string pattern = std::string(WR_TEST_BINARY_DIR) + "/prefs-store-XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so it needs the string's writable buffer, and pattern
    // holds the real name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path db() const { return dir / "prefs.db"; }
  fs::path dir;
};

TEST_F(StoreDir, ASecondGameOnTheSameStoreIsRefusedAndWritesNothing) {
  auto first = SqlitePrefs::Open(dir);
  ASSERT_TRUE(first.ok()) << first.error;
  first.prefs->SetInt("Coins", 10);
  auto second = SqlitePrefs::Open(dir);
  EXPECT_FALSE(second.ok());
  EXPECT_TRUE(second.inUse);
  EXPECT_NE(second.error.find("another Wildroar is already running"), std::string::npos) << second.error;
  // The lock lives as long as the prefs object. It must be destroyed before the third Open, which
  // would otherwise be refused like the second, even within this one process.
  first.prefs.reset();
  auto later = SqlitePrefs::Open(dir);
  ASSERT_TRUE(later.ok()) << "the lock goes with the first game: " << later.error;
  EXPECT_EQ(later.prefs->GetInt("Coins"), 10);
}

TEST_F(StoreDir, ALockedStoreNeverStallsATellsOnceAndCatchesUp) {
  auto opened = SqlitePrefs::Open(dir);
  ASSERT_TRUE(opened.ok()) << opened.error;
  SqlitePrefs& prefs = *opened.prefs;
  prefs.SetInt("Coins", 1);

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db().c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock straight away, not at the first write, so the store
  // cannot commit until the COMMIT below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  const auto start = std::chrono::steady_clock::now();
  // Nineteen writes to one key, then a string and a Save. If each waited on the locked file, the
  // waits would add up and break the one second limit.
  for (int i = 2; i <= 20; ++i) prefs.SetInt("Coins", i);
  prefs.SetString("PlayerName", "Ada");
  prefs.Save();
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(took, 1.0) << "writes wait for nothing while the file is locked";
  EXPECT_EQ(prefs.GetInt("Coins"), 20) << "the game goes on with what it wrote";
  EXPECT_FALSE(prefs.TakeNotice().empty());
  EXPECT_TRUE(prefs.TakeNotice().empty()) << "told once";

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // The lock is free now, but the held-back writes land in their own time. Waiting here, then
  // closing and reopening, proves the values came from the file and not from memory.
  ASSERT_TRUE(prefs.WaitForDisk(10));
  opened.prefs.reset();
  auto again = SqlitePrefs::Open(dir);
  ASSERT_TRUE(again.ok()) << again.error;
  EXPECT_EQ(again.prefs->GetInt("Coins"), 20);
  EXPECT_EQ(again.prefs->GetString("PlayerName"), "Ada");
}

// Opening a pipe with no writer normally blocks, so a store that opened the path before checking
// its type would hang this test.
TEST_F(StoreDir, SpecialFilesAreRefusedWithoutBlocking) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* what;
  };
  const Case cases[] = {
      {"pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "is a named pipe"},
      {"link to a device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, "is a device"},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder"},
      {"dangling link", [](const fs::path& p) { fs::create_symlink("/nonexistent/nowhere", p); }, "is a link to nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    // Removes the previous case's entry. For a link this deletes the link itself and not its
    // target, so /dev/null is left alone.
    fs::remove_all(db(), ec);
    c.make(db());
    auto result = SqlitePrefs::Open(dir);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("'" + db().string() + "' " + c.what), std::string::npos) << result.error;
    // symlink_status does not follow links. A plain exists would report the dangling link as
    // missing even though it is still there.
    EXPECT_TRUE(fs::exists(fs::symlink_status(db()))) << "left where it was";
  }
}

TEST_F(StoreDir, ADamagedPageCostsOnlyItsRows) {
  constexpr int kKeys = 600;
  {
    auto p = SqlitePrefs::Open(dir);
    ASSERT_TRUE(p.ok());
    for (int i = 0; i < kKeys; ++i) p.prefs->SetString("key" + std::to_string(i), std::string(100, 'v'));
    p.prefs->Save();
    // The rows must be in prefs.db itself and not only in the WAL, because the code below reads
    // and damages that one file.
    ASSERT_TRUE(p.prefs->WaitForDisk());
  }
  std::string bytes;
  {
    std::ifstream in(db(), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Counts in pages of 4096 bytes. The values alone take 600 * 100 = 60000 bytes, more than 14
  // pages, so the check for over 10 holds and one page is a small share of the rows.
  const std::size_t pages = bytes.size() / 4096;
  ASSERT_GT(pages, 10u);
  const std::size_t bad = pages / 2;  // a leaf page in the middle of the table
  for (std::size_t i = bad * 4096; i < bad * 4096 + 4096; ++i) bytes[i] = static_cast<char>(0xA5);
  {
    std::ofstream out(db(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  auto result = SqlitePrefs::Open(dir);
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_FALSE(result.movedAside.empty());
  // More than 300 and fewer than 600 rows must survive: losing most would mean the salvage stopped
  // at the bad page, and losing none would mean the damage missed the table.
  EXPECT_GT(result.salvaged, static_cast<std::size_t>(kKeys / 2)) << testing::PrintToString(Log::Lines());
  EXPECT_LT(result.salvaged, static_cast<std::size_t>(kKeys));
  EXPECT_TRUE(Log::Contains("readable row(s) of"));
  result.prefs.reset();
  auto again = SqlitePrefs::Open(dir);
  ASSERT_TRUE(again.ok());
  EXPECT_TRUE(again.movedAside.empty()) << "the carried rows are a sound store";
  // The reopened store must hold exactly as many keys as the salvage reported, so the count is of
  // rows really written to the new file.
  EXPECT_EQ(again.prefs->Keys().size(), result.salvaged);
}

}  // namespace
