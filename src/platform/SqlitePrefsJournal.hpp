#pragma once
// The store's journal: "prefs.journal" beside prefs.db holds the writes the file refused for
// now (locked by another program, disk full), so that they outlive the game. The background
// writer appends each delayed group before its first try and removes the journal once every
// group reached the file; the next start replays what is left, in order, before the game reads
// a value. Internal to the SQLite store.
//
// Format: a sequence of records, each
//   "WRJ1" | u32 payload bytes | u32 rows | u64 FNV-1a of the payload | payload
// and the payload holds `rows` rows, each
//   u8 kind (1 int, 2 float, 3 string) | u32 key bytes | key | value
// with the int as i32, the float as its u32 bit pattern and the string as u32 bytes | bytes.
// All numbers little-endian. A record cut short (a kill during an append) or one whose sum
// does not match ends the journal: the records before it are kept.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SqlitePrefsRows.hpp"

namespace wr::sqliteprefs {

inline constexpr const char* kJournalFileName = "prefs.journal";
inline constexpr std::size_t kMaxJournalBytes = 64u << 20;  // a larger journal is not read

// The journal beside a store file.
std::filesystem::path JournalPath(const std::filesystem::path& storeFile);

// One record for `group`.
std::string EncodeJournalRecord(const Group& group);

struct JournalRead {
  std::vector<Group> groups;  // the intact records, oldest first
  std::string problem;        // empty, or why reading stopped early ("cut short at byte 40")
};

// Decodes journal bytes; never throws, whatever the bytes.
JournalRead DecodeJournal(std::string_view bytes);

// Appends `group` to the journal and syncs it to disk; false with `error` when it could not.
bool AppendJournal(const std::filesystem::path& journal, const Group& group, std::string& error);

// Reads the journal at `journal`; `exists` says whether there was one. A file that is not a
// regular file or is larger than kMaxJournalBytes is not read and `problem` says so.
JournalRead ReadJournal(const std::filesystem::path& journal, bool& exists);

}  // namespace wr::sqliteprefs
