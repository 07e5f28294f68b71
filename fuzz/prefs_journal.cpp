// The store's journal of any bytes: the intact records are read, the rest refused with a
// reason, and what was read writes back to the same bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/SqlitePrefsJournal.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const wr::sqliteprefs::JournalRead read = wr::sqliteprefs::DecodeJournal(bytes);
  std::string again;
  for (const auto& group : read.groups) again += wr::sqliteprefs::EncodeJournalRecord(group);
  if (bytes.substr(0, again.size()) != again) __builtin_trap();
  if (read.problem.empty() != (again.size() == size)) __builtin_trap();
  return 0;
}
