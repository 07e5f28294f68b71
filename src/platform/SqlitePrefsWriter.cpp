#include "platform/SqlitePrefsWriter.hpp"

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/Log.hpp"
#include "platform/SqlitePrefsJournal.hpp"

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

Writer::Writer(std::filesystem::path path) : path_(std::move(path)), journal_(JournalPath(path_)) {
  thread_ = std::thread([this] { Run(); });
}

Writer::~Writer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
  if (queue_.empty()) return;
  std::size_t rows = 0;
  for (const Group& g : queue_) rows += g.size();
  if (journaled_ == queue_.size()) {
    Log::Write("Prefs: " + std::to_string(rows) + " write(s) could not reach " + Quoted(path_) +
               " before exit; kept in " + Quoted(journal_) + " for the next start");
  } else {
    Log::Tell("Prefs: " + std::to_string(rows) + " write(s) could not reach " + Quoted(path_) +
              " or " + Quoted(journal_) + " before exit and are lost");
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
  if (journaled_ > 0) --journaled_;
  if (queue_.empty() && journalWritten_) {
    // Removed while the queue still looks busy to the game, so no direct write can land in
    // the file before the journal that would replay older values over it is gone.
    std::error_code ec;
    std::filesystem::remove(journal_, ec);
    journalWritten_ = false;
  }
  if (queue_.empty() && toldFailing_) {
    toldFailing_ = false;
    Log::Write("Prefs: the delayed writes reached " + Quoted(path_));
  }
  return true;
}

void Writer::JournalNew() {
  std::vector<Group> fresh;
  {
    std::lock_guard lock(mutex_);
    for (std::size_t i = journaled_; i < queue_.size(); ++i) fresh.push_back(queue_[i]);
  }
  std::size_t appended = 0;
  for (const Group& group : fresh) {
    std::string error;
    if (!AppendJournal(journal_, group, error)) {
      if (!toldJournal_) {
        toldJournal_ = true;
        Log::Write("Prefs: cannot keep the delayed writes in " + Quoted(journal_) + ": " + error);
      }
      break;
    }
    ++appended;
  }
  std::lock_guard lock(mutex_);
  journaled_ += appended;
  if (appended > 0) journalWritten_ = true;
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
  using Clock = std::chrono::steady_clock;
  auto retry = kFirstRetry;
  Clock::time_point drainUntil{}, journaledUntil{};
  auto after = [](double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  };
  // At exit: stop once the file took everything, or the wait ran out (sooner when the journal
  // holds what is left). Called with the lock held.
  auto drained = [&] {
    if (!stopping_) return false;
    if (drainUntil == Clock::time_point{}) {  // the exit's clock starts when it is first seen
      drainUntil = after(kDrainSeconds);
      journaledUntil = after(kJournaledDrainSeconds);
    }
    const auto now = Clock::now();
    return queue_.empty() || now >= drainUntil || (journaled_ == queue_.size() && now >= journaledUntil);
  };
  // When to try again after a refused write: after `retry`, or at the exit's next deadline.
  auto nextTry = [&](Clock::duration pause) {
    auto at = Clock::now() + pause;
    if (stopping_) at = std::min(at, journaled_ == queue_.size() ? journaledUntil : drainUntil);
    return at;
  };
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || checkpointWanted_ || !queue_.empty(); });
    (void)drained();  // starts the exit's clock when stopping
    busy_ = true;
    const bool checkpoint = checkpointWanted_;
    checkpointWanted_ = false;
    lock.unlock();
    JournalNew();
    bool wrote = true;
    while (wrote && Pending()) wrote = WriteFront();
    if (checkpoint || (stopping_ && wrote)) Checkpoint();
    lock.lock();
    busy_ = false;
    if (queue_.empty() && !checkpointWanted_) idle_.notify_all();
    if (drained()) break;
    if (!wrote) {
      // Wait before the next try, waking early only to stop.
      wake_.wait_until(lock, nextTry(retry), [&] { return drained(); });
      retry = std::min(retry * 2, kLongestRetry);
      if (drained()) break;
    } else {
      retry = kFirstRetry;
    }
  }
  lock.unlock();
  CloseConnection();
}

}  // namespace wr::sqliteprefs
