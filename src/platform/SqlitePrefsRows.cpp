/*
 * Moves preference values between their in-memory form and the four columns of a prefs row.
 * DecodeRow checks type and range before it builds a value, and Bind stores values in the form
 * those checks accept. WriteGroup runs Bind for each row inside one transaction, on a connection
 * and statement that the caller owns. IsTransient sorts the result codes for callers that may
 * retry.
 */
#include "platform/SqlitePrefsRows.hpp"

#include <bit>
#include <cstdint>

namespace wr::sqliteprefs {

std::optional<Row> DecodeRow(sqlite3_stmt* stmt) {
  // sqlite3_column_text goes first because it may convert the value; sqlite3_column_bytes then
  // gives the length of that text, embedded zero bytes included.
  const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
  const long long kind = sqlite3_column_int64(stmt, 1);
  const bool numIsInt = sqlite3_column_type(stmt, 2) == SQLITE_INTEGER;
  const long long num = sqlite3_column_int64(stmt, 2);
  if (kind == static_cast<int>(PrefKind::Int) && numIsInt && num >= INT32_MIN && num <= INT32_MAX) {
    return Row{std::move(key), PrefValue(static_cast<std::int32_t>(num))};
  }
  // 1.0f is stored as 1065353216 and -0.0f as 2147483648, which is beyond INT32_MAX, hence the
  // unsigned range.
  if (kind == static_cast<int>(PrefKind::Float) && numIsInt && num >= 0 && num <= UINT32_MAX) {
    return Row{std::move(key), PrefValue(std::bit_cast<float>(static_cast<std::uint32_t>(num)))};
  }
  if (kind == static_cast<int>(PrefKind::String) && sqlite3_column_type(stmt, 3) != SQLITE_NULL) {
    const char* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3));
    std::string text(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 3)));
    return Row{std::move(key), PrefValue(std::move(text))};
  }
  return std::nullopt;
}

namespace {

int Bind(sqlite3_stmt* s, const Row& row) {
  const std::string& key = row.first;
  const PrefValue& value = row.second;
  // SQLITE_STATIC makes no copy, so the row has to outlive the step; the bindings are cleared
  // before returning.
  sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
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
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

int WriteGroup(sqlite3* db, sqlite3_stmt* upsert, const Group& group) {
  // IMMEDIATE asks for the write lock at once, so a busy file is reported before a row is bound.
  int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return rc;
  for (const Row& row : group) {
    if ((rc = Bind(upsert, row)) != SQLITE_OK) break;
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  // Only roll back a transaction that is still open (a failed COMMIT may have ended it).
  if (rc != SQLITE_OK && sqlite3_get_autocommit(db) == 0) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return rc;
}

bool IsTransient(int rc) {
  // Extended codes keep the primary one in the low byte: 1034 (SQLITE_IOERR_FSYNC) & 0xff is 10,
  // SQLITE_IOERR.
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_IOERR ||
         primary == SQLITE_FULL || primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY ||
         primary == SQLITE_PROTOCOL;
}

}  // namespace wr::sqliteprefs
