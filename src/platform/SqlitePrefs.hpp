#pragma once
// The desktop store: one table in "prefs.db" inside the user's data folder.
//
// Durability: WAL journal, synchronous=NORMAL, every Set* (or every PrefsGroup) is its own
// committed transaction. A write has reached the file (the OS) when Set* returns, so a crash
// or kill of the game loses nothing written and never corrupts the store. Save() asks the
// background writer for a checkpoint that syncs the WAL into the database, so what was
// written before it also survives a power cut; the sync never runs on the caller's thread.
//
// A file that refuses a write for now (locked by another program, disk full, I/O error) never
// holds the game up: the write stays in memory and goes to the background writer, which
// retries it, in order with every later write, until the file takes it. The player is told
// once (TakeNotice) and a log line says why. Such writes are also kept in prefs.journal beside
// the file until they land, so an exit (or a kill) while the file still refuses them loses
// nothing: Open replays the journal before the first read.
//
// One running game per store: Open takes an exclusive lock on prefs.lock beside the file and
// a second game on the same folder is refused with a message saying so.
//
// Reads come from an in-memory copy loaded at Open, so Get*/HasKey cost no I/O (some game
// roles read keys every physics step). Only this object writes the file while it is open.
//
// Schema (version 1, application_id 'WRPF'):
//   prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, num INTEGER, text TEXT)
//   kind 1: num = the int; kind 2: num = the float's IEEE-754 bit pattern (bit-exact, NaN and
//   -0 included); kind 3: text = the string (bytes as given).

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Prefs.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace wr {

namespace sqliteprefs {
class Writer;
}

class SqlitePrefs final : public Prefs {
 public:
  static constexpr const char* kFileName = "prefs.db";

  struct OpenResult {
    std::unique_ptr<SqlitePrefs> prefs;  // null when the store could not be opened
    std::string error;                   // why not; names the folder or file
    std::filesystem::path movedAside;    // set when a broken file was moved aside
    std::size_t salvaged = 0;            // rows carried over from the file moved aside
    bool inUse = false;                  // refused: another running game holds this store
    bool ok() const { return prefs != nullptr; }
    explicit operator bool() const { return ok(); }
  };

  // Opens (creating as needed) `dir`/prefs.db. Never throws. The folder is created if
  // missing; a folder that cannot be created or written fails with a message naming it. A
  // file that is not a usable store (not SQLite, corrupt, another schema) is renamed to
  // prefs.db.broken-YYYYMMDD-HHMMSS (with its -wal and -shm), a fresh store is started and
  // a log line says so. Errors that do not prove the file bad (locked, I/O, disk full) fail
  // instead, leaving the file alone. Before a damaged store is moved aside, every row that
  // still reads is carried over into the fresh one. A prefs.db that is not a regular file
  // (a pipe, a device, a link to one) is refused without touching it. Failures are logged too.
  static OpenResult Open(const std::filesystem::path& dir);

  // $XDG_DATA_HOME/wildroar, or $HOME/.local/share/wildroar.
  static std::filesystem::path DefaultDataDir();

  ~SqlitePrefs() override;
  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  std::vector<std::string> Keys() const override;
  std::optional<PrefValue> Find(std::string_view key) const override;
  void Put(std::string_view key, PrefValue value) override;
  void Save() override;
  void BeginGroup() override { ++groupDepth_; }
  void EndGroup() override;
  std::string TakeNotice() override;

  // Waits (up to `seconds`) until the background writer has nothing left to do; for tests and
  // the end of a run. True when idle.
  bool WaitForDisk(double seconds = 5.0);

  const std::filesystem::path& Path() const { return path_; }
  // Writes or checkpoints that failed (each one logged); the values stay readable in memory.
  std::size_t FailedWrites() const { return failedWrites_; }

 private:
  SqlitePrefs() = default;

  void Commit(std::vector<std::pair<std::string, PrefValue>> group);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  std::filesystem::path path_;
  std::map<std::string, PrefValue, std::less<>> cache_;
  std::size_t failedWrites_ = 0;
  int lockFd_ = -1;                                       // holds prefs.lock while open
  int groupDepth_ = 0;                                    // open PrefsGroup scopes
  std::vector<std::pair<std::string, PrefValue>> grouped_;  // writes of the open group
  std::unique_ptr<sqliteprefs::Writer> writer_;           // syncs and delayed writes
  std::string notice_;                                    // for the player, handed out once
  bool told_ = false;                                     // the failure was told already

  friend struct SqlitePrefsOpener;
};

}  // namespace wr
