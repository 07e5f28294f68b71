#include "platform/SqlitePrefs.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <iterator>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <system_error>

#include "platform/Log.hpp"
#include "platform/SqlitePrefsJournal.hpp"
#include "platform/SqlitePrefsRows.hpp"
#include "platform/SqlitePrefsWriter.hpp"
#include "platform/WallClock.hpp"

namespace wr {

namespace fs = std::filesystem;

namespace {

// Joins message parts by appending (GCC 12 at -O3 warns falsely on "literal" + std::string).
std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) out.append(part);
  return out;
}

constexpr int kSchemaVersion = 1;
constexpr int kApplicationId = 0x57525046;  // 'WRPF'
constexpr int kOpenBusyTimeoutMs = 500;  // opening may wait a little for another reader
constexpr const char* kLockFileName = "prefs.lock";
constexpr const char* kStoreTroubleNotice =
    "Your progress cannot be saved right now. It is kept, and saved as soon as the device allows.";

// Outcome of an attempt to open the file as the store.
enum class Verdict { Ok, Broken, Failed };

struct Attempt {
  Verdict verdict = Verdict::Ok;
  std::string reason;
  bool damaged = false;  // a real store with damaged pages: its readable rows are worth keeping
};

bool ProvesFileBad(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Attempt FromError(sqlite3* db, int rc, const char* doing) {
  std::string reason = Cat({doing, ": ", db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)});
  return {ProvesFileBad(rc) ? Verdict::Broken : Verdict::Failed, std::move(reason),
          (rc & 0xff) == SQLITE_CORRUPT};
}

// Runs SQL without parameters (fixed text only, never built from keys).
int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Steps a one-row pragma or query and hands its first column as text ("" for no row).
int QueryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt);
  out.clear();
  if (rc == SQLITE_ROW) {
    if (const unsigned char* t = sqlite3_column_text(stmt, 0)) out = reinterpret_cast<const char*>(t);
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return rc;
}

int QueryInt(sqlite3* db, const char* sql, long long& out) {
  std::string text;
  int rc = QueryText(db, sql, text);
  out = text.empty() ? 0 : std::strtoll(text.c_str(), nullptr, 10);
  return rc;
}

std::string Quoted(const fs::path& p) { return Cat({"'", p.native(), "'"}); }

// Empty when `path` is missing or a regular file (links followed); otherwise what it is.
// Opening a pipe would block the start for ever and a device is no place for the store.
std::string SpecialFileProblem(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0) return "a link to nothing";
    return {};
  }
  if (S_ISREG(st.st_mode)) return {};
  if (S_ISFIFO(st.st_mode)) return "a named pipe";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
  if (S_ISDIR(st.st_mode)) return "a folder";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  return "not a regular file";
}

// Empty for a missing or empty file or one that starts with the SQLite header.
std::string HeaderProblem(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {};  // missing (SQLite creates it) or unreadable (SQLite reports it)
  char header[16] = {};
  const ssize_t n = ::read(fd, header, sizeof header);
  ::close(fd);
  if (n == 0) return {};
  if (n != static_cast<ssize_t>(sizeof header) ||
      std::memcmp(header, "SQLite format 3", sizeof header) != 0) {
    return "not an SQLite file";
  }
  return {};
}

}  // namespace

// Does the work of Open with access to the private members.
struct SqlitePrefsOpener {
  static Attempt Init(SqlitePrefs& p) {
    // A file that is not SQLite at all is judged before SQLite touches it (and its -wal).
    if (std::string problem = HeaderProblem(p.path_); !problem.empty()) {
      return {Verdict::Broken, std::move(problem)};
    }
    sqlite3*& db = p.db_;
    int rc = sqlite3_open_v2(p.path_.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return FromError(db, rc, "cannot open");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);

    std::string mode;
    rc = QueryText(db, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return FromError(db, rc, "cannot read the file");
    if (mode != "wal") {
      Log::Write(Cat({"Prefs: WAL journal unavailable for ", Quoted(p.path_), " (journal mode ",
                      mode, "); writes are still committed one by one"}));
    }
    rc = Exec(db, "PRAGMA synchronous=NORMAL");
    if (rc != SQLITE_OK) return FromError(db, rc, "cannot set synchronous mode");

    std::string check;
    rc = QueryText(db, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return FromError(db, rc, "integrity check failed");
    if (check != "ok") return {Verdict::Broken, Cat({"integrity check: ", check}), true};

    long long objects = 0, appId = 0, version = 0;
    if ((rc = QueryInt(db, "SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK ||
        (rc = QueryInt(db, "PRAGMA application_id", appId)) != SQLITE_OK ||
        (rc = QueryInt(db, "PRAGMA user_version", version)) != SQLITE_OK) {
      return FromError(db, rc, "cannot read the schema");
    }
    if (objects == 0 && appId == 0 && version == 0) {
      rc = Exec(db,
                "BEGIN IMMEDIATE;"
                "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
                " num INTEGER, text TEXT);"
                "PRAGMA application_id=1465012294;"  // kApplicationId
                "PRAGMA user_version=1;"
                "COMMIT;");
      if (rc != SQLITE_OK) {
        Exec(db, "ROLLBACK");
        return FromError(db, rc, "cannot create the table");
      }
    } else {
      if (appId != kApplicationId) {
        return {Verdict::Broken,
                Cat({"not a Wildroar settings store (application_id ", std::to_string(appId), ")"})};
      }
      if (version != kSchemaVersion) {
        return {Verdict::Broken, Cat({"schema version ", std::to_string(version), ", expected ",
                                      std::to_string(kSchemaVersion)})};
      }
      std::string columns;
      rc = QueryText(db,
                     "SELECT group_concat(name, ',') FROM"
                     " (SELECT name FROM pragma_table_info('prefs') ORDER BY cid)",
                     columns);
      if (rc != SQLITE_OK) return FromError(db, rc, "cannot read the schema");
      if (columns != "key,kind,num,text") {
        return {Verdict::Broken, Cat({"wrong schema (prefs columns: '", columns, "')"})};
      }
    }

    rc = sqlite3_prepare_v3(db, sqliteprefs::kUpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &p.upsert_,
                            nullptr);
    if (rc != SQLITE_OK) return FromError(db, rc, "cannot prepare the write statement");
    Attempt loaded = Load(p);
    // The game's own writes never wait: a file that is busy sends them to the writer thread.
    sqlite3_busy_timeout(db, 0);
    return loaded;
  }

  static Attempt Load(SqlitePrefs& p) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(p.db_, "SELECT key, kind, num, text FROM prefs", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return FromError(p.db_, rc, "cannot read the values");
    p.cache_.clear();
    std::size_t skipped = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      if (auto row = sqliteprefs::DecodeRow(stmt)) {
        p.cache_.insert_or_assign(std::move(row->first), std::move(row->second));
      } else {
        ++skipped;
      }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return FromError(p.db_, rc, "cannot read the values");
    if (skipped > 0) {
      Log::Write(Cat({"Prefs: skipped ", std::to_string(skipped), " unreadable row(s) in ",
                      Quoted(p.path_)}));
    }
    return {};
  }

  // Writes the journal's groups of the last run into the store, in order, before anything
  // reads a value. A journal that does not read to its end keeps its intact groups and is
  // moved aside for a look.
  static void ReplayJournal(SqlitePrefs& p) {
    const fs::path journal = sqliteprefs::JournalPath(p.path_);
    bool exists = false;
    sqliteprefs::JournalRead read = sqliteprefs::ReadJournal(journal, exists);
    if (!exists) return;
    if (!read.problem.empty()) {
      // Out of the way first: the writer may start a fresh journal with what follows.
      fs::path aside = journal;
      aside += Cat({".broken-", WallClock::Current().Now().Format("yyyyMMdd-HHmmss")});
      std::error_code ec;
      fs::rename(journal, aside, ec);
      Log::Tell(Cat({"Prefs: ", Quoted(journal), " was not readable to its end (", read.problem, "); ",
                     ec ? Cat({"could not move it aside: ", ec.message()}) : Cat({"moved it aside to ", Quoted(aside)})}));
    }
    std::size_t rows = 0;
    for (auto& group : read.groups) {
      rows += group.size();
      for (const auto& [key, value] : group) p.cache_.insert_or_assign(key, value);
      p.Commit(std::move(group));
    }
    if (rows > 0) {
      Log::Tell(Cat({"Prefs: replayed ", std::to_string(rows), " write(s) of the last run from ",
                     Quoted(journal)}));
    }
    if (!read.problem.empty()) return;
    // Writes the file still refuses stay in the writer's queue and journal until they land.
    std::error_code ec;
    if (!p.writer_->Pending()) fs::remove(journal, ec);
  }

  static void Close(SqlitePrefs& p) {
    p.writer_.reset();  // finishes its syncs and delayed writes first
    if (p.upsert_) sqlite3_finalize(p.upsert_);
    p.upsert_ = nullptr;
    if (p.db_) sqlite3_close_v2(p.db_);
    p.db_ = nullptr;
    p.cache_.clear();
  }
};

namespace {

std::string FolderProblem(const fs::path& dir) {
  if (dir.empty()) return "no data folder given for the settings store";
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return Cat({"cannot create the data folder ", Quoted(dir), ": ", ec.message()});
  if (!fs::is_directory(dir, ec)) return Cat({"the data folder ", Quoted(dir), " is not a folder"});
  // Probe with a real file: access(W_OK) says yes to root on read-only mounts and folders.
  const fs::path probe = dir / Cat({".prefs-write-probe-", std::to_string(getpid())});
  const int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    return Cat({"the data folder ", Quoted(dir), " is not writable: ", std::strerror(errno)});
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

// Renames path (and its -wal, -shm) to path.broken-STAMP[-n]; returns the new main name.
std::optional<fs::path> MoveAside(const fs::path& path, std::string& error) {
  const std::string stamp = WallClock::Current().Now().Format("yyyyMMdd-HHmmss");
  std::error_code ec;
  fs::path target;
  for (int n = 0;; ++n) {
    target = path;
    target += Cat({".broken-", stamp, n == 0 ? "" : "-", n == 0 ? "" : std::to_string(n)});
    fs::path wal = target, shm = target;
    wal += "-wal";
    shm += "-shm";
    if (!fs::exists(target, ec) && !fs::exists(wal, ec) && !fs::exists(shm, ec)) break;
  }
  fs::rename(path, target, ec);
  if (ec) {
    error = Cat({"cannot move the broken store ", Quoted(path), " aside: ", ec.message()});
    return std::nullopt;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path from = path, to = target;
    from += suffix;
    to += suffix;
    if (fs::exists(from, ec)) {
      fs::rename(from, to, ec);
      if (ec) {
        // A stale -wal beside a fresh database would be replayed into it: remove it instead.
        fs::remove(from, ec);
      }
    }
  }
  return target;
}

// Holds prefs.lock for as long as the store is open: one running game per store.
int TakeStoreLock(const fs::path& dir, std::string& error) {
  const fs::path lockPath = dir / kLockFileName;
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0600);
  if (fd < 0) {
    error = Cat({"cannot open the lock file ", Quoted(lockPath), ": ", std::strerror(errno)});
    return -1;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    error = err == EWOULDBLOCK
                ? Cat({"another Wildroar is already running with the data folder ", Quoted(dir),
                       "; close it first"})
                : Cat({"cannot lock ", Quoted(lockPath), ": ", std::strerror(err)});
    return -1;
  }
  return fd;
}

// Reads every row that still reads from a damaged store: forwards, backwards and through the
// key index, so one bad page costs only the rows on it.
std::vector<std::pair<std::string, PrefValue>> SalvageRows(const fs::path& path, std::size_t& seen) {
  std::map<std::string, PrefValue, std::less<>> rows;
  seen = 0;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
    for (const char* sql : {"SELECT key, kind, num, text, rowid FROM prefs ORDER BY rowid",
                            "SELECT key, kind, num, text, rowid FROM prefs ORDER BY rowid DESC",
                            "SELECT key, kind, num, text, rowid FROM prefs ORDER BY key",
                            "SELECT key, kind, num, text, rowid FROM prefs ORDER BY key DESC"}) {
      sqlite3_stmt* stmt = nullptr;
      if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) continue;
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        if (auto row = sqliteprefs::DecodeRow(stmt)) rows.insert_or_assign(std::move(row->first), std::move(row->second));
      }
      sqlite3_finalize(stmt);
    }
    long long count = 0;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT max(rowid) FROM prefs", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
      count = sqlite3_column_int64(stmt, 0);
    }
    sqlite3_finalize(stmt);
    seen = std::max<std::size_t>(rows.size(), static_cast<std::size_t>(std::max(0LL, count)));
  }
  sqlite3_close_v2(db);
  return {std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end())};
}

SqlitePrefs::OpenResult Fail(std::string error) {
  Log::Write(Cat({"Prefs: ", error}));
  SqlitePrefs::OpenResult result;
  result.error = std::move(error);
  return result;
}

}  // namespace

SqlitePrefs::OpenResult SqlitePrefs::Open(const fs::path& dir) {
  if (std::string problem = FolderProblem(dir); !problem.empty()) return Fail(std::move(problem));

  OpenResult result;
  std::unique_ptr<SqlitePrefs> prefs(new SqlitePrefs());
  prefs->path_ = dir / kFileName;

  std::string lockError;
  prefs->lockFd_ = TakeStoreLock(dir, lockError);
  if (prefs->lockFd_ < 0) {
    OpenResult refused = Fail(std::move(lockError));
    refused.inUse = true;
    return refused;
  }
  for (const char* suffix : {"", "-wal", "-shm"}) {
    fs::path file = prefs->path_;
    file += suffix;
    if (std::string what = SpecialFileProblem(file); !what.empty()) {
      return Fail(Cat({"cannot open the settings store: ", Quoted(file), " is ", what,
                       ", not a file; remove it or choose another data folder"}));
    }
  }

  Attempt attempt = SqlitePrefsOpener::Init(*prefs);
  std::vector<std::pair<std::string, PrefValue>> rescued;
  std::size_t rescuedOf = 0;
  if (attempt.verdict == Verdict::Broken) {
    SqlitePrefsOpener::Close(*prefs);
    if (attempt.damaged) rescued = SalvageRows(prefs->path_, rescuedOf);
    std::string error;
    auto aside = MoveAside(prefs->path_, error);
    if (!aside) return Fail(std::move(error));
    // The player's progress is at stake: said without --verbose too.
    Log::Tell(Cat({"Prefs: ", Quoted(prefs->path_), " was not a usable settings store (",
                    attempt.reason, "); moved it aside to ", Quoted(*aside),
                    " and started a fresh store"}));
    result.movedAside = *aside;
    attempt = SqlitePrefsOpener::Init(*prefs);
  }
  if (attempt.verdict != Verdict::Ok) {
    SqlitePrefsOpener::Close(*prefs);
    return Fail(Cat({"cannot open the settings store ", Quoted(prefs->path_), ": ", attempt.reason}));
  }
  prefs->writer_ = std::make_unique<sqliteprefs::Writer>(prefs->path_);
  if (!rescued.empty()) {
    result.salvaged = rescued.size();
    Log::Tell(Cat({"Prefs: carried ", std::to_string(rescued.size()), " readable row(s) of ",
                    std::to_string(rescuedOf), " over from the damaged store"}));
    for (auto& [key, value] : rescued) prefs->cache_.insert_or_assign(key, value);
    prefs->Commit(std::move(rescued));
  }
  SqlitePrefsOpener::ReplayJournal(*prefs);
  result.prefs = std::move(prefs);
  return result;
}

fs::path SqlitePrefs::DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
    return fs::path(xdg) / "wildroar";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return fs::path(home) / ".local" / "share" / "wildroar";
  }
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) {
    return fs::path(pw->pw_dir) / ".local" / "share" / "wildroar";
  }
  return fs::current_path() / "wildroar-data";
}

SqlitePrefs::~SqlitePrefs() {
  SqlitePrefsOpener::Close(*this);
  if (lockFd_ >= 0) ::close(lockFd_);
}

std::vector<std::string> SqlitePrefs::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(cache_.size());
  for (const auto& [key, value] : cache_) keys.push_back(key);
  return keys;
}

std::optional<PrefValue> SqlitePrefs::Find(std::string_view key) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return std::nullopt;
  return it->second;
}

void SqlitePrefs::Put(std::string_view key, PrefValue value) {
  // The game goes on with the value it wrote at once, whatever the file does with it.
  cache_.insert_or_assign(std::string(key), value);
  std::vector<std::pair<std::string, PrefValue>> one;
  if (groupDepth_ > 0) {
    grouped_.emplace_back(std::string(key), std::move(value));
    return;
  }
  one.emplace_back(std::string(key), std::move(value));
  Commit(std::move(one));
}

void SqlitePrefs::EndGroup() {
  if (groupDepth_ == 0 || --groupDepth_ > 0) return;
  if (grouped_.empty()) return;
  Commit(std::exchange(grouped_, {}));
}

void SqlitePrefs::Commit(std::vector<std::pair<std::string, PrefValue>> group) {
  // Behind delayed writes a new one waits its turn, so the file always sees them in order.
  if (writer_ && !writer_->Pending()) {
    const int rc = sqliteprefs::WriteGroup(db_, upsert_, group);
    if (rc == SQLITE_OK) return;
    ++failedWrites_;
    if (!told_) {
      Log::Write(Cat({"Prefs: could not write key '", group.front().first, "' to ", Quoted(path_), ": ",
                      sqlite3_errmsg(db_), "; the writes are kept and retried in the background"}));
    }
  }
  if (!told_) {
    told_ = true;
    notice_ = kStoreTroubleNotice;
  }
  if (writer_) writer_->Enqueue(std::move(group));
}

std::string SqlitePrefs::TakeNotice() { return std::exchange(notice_, {}); }

void SqlitePrefs::Save() {
  if (writer_) writer_->RequestCheckpoint();
}

bool SqlitePrefs::WaitForDisk(double seconds) { return !writer_ || writer_->WaitIdle(seconds); }

}  // namespace wr
