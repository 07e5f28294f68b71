/*
 * Keeps two maps in step. Each Put changes values_, which Keys and Find read, so grouped writes
 * are readable at once. Outside a group the same write also goes to committed_; inside one it
 * queues in grouped_ until EndGroup closes the outermost group.
 */
#include "platform/MemoryPrefs.hpp"

namespace wr {

std::vector<std::string> MemoryPrefs::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

std::optional<PrefValue> MemoryPrefs::Find(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

namespace {
void Store(std::map<std::string, PrefValue, std::less<>>& values, std::string_view key, PrefValue value) {
  auto it = values.find(key);
  if (it == values.end()) {
    values.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}
}  // namespace

void MemoryPrefs::EndGroup() {
  // A call with no open group does nothing. From depth 2 the first call only lowers it to 1 and
  // the queue waits.
  if (groupDepth_ == 0 || --groupDepth_ > 0) return;
  // Replayed in write order, so the last write to a key wins.
  for (auto& [key, value] : grouped_) Store(committed_, key, std::move(value));
  grouped_.clear();
}

std::optional<PrefValue> MemoryPrefs::FindCommitted(std::string_view key) const {
  auto it = committed_.find(key);
  if (it == committed_.end()) return std::nullopt;
  return it->second;
}

int MemoryPrefs::CommittedInt(std::string_view key, int def) const {
  auto value = FindCommitted(key);
  if (value) {
    // Unlike GetInt, text "7" is not converted and gives def.
    if (const auto* v = std::get_if<std::int32_t>(&*value)) return *v;
  }
  return def;
}

void MemoryPrefs::Put(std::string_view key, PrefValue value) {
  ++writeCount_;
  if (groupDepth_ > 0) {
    grouped_.emplace_back(std::string(key), value);
  } else {
    Store(committed_, key, value);
  }
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

}  // namespace wr
