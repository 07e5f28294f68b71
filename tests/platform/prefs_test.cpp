// Stored settings: the same table of kinds and defaults against MemoryPrefs and SqlitePrefs,
// then what only the SQLite store promises: reopening, crash safety, recovery, failures.

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/Log.hpp"
#include "platform/MemoryPrefs.hpp"
#include "platform/SqlitePrefs.hpp"
#include "platform/WallClock.hpp"
#include "support/EngineFixture.hpp"

namespace fs = std::filesystem;
using namespace wr;

namespace {

#ifndef WR_TEST_BINARY_DIR
// Used when the build does not define the folder. The tests append "/prefs-test-XXXXXX", so the
// value needs no trailing slash.
#define WR_TEST_BINARY_DIR "/tmp"
#endif

// A fresh folder under the test binary dir, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string pattern = std::string(WR_TEST_BINARY_DIR) + "/prefs-test-XXXXXX";
    // Aborts because a fatal gtest assertion returns from the function and so cannot be used in a
    // constructor. Without a folder no test here could mean anything.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    // Deleting entries needs write permission on the folder, so the owner's rights are put back
    // first. Both calls report through ec, since an exception leaving a destructor would end the
    // program.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Only records a failure, because a fatal assertion cannot be used in a function that returns a
// value. Callers that go on to use the store check the pointer first.
std::unique_ptr<SqlitePrefs> OpenOk(const fs::path& dir) {
  auto result = SqlitePrefs::Open(dir);
  EXPECT_TRUE(result.ok()) << result.error;
  return std::move(result.prefs);
}

std::string ReadFile(const fs::path& p) {
  // Binary mode keeps each byte as it is, which the comparisons of moved files depend on. A file
  // that cannot be opened reads as an empty string.
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The stream closes on return, so a following Open sees all the bytes.
void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Gives the test's engine a manual clock; the clock goes with the engine.
struct ManualClock {
  explicit ManualClock(DateTime at) { WallClock::Install(std::make_unique<ManualWallClock>(at)); }
};

// ---- the shared contract, typed over both stores ----

struct MemoryStore {
  // Takes the folder only to match SqliteStore::Make, so the fixture can build either store with
  // the same call.
  static std::unique_ptr<Prefs> Make(const fs::path&) { return std::make_unique<MemoryPrefs>(); }
};
struct SqliteStore {
  static std::unique_ptr<Prefs> Make(const fs::path& dir) { return OpenOk(dir); }
};

// Each typed test runs once per store and reaches it only through the Prefs interface, so an
// expectation added here must hold for both.
template <typename Store>
class PrefsContract : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs_ = Store::Make(dir_.path());
    ASSERT_NE(prefs_, nullptr);
  }
  // Declared before prefs_ so that it is destroyed after it: the store closes its files before the
  // folder is deleted.
  TempDir dir_;
  std::unique_ptr<Prefs> prefs_;
};

using Stores = ::testing::Types<MemoryStore, SqliteStore>;
class StoreNames {
 public:
  template <typename T>
  static std::string GetName(int) {
    // Anything that is not MemoryStore is called "Sqlite", so a third store in the list needs a
    // branch of its own here.
    return std::is_same_v<T, MemoryStore> ? "Memory" : "Sqlite";
  }
};
TYPED_TEST_SUITE(PrefsContract, Stores, StoreNames);

TYPED_TEST(PrefsContract, AbsentKeyReadsTheDefaultOfEachKind) {
  // The fixture is a template, so its members are found only through this->.
  Prefs& p = *this->prefs_;
  EXPECT_FALSE(p.HasKey("Coins"));
  EXPECT_EQ(p.GetInt("Coins"), 0);
  EXPECT_EQ(p.GetInt("Coins", 250), 250);
  EXPECT_EQ(p.GetFloat("Coins"), 0.0f);
  EXPECT_EQ(p.GetFloat("Coins", 2.5f), 2.5f);
  EXPECT_EQ(p.GetString("Coins"), "");
  EXPECT_EQ(p.GetString("Coins", "Guest"), "Guest");
  EXPECT_EQ(p.KindOfKey("Coins"), std::nullopt);
  EXPECT_TRUE(p.Keys().empty());
}

// Each row: what was written, then every reader with a non-trivial default.
TYPED_TEST(PrefsContract, AKeyHoldsOneKindAndOtherKindsReadTheDefault) {
  Prefs& p = *this->prefs_;
  p.SetInt("i", 42);
  p.SetFloat("f", 0.75f);
  p.SetString("s", "hello");

  struct Row {
    const char* key;
    PrefKind kind;
    int asInt;
    float asFloat;
    std::string asString;
  };
  // The -1, -1.0f and "dflt" entries are the defaults passed to the readers below. They differ
  // from zero and from the stored values, so a converted value, such as 42 read as 42.0f, would be
  // noticed.
  const Row rows[] = {
      {"i", PrefKind::Int, 42, -1.0f, "dflt"},
      {"f", PrefKind::Float, -1, 0.75f, "dflt"},
      {"s", PrefKind::String, -1, -1.0f, "hello"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.key);
    EXPECT_TRUE(p.HasKey(r.key));
    EXPECT_EQ(p.KindOfKey(r.key), r.kind);
    EXPECT_EQ(p.GetInt(r.key, -1), r.asInt);
    EXPECT_EQ(p.GetFloat(r.key, -1.0f), r.asFloat);
    EXPECT_EQ(p.GetString(r.key, "dflt"), r.asString);
  }
}

TYPED_TEST(PrefsContract, AWriteReplacesValueAndKind) {
  Prefs& p = *this->prefs_;
  p.SetInt("k", 1);
  p.SetInt("k", 2);
  EXPECT_EQ(p.GetInt("k"), 2);
  p.SetString("k", "two");
  EXPECT_EQ(p.GetInt("k", -9), -9);
  EXPECT_EQ(p.GetString("k"), "two");
  p.SetFloat("k", 3.0f);
  EXPECT_EQ(p.GetString("k", "none"), "none");
  EXPECT_EQ(p.GetFloat("k"), 3.0f);
  // Four writes of three kinds leave one entry, so a write of another kind must not add a second
  // row beside the old one.
  EXPECT_EQ(p.Keys(), std::vector<std::string>{"k"});
}

TYPED_TEST(PrefsContract, KeysAreCaseSensitive) {
  Prefs& p = *this->prefs_;
  p.SetInt("FirstTime", 1);
  p.SetInt("firstTime", 2);
  EXPECT_EQ(p.GetInt("FirstTime"), 1);
  EXPECT_EQ(p.GetInt("firstTime"), 2);
  EXPECT_FALSE(p.HasKey("FIRSTTIME"));
  EXPECT_EQ(p.Keys(), (std::vector<std::string>{"FirstTime", "firstTime"}));
}

// Values at the edges of each kind, and keys that would break SQL built from text.
const std::string kNulText("a\0b", 3);
// Pasted into a quoted SQL literal, this would close it and drop the table. It passes only if keys
// are handled as data.
const std::string kInjection = "x'); DROP TABLE prefs; --";

// Writes 13 distinct keys, the number ExpectOddValues checks at its end. The two functions are a
// pair, so a change to one needs the same change in the other.
void WriteOddValues(Prefs& p) {
  p.SetInt("min", INT_MIN);
  p.SetInt("max", INT_MAX);
  p.SetFloat("negzero", -0.0f);
  p.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
  p.SetFloat("nan", std::bit_cast<float>(0x7fc01234u));
  p.SetFloat("inf", -std::numeric_limits<float>::infinity());
  p.SetString("", "empty key");
  p.SetString("empty", "");
  p.SetString(kNulText, kNulText);
  p.SetString(kInjection, "kept");
  p.SetString("utf8", "Löwe 🦁");
  p.SetInt("FirstTime", 1);
  p.SetInt("firstTime", 2);
}

void ExpectOddValues(const Prefs& p) {
  EXPECT_EQ(p.GetInt("min"), INT_MIN);
  EXPECT_EQ(p.GetInt("max"), INT_MAX);
  // Compared as bits because -0.0f == 0.0f would hide a lost sign, and a NaN never equals itself.
  // The NaN check also shows that its payload is kept.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(p.GetFloat("negzero")), 0x80000000u);
  EXPECT_EQ(p.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(std::bit_cast<std::uint32_t>(p.GetFloat("nan")), 0x7fc01234u);
  EXPECT_EQ(p.GetFloat("inf"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(p.GetString(""), "empty key");
  EXPECT_TRUE(p.HasKey("empty"));
  EXPECT_EQ(p.GetString("empty", "dflt"), "");
  EXPECT_EQ(p.GetString(kNulText), kNulText);
  // The key written was "a", a NUL and "b". Finding "a" would mean the key had been cut at the
  // NUL.
  EXPECT_FALSE(p.HasKey("a"));
  EXPECT_EQ(p.GetString(kInjection), "kept");
  EXPECT_EQ(p.GetString("utf8"), "Löwe 🦁");
  EXPECT_EQ(p.GetInt("FirstTime"), 1);
  EXPECT_EQ(p.GetInt("firstTime"), 2);
  EXPECT_EQ(p.Keys().size(), 13u);
}

TYPED_TEST(PrefsContract, ExtremeValuesAndOddKeysReadBackExactly) {
  WriteOddValues(*this->prefs_);
  ExpectOddValues(*this->prefs_);
  // Reads are repeated after Save to show that saving changes no value.
  this->prefs_->Save();
  ExpectOddValues(*this->prefs_);
}

using PrefsCurrent = wr::test::EngineTest;

TEST_F(PrefsCurrent, DefaultsToMemoryAndInstallHandsBackThePrevious) {
  EXPECT_NE(dynamic_cast<MemoryPrefs*>(&Prefs::Current()), nullptr);
  Prefs::Current().SetInt("a", 1);
  // The caller takes over the old store, which keeps its contents: "a" is still 1 in mine while
  // the new current store lacks it.
  auto mine = Prefs::Install(nullptr);  // a fresh memory store
  EXPECT_FALSE(Prefs::Current().HasKey("a"));
  EXPECT_EQ(mine->GetInt("a"), 1);
  EXPECT_NE(dynamic_cast<MemoryPrefs*>(&Prefs::Current()), nullptr);
}

TEST(MemoryPrefs, CountsSaves) {
  MemoryPrefs p;
  p.SetInt("a", 1);
  p.Save();
  p.Save();
  EXPECT_EQ(p.SaveCount(), 2u);
  EXPECT_EQ(p.WriteCount(), 1u);
}

// ---- SQLite only ----

TEST(SqlitePrefs, ReopenKeepsEveryValueFloatsBitExact) {
  TempDir dir;
  // Includes a negative zero, the smallest subnormal, the largest float and a NaN with its quiet
  // bit clear. A conversion through another type or through text could alter some of these bits.
  const float floats[] = {0.1f, -0.0f, 1e-45f, 3.4028235e38f, -20.0f, 0.333333343f,
                          std::bit_cast<float>(0x7f800001u)};
  {
    // The inner block closes this store before the next open, both because a folder admits one
    // store at a time and so that the values are read from disk.
    auto p = OpenOk(dir.path());
    ASSERT_TRUE(p);
    p->SetInt("Coins", 1234);
    p->SetString("PlayerName", "Simba");
    for (std::size_t i = 0; i < std::size(floats); ++i) p->SetFloat("f" + std::to_string(i), floats[i]);
    // No Save(): each write must be committed on its own.
  }
  auto p = OpenOk(dir.path());
  ASSERT_TRUE(p);
  EXPECT_EQ(p->GetInt("Coins"), 1234);
  EXPECT_EQ(p->GetString("PlayerName"), "Simba");
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(p->GetFloat("f" + std::to_string(i))),
              std::bit_cast<std::uint32_t>(floats[i]))
        << i;
  }
  EXPECT_EQ(p->Path(), dir.path() / "prefs.db");
}

TEST(SqlitePrefs, OddKeysAndValuesSurviveReopen) {
  TempDir dir;
  {
    auto p = OpenOk(dir.path());
    ASSERT_TRUE(p);
    WriteOddValues(*p);
  }
  auto p = OpenOk(dir.path());
  ASSERT_TRUE(p);
  ExpectOddValues(*p);
}

TEST(SqlitePrefs, UsesWalAndSaveCheckpointsIntoTheDatabase) {
  TempDir dir;
  auto p = OpenOk(dir.path());
  ASSERT_TRUE(p);
  p->SetInt("lastReward", 3);
  const fs::path wal = dir.path() / "prefs.db-wal";
  // Checked while the store is open, since SQLite normally removes the WAL when the last
  // connection closes.
  ASSERT_TRUE(fs::exists(wal));
  EXPECT_GT(fs::file_size(wal), 0u);
  p->Save();
  ASSERT_TRUE(p->WaitForDisk());  // the sync runs on the store's own thread
  // Everything moved into prefs.db itself: a copy of it alone, without the WAL, holds the value.
  TempDir copy;
  fs::copy_file(dir.path() / "prefs.db", copy.path() / "prefs.db");
  // The default of -1 separates a missing row from a stored value. A row still only in the WAL
  // would read as -1 here.
  EXPECT_EQ(OpenOk(copy.path())->GetInt("lastReward", -1), 3);
  EXPECT_EQ(p->FailedWrites(), 0u);
}

TEST(SqlitePrefs, CreatesAMissingFolder) {
  TempDir dir;
  // None of the three nested folders exists yet, so Open has to create the whole chain and not
  // just the last one.
  const fs::path nested = dir.path() / "a" / "b" / "wildroar";
  auto p = OpenOk(nested);
  ASSERT_TRUE(p);
  p->SetInt("x", 1);
  EXPECT_TRUE(fs::exists(nested / "prefs.db"));
}

// A child writes a burst of keys, reporting each finished write through a pipe, and is
// killed with SIGKILL mid-burst. Every reported write must be there on reopen.
TEST(SqlitePrefs, KilledWriterLosesNothingItReported) {
  TempDir dir;
  int fds[2];
  // Created before the fork so that both processes share it.
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    auto result = SqlitePrefs::Open(dir.path());
    // _exit leaves without running the destructors and test code copied from the parent. Codes 2
    // and 3 tell a failed open from a failed report.
    if (!result) _exit(2);
    for (std::int32_t i = 0;; ++i) {
      if (i % 2 == 0) {
        result.prefs->SetInt("k" + std::to_string(i), i * 7);
      } else {
        result.prefs->SetString("k" + std::to_string(i), "v" + std::to_string(i));
      }
      // Reports only after the setter has returned, so a number in the pipe stands for a finished
      // write. Pipe writes this small are atomic, so the parent never reads half a number.
      if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
    }
  }
  // The parent must drop its own write end. Otherwise the pipe would never reach end of file after
  // the child dies, and the draining loop below would hang.
  close(fds[1]);
  std::int32_t last = -1, n = 0;
  while (last < 300 && read(fds[0], &n, sizeof n) == sizeof n) last = n;
  kill(child, SIGKILL);
  int status = 0;
  // Reaps the child before the store is reopened, so by then it no longer holds the lock or any
  // open file.
  waitpid(child, &status, 0);
  while (read(fds[0], &n, sizeof n) == sizeof n) last = n;  // reports sent before the kill
  close(fds[0]);
  // An exit with code 2 or 3 would mean the child stopped by itself and no write was cut short, so
  // only death by SIGKILL counts.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
  ASSERT_GE(last, 300);

  auto p = OpenOk(dir.path());
  ASSERT_TRUE(p);
  // Mirrors the child's pattern: k4 holds the int 28 and k5 the string "v5".
  for (std::int32_t i = 0; i <= last; ++i) {
    const std::string key = "k" + std::to_string(i);
    if (i % 2 == 0) {
      ASSERT_EQ(p->GetInt(key, -1), i * 7) << key;
    } else {
      ASSERT_EQ(p->GetString(key), "v" + std::to_string(i)) << key;
    }
  }
  // At most the one write that finished but was not yet reported is extra.
  const std::size_t keys = p->Keys().size();
  // Keys 0 to last make last + 1 entries, plus perhaps one unreported write. With last at 300, 301
  // or 302 keys are right.
  EXPECT_GE(keys, static_cast<std::size_t>(last) + 1);
  EXPECT_LE(keys, static_cast<std::size_t>(last) + 2);
  p->SetInt("after", 1);
  EXPECT_EQ(p->FailedWrites(), 0u);
}

// Recovery names the file it moves aside after the wall clock. The clock is pinned here, so
// aside() can spell out the exact name, and it does not advance during a test.
class SqliteRecovery : public wr::test::EngineTest {
 protected:
  TempDir dir_;
  ManualClock clock_{DateTime(2026, 12, 23, 10, 15, 0)};
  fs::path db() const { return dir_.path() / "prefs.db"; }
  fs::path aside() const { return dir_.path() / "prefs.db.broken-20261223-101500"; }

  // After recovery: the fresh store works and keeps what it is given.
  void ExpectFreshStoreWorks(SqlitePrefs::OpenResult& result) {
    // Takes the caller's result by reference because it closes that store itself: the reopen needs
    // the lock, so result.prefs is null afterwards. The second Open must move nothing aside, which
    // shows that the replacement is a valid store.
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_TRUE(result.prefs->Keys().empty());
    result.prefs->SetInt("Coins", 5);
    result.prefs.reset();
    auto again = SqlitePrefs::Open(dir_.path());
    ASSERT_TRUE(again.ok()) << again.error;
    EXPECT_TRUE(again.movedAside.empty());
    EXPECT_EQ(again.prefs->GetInt("Coins"), 5);
  }
};

TEST_F(SqliteRecovery, GarbageFileIsMovedAsideWithItsWal) {
  std::string garbage;
  // A fixed pattern starting with the bytes 7 and 138. A SQLite file starts with the text "SQLite
  // format 3", so this cannot pass for one.
  for (int i = 0; i < 5000; ++i) garbage.push_back(static_cast<char>((i * 131 + 7) % 251));
  WriteFile(db(), garbage);
  WriteFile(dir_.path() / "prefs.db-wal", "junk wal");

  auto result = SqlitePrefs::Open(dir_.path());
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.movedAside, aside());
  EXPECT_EQ(ReadFile(aside()), garbage);
  // The WAL moves with its database and keeps its suffix. Left behind, it would sit beside the new
  // prefs.db as if it belonged to it.
  EXPECT_EQ(ReadFile(dir_.path() / "prefs.db.broken-20261223-101500-wal"), "junk wal");
  EXPECT_TRUE(Log::Contains("moved it aside to '" + aside().string() + "'")) << testing::PrintToString(Log::Lines());
  EXPECT_TRUE(Log::Contains("was not a usable settings store"));
  ExpectFreshStoreWorks(result);
}

TEST_F(SqliteRecovery, ASecondRecoveryInTheSameSecondGetsItsOwnName) {
  WriteFile(db(), std::string(4096, 'x'));
  auto first = SqlitePrefs::Open(dir_.path());
  ASSERT_TRUE(first.ok());
  // Releases the lock and the file so that a second broken file can be put in the same place.
  first.prefs.reset();
  WriteFile(db(), std::string(4096, 'y'));
  auto second = SqlitePrefs::Open(dir_.path());
  ASSERT_TRUE(second.ok());
  // The clock has not moved, so the plain name is taken and "-1" is added. The contents checks
  // below show that the first file was not overwritten.
  EXPECT_EQ(second.movedAside, dir_.path() / "prefs.db.broken-20261223-101500-1");
  EXPECT_EQ(ReadFile(aside()), std::string(4096, 'x'));
  EXPECT_EQ(ReadFile(second.movedAside), std::string(4096, 'y'));
}

// The file is a sound SQLite database, so it can only be told apart by what it holds, not by its
// header or a damage check.
TEST_F(SqliteRecovery, ASqliteFileOfAnotherSchemaIsMovedAside) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE scores(name TEXT, points INTEGER);"
                                "INSERT INTO scores VALUES('a', 1);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(other);

  auto result = SqlitePrefs::Open(dir_.path());
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.movedAside, aside());
  EXPECT_TRUE(Log::Contains("not a Wildroar settings store"));
  ExpectFreshStoreWorks(result);
}

TEST_F(SqliteRecovery, CorruptPagesOfARealStoreAreDetected) {
  {
    auto p = OpenOk(dir_.path());
    ASSERT_TRUE(p);
    for (int i = 0; i < 400; ++i) p->SetString("key" + std::to_string(i), std::string(100, 'v'));
    p->Save();
  }
  std::string bytes = ReadFile(db());
  ASSERT_GT(bytes.size(), 3 * 4096u);
  // Pages are 4096 bytes, so offset 4096 is where page 2 begins. Unlike a single damaged leaf
  // page, this leaves no rows to carry over: ExpectFreshStoreWorks wants an empty store.
  for (std::size_t i = 4096; i < 4096 + 200; ++i) bytes[i] = static_cast<char>(0xA5);  // page 2 header
  WriteFile(db(), bytes);

  auto result = SqlitePrefs::Open(dir_.path());
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.movedAside, aside());
  ExpectFreshStoreWorks(result);
}

// SQLite treats a zero-length file as an empty database, so there is nothing to rescue or move
// aside.
TEST_F(SqliteRecovery, AnEmptyFileIsSimplyANewStore) {
  WriteFile(db(), "");
  auto result = SqlitePrefs::Open(dir_.path());
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_TRUE(result.movedAside.empty());
  EXPECT_FALSE(fs::exists(aside()));
}

TEST(SqlitePrefsFailure, AFolderThatCannotBeCreatedIsNamed) {
  TempDir dir;
  const fs::path blocker = dir.path() / "not-a-folder";
  WriteFile(blocker, "a file where the folder should go");
  // A path below a regular file cannot be created by any user, so unlike the read-only case this
  // one also works as root.
  const fs::path wanted = blocker / "wildroar";
  // Must be made before Open, so that the line Open logs falls after the mark.
  const wr::test::LogMark since;
  auto result = SqlitePrefs::Open(wanted);
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.prefs, nullptr);
  EXPECT_NE(result.error.find("'" + wanted.string() + "'"), std::string::npos) << result.error;
  EXPECT_NE(result.error.find("cannot create the data folder"), std::string::npos) << result.error;
  EXPECT_TRUE(since.Contains(wanted.string()));
}

// Here the path itself exists but is a file, so it is the folder's type that has to be noticed and
// not its absence.
TEST(SqlitePrefsFailure, AFileGivenAsTheFolderIsNamed) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs-here";
  WriteFile(file, "x");
  auto result = SqlitePrefs::Open(file);
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.error.find("'" + file.string() + "'"), std::string::npos) << result.error;
}

TEST(SqlitePrefsFailure, AReadOnlyFolderIsNamed) {
  // Root is not held back by permission bits, so Open would succeed and the expectations would
  // fail.
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TempDir dir;
  const fs::path locked = dir.path() / "locked";
  fs::create_directory(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  auto result = SqlitePrefs::Open(locked);
  // Restored before the checks, so the folder can be cleaned up whatever they find.
  fs::permissions(locked, fs::perms::owner_all);
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.error.find("'" + locked.string() + "' is not writable"), std::string::npos)
      << result.error;
}

TEST(SqlitePrefsDataDir, FollowsXdgThenHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // Copied because setenv may invalidate the pointers from getenv. The old pointers are only
  // tested for null afterwards.
  const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

  setenv("XDG_DATA_HOME", "/xdg/data", 1);
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(SqlitePrefs::DefaultDataDir(), fs::path("/xdg/data/wildroar"));
  setenv("XDG_DATA_HOME", "", 1);  // empty and relative values are ignored (as XDG asks)
  EXPECT_EQ(SqlitePrefs::DefaultDataDir(), fs::path("/home/player/.local/share/wildroar"));
  setenv("XDG_DATA_HOME", "relative/dir", 1);
  EXPECT_EQ(SqlitePrefs::DefaultDataDir(), fs::path("/home/player/.local/share/wildroar"));

  // A variable that was unset is unset again rather than left empty, so later tests in this
  // process see the environment they started with.
  if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1); else unsetenv("XDG_DATA_HOME");
  if (oldHome) setenv("HOME", savedHome.c_str(), 1); else unsetenv("HOME");
}

}  // namespace
