#include "platform/SqlitePrefs.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <system_error>

#include "platform/Log.hpp"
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
constexpr int kBusyTimeoutMs = 2000;

// Outcome of an attempt to open the file as the store.
enum class Verdict { Ok, Broken, Failed };

struct Attempt {
  Verdict verdict = Verdict::Ok;
  std::string reason;
};

bool ProvesFileBad(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Attempt FromError(sqlite3* db, int rc, const char* doing) {
  std::string reason = Cat({doing, ": ", db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)});
  return {ProvesFileBad(rc) ? Verdict::Broken : Verdict::Failed, std::move(reason)};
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

// Empty for a missing or empty file or one that starts with the SQLite header.
std::string HeaderProblem(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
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
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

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
    if (check != "ok") return {Verdict::Broken, Cat({"integrity check: ", check})};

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

    rc = sqlite3_prepare_v3(db,
                            "INSERT INTO prefs(key, kind, num, text) VALUES(?1, ?2, ?3, ?4)"
                            " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind,"
                            " num = excluded.num, text = excluded.text",
                            -1, SQLITE_PREPARE_PERSISTENT, &p.upsert_, nullptr);
    if (rc != SQLITE_OK) return FromError(db, rc, "cannot prepare the write statement");
    return Load(p);
  }

  static Attempt Load(SqlitePrefs& p) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(p.db_, "SELECT key, kind, num, text FROM prefs", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return FromError(p.db_, rc, "cannot read the values");
    p.cache_.clear();
    std::size_t skipped = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
      const long long kind = sqlite3_column_int64(stmt, 1);
      const bool numIsInt = sqlite3_column_type(stmt, 2) == SQLITE_INTEGER;
      const long long num = sqlite3_column_int64(stmt, 2);
      if (kind == static_cast<int>(PrefKind::Int) && numIsInt && num >= INT32_MIN && num <= INT32_MAX) {
        p.cache_.insert_or_assign(std::move(key), PrefValue(static_cast<std::int32_t>(num)));
      } else if (kind == static_cast<int>(PrefKind::Float) && numIsInt && num >= 0 &&
                 num <= UINT32_MAX) {
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(num));
        p.cache_.insert_or_assign(std::move(key), PrefValue(f));
      } else if (kind == static_cast<int>(PrefKind::String) &&
                 sqlite3_column_type(stmt, 3) != SQLITE_NULL) {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3));
        std::string text(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 3)));
        p.cache_.insert_or_assign(std::move(key), PrefValue(std::move(text)));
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

  static void Close(SqlitePrefs& p) {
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

  Attempt attempt = SqlitePrefsOpener::Init(*prefs);
  if (attempt.verdict == Verdict::Broken) {
    SqlitePrefsOpener::Close(*prefs);
    std::string error;
    auto aside = MoveAside(prefs->path_, error);
    if (!aside) return Fail(std::move(error));
    Log::Write(Cat({"Prefs: ", Quoted(prefs->path_), " was not a usable settings store (",
                    attempt.reason, "); moved it aside to ", Quoted(*aside),
                    " and started a fresh store"}));
    result.movedAside = *aside;
    attempt = SqlitePrefsOpener::Init(*prefs);
  }
  if (attempt.verdict != Verdict::Ok) {
    SqlitePrefsOpener::Close(*prefs);
    return Fail(Cat({"cannot open the settings store ", Quoted(prefs->path_), ": ", attempt.reason}));
  }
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

SqlitePrefs::~SqlitePrefs() { SqlitePrefsOpener::Close(*this); }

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
  sqlite3_stmt* s = upsert_;
  // A null pointer would bind SQL NULL; the empty key is a key like any other.
  sqlite3_bind_text64(s, 1, key.data() ? key.data() : "", key.size(), SQLITE_STATIC, SQLITE_UTF8);
  sqlite3_bind_int(s, 2, static_cast<int>(KindOf(value)));
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    sqlite3_bind_int64(s, 3, *i);
    sqlite3_bind_null(s, 4);
  } else if (const auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_int64(s, 3, std::bit_cast<std::uint32_t>(*f));
    sqlite3_bind_null(s, 4);
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_null(s, 3);
    sqlite3_bind_text64(s, 4, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  const int rc = sqlite3_step(s);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  if (rc != SQLITE_DONE) {
    ++failedWrites_;
    Log::Write(Cat({"Prefs: could not write key '", key, "' to ", Quoted(path_), ": ",
                    sqlite3_errmsg(db_)}));
  }
  // The game goes on with the value it wrote, whether or not the file took it.
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    cache_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

void SqlitePrefs::Save() {
  int walFrames = 0, checkpointed = 0;
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &walFrames,
                                           &checkpointed);
  if (rc != SQLITE_OK) {
    ++failedWrites_;
    Log::Write(Cat({"Prefs: checkpoint of ", Quoted(path_), " failed: ", sqlite3_errmsg(db_)}));
  }
}

}  // namespace wr
