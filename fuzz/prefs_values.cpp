// The store's checked reads on any stored value: the first byte picks the kind, the next the
// length of the key, the rest is the key and the value. Every read answers a value in range.

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "platform/MemoryPrefs.hpp"

namespace {
// The rules the game installs, in small: enough to drive the clamping path.
std::optional<wr::PrefRule> Rule(std::string_view key) {
  if (key.empty()) return std::nullopt;
  wr::PrefRule rule;
  rule.lo = key[0] == 'a' ? -1 : 0;
  rule.hi = key[0] == 'a' ? 6 : INT32_MAX;
  rule.maxText = 64;
  return rule;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  wr::Prefs::SetRules(&Rule);
  const int kind = data[0] % 3;
  const std::size_t keyLength = std::min<std::size_t>(data[1], size - 2);
  const std::string key(reinterpret_cast<const char*>(data + 2), keyLength);
  const std::string rest(reinterpret_cast<const char*>(data + 2 + keyLength), size - 2 - keyLength);
  wr::MemoryPrefs prefs;
  if (kind == 0) {
    std::int32_t n = 0;
    std::memcpy(&n, rest.data(), std::min(rest.size(), sizeof n));
    prefs.SetInt(key, n);
  } else if (kind == 1) {
    float f = 0;
    std::memcpy(&f, rest.data(), std::min(rest.size(), sizeof f));
    prefs.SetFloat(key, f);
  } else {
    prefs.SetString(key, rest);
  }
  const int n = prefs.GetInt(key, 3);
  if (auto rule = Rule(key); rule && (n < rule->lo || n > rule->hi) && n != 3) __builtin_trap();
  (void)prefs.GetFloat(key, 1.0f);
  const std::size_t longest = Rule(key) ? 64 : wr::PrefRule::kDefaultMaxText;
  if (prefs.GetString(key, "d").size() > longest) __builtin_trap();
  return 0;
}
