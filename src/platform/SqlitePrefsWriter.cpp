#include "platform/SqlitePrefsWriter.hpp"

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/Log.hpp"

namespace wr::sqliteprefs {

namespace {
constexpr int kBusyTimeoutMs = 200;
constexpr auto kFirstRetry = std::chrono::milliseconds(100);
constexpr auto kLongestRetry = std::chrono::milliseconds(2000);

std::string Quoted(const std::filesystem::path& p) {
  std::string quoted = "'";
  quoted += p.native();
  quoted += '\'';
  return quoted;
}
}  // namespace

Writer::Writer(std::filesystem::path path) : path_(std::move(path)) {
  thread_ = std::thread([this] { Run(); });
}

Writer::~Writer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
  if (!queue_.empty()) {
    std::size_t rows = 0;
    for (const Group& g : queue_) rows += g.size();
    Log::Write("Prefs: " + std::to_string(rows) + " write(s) could not reach " + Quoted(path_) +
               " before exit");
  }
}

void Writer::Enqueue(Group group) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(group));
  }
  wake_.notify_all();
}

bool Writer::Pending() const {
  std::lock_guard lock(mutex_);
  return !queue_.empty();
}

void Writer::RequestCheckpoint() {
  {
    std::lock_guard lock(mutex_);
    checkpointWanted_ = true;
  }
  wake_.notify_all();
}

bool Writer::WaitIdle(double seconds) {
  std::unique_lock lock(mutex_);
  return idle_.wait_for(lock, std::chrono::duration<double>(seconds),
                        [&] { return queue_.empty() && !checkpointWanted_ && !busy_; });
}

bool Writer::OpenConnection() {
  if (db_) return true;
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    rc = sqlite3_prepare_v3(db_, kUpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
  }
  if (rc != SQLITE_OK) {
    CloseConnection();
    return false;
  }
  return true;
}

void Writer::CloseConnection() {
  if (upsert_) sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool Writer::WriteFront() {
  Group group;
  {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return true;
    group = queue_.front();  // stays queued until it is in the file, so the order holds
  }
  const int rc = OpenConnection() ? WriteGroup(db_, upsert_, group) : SQLITE_CANTOPEN;
  if (rc != SQLITE_OK) {
    if (!toldFailing_) {
      toldFailing_ = true;
      Log::Write("Prefs: " + Quoted(path_) + " does not take writes for now (" +
                 std::string(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)) + "); retrying");
    }
    return false;
  }
  std::lock_guard lock(mutex_);
  queue_.pop_front();
  if (queue_.empty() && toldFailing_) {
    toldFailing_ = false;
    Log::Write("Prefs: the delayed writes reached " + Quoted(path_));
  }
  return true;
}

void Writer::Checkpoint() {
  if (!OpenConnection()) return;
  // Passive: never waits for the game's own writes. It syncs the WAL before copying it, so
  // everything written before the request survives a power cut once it ran.
  int frames = 0, done = 0;
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, &done);
  if (rc != SQLITE_OK && !toldFailing_) {
    Log::Write("Prefs: checkpoint of " + Quoted(path_) + " failed: " + sqlite3_errmsg(db_));
  }
}

void Writer::Run() {
  auto retry = kFirstRetry;
  std::chrono::steady_clock::time_point drainUntil{};
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || checkpointWanted_ || !queue_.empty(); });
    if (stopping_ && drainUntil == std::chrono::steady_clock::time_point{}) {
      drainUntil = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(kDrainSeconds));
    }
    busy_ = true;
    const bool checkpoint = checkpointWanted_;
    checkpointWanted_ = false;
    lock.unlock();
    bool wrote = true;
    while (wrote && Pending()) wrote = WriteFront();
    if (checkpoint || (stopping_ && wrote)) Checkpoint();
    lock.lock();
    busy_ = false;
    if (queue_.empty() && !checkpointWanted_) idle_.notify_all();
    if (stopping_ && (queue_.empty() || std::chrono::steady_clock::now() >= drainUntil)) break;
    if (!wrote) {
      // Wait before the next try, waking early only to stop.
      wake_.wait_for(lock, retry, [&] { return stopping_ && std::chrono::steady_clock::now() >= drainUntil; });
      retry = std::min(retry * 2, kLongestRetry);
      if (stopping_ && std::chrono::steady_clock::now() >= drainUntil) break;
    } else {
      retry = kFirstRetry;
    }
  }
  lock.unlock();
  CloseConnection();
}

}  // namespace wr::sqliteprefs
