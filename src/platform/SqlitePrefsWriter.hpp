#pragma once
// The store's background writer: its own connection on its own thread, so that disk syncs
// and writes the file refuses for now (locked by another process, disk full, I/O errors) never
// hold up a frame. Groups are written in the order they were handed over, each in one
// transaction, retried with a growing pause until the file takes them. Each group is put in
// the journal beside the file before its first try, so a group the file still refuses when
// the game ends (or is killed) is written at the next start instead of being lost.

#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/SqlitePrefsRows.hpp"

namespace wr::sqliteprefs {

class Writer {
 public:
  explicit Writer(std::filesystem::path path);
  // Keeps trying the waiting groups for up to kDrainSeconds, then stops; says where what is
  // left was kept (the journal) or, when even the journal failed, that it is lost.
  ~Writer();
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // Hands over a group the main connection could not write; later groups queue behind it.
  void Enqueue(Group group);
  // True while any handed-over group is not yet in the file.
  bool Pending() const;
  // Asks for a durable checkpoint (WAL synced into the database) soon.
  void RequestCheckpoint();
  // Waits until nothing is queued or requested, or `seconds` passed; true when idle.
  bool WaitIdle(double seconds);

  static constexpr double kDrainSeconds = 3.0;  // how long the exit waits for a locked file
  // How long it waits once every waiting group is safe in the journal.
  static constexpr double kJournaledDrainSeconds = 0.5;

 private:
  void Run();
  bool OpenConnection();
  void CloseConnection();
  bool WriteFront();   // true when the front group reached the file (or there was none)
  void Checkpoint();
  void JournalNew();   // appends the queued groups not yet in the journal

  std::filesystem::path path_;
  std::filesystem::path journal_;     // prefs.journal beside the file
  sqlite3* db_ = nullptr;             // the writer's own connection, used on its thread only
  sqlite3_stmt* upsert_ = nullptr;
  mutable std::mutex mutex_;
  std::condition_variable wake_;      // new work, or stop
  std::condition_variable idle_;      // the queue ran empty
  std::deque<Group> queue_;           // groups waiting for the file, oldest first
  bool checkpointWanted_ = false;
  bool stopping_ = false;
  bool busy_ = false;                 // the thread is working on a group or checkpoint
  bool toldFailing_ = false;          // the failure was logged once
  std::size_t journaled_ = 0;         // groups at the front of queue_ already in the journal
  bool journalWritten_ = false;       // this writer appended to the journal (so may remove it)
  bool toldJournal_ = false;          // a journal failure was logged once
  std::thread thread_;
};

}  // namespace wr::sqliteprefs
