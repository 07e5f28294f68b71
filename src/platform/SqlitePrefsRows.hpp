#pragma once
// Row encoding and grouped writes shared by the store, its background writer and the salvage
// of a damaged file. Internal to the SQLite store.

#include <sqlite3.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Prefs.hpp"

namespace wr::sqliteprefs {

using Row = std::pair<std::string, PrefValue>;
using Group = std::vector<Row>;  // writes that reach the file in one transaction

inline constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, kind, num, text) VALUES(?1, ?2, ?3, ?4)"
    " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind,"
    " num = excluded.num, text = excluded.text";

// Decodes the current row of a statement whose columns are key, kind, num, text; nothing
// when the row does not hold a value of a known kind.
std::optional<Row> DecodeRow(sqlite3_stmt* stmt);

// Writes the group in one transaction through the prepared upsert. Returns SQLITE_OK or the
// first error; on an error nothing of the group is kept.
int WriteGroup(sqlite3* db, sqlite3_stmt* upsert, const Group& group);

// True for errors that say "try again later" rather than "this file is bad".
bool IsTransient(int rc);

}  // namespace wr::sqliteprefs
