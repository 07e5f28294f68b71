#include "platform/Prefs.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <mutex>
#include <set>
#include <sstream>

#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/MemoryPrefs.hpp"

namespace wr {

PrefKind KindOf(const PrefValue& value) {
  switch (value.index()) {
    case 0: return PrefKind::Int;
    case 1: return PrefKind::Float;
    default: return PrefKind::String;
  }
}

namespace {

PrefRuleFn& Rules() {
  static PrefRuleFn rules = nullptr;
  return rules;
}

PrefRule RuleOf(std::string_view key) {
  if (PrefRuleFn fn = Rules()) {
    if (auto rule = fn(key)) return *rule;
  }
  return {};
}

std::string Shown(const PrefValue& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&value)) {
    std::ostringstream out;
    out << *f;
    return out.str();
  }
  const std::string& text = std::get<std::string>(value);
  constexpr std::size_t kShown = 40;
  std::string shown = "\"";
  for (char c : text.substr(0, kShown)) shown += (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) ? '?' : c;
  if (text.size() > kShown) shown += "...(" + std::to_string(text.size()) + " bytes)";
  return shown + "\"";
}

// One log line per key and stored value, however often a reader asks.
// The repairs already logged in this run of the engine.
struct RepairsTold {
  std::mutex mutex;                         // a store may be read off the main thread
  std::set<std::string, std::less<>> told;  // the log lines written
};

// One log line per key and stored value, however often a reader asks. Without an engine (a
// tool reading a store) every repair is logged.
void Repaired(std::string_view key, const PrefValue& value, const std::string& what) {
  std::string line = "Prefs: \"";
  line.append(key).append("\" holds ").append(Shown(value)).append(": ").append(what);
  if (!Engine::Exists()) {
    Log::Write(line);
    return;
  }
  RepairsTold& r = Engine::Get().Service<RepairsTold>();
  std::lock_guard lock(r.mutex);
  if (r.told.size() > 1000) r.told.clear();
  if (r.told.insert(line).second) Log::Write(line);
}

std::optional<long long> WholeText(const std::string& text) {
  if (text.empty() || text.size() > 20) return std::nullopt;
  long long n = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, n);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return n;
}

}  // namespace

void Prefs::SetRules(PrefRuleFn rules) { Rules() = rules; }

int Prefs::GetInt(std::string_view key, int def) const {
  auto value = Find(key);
  if (!value) return def;
  const PrefRule rule = RuleOf(key);
  long long n = 0;
  if (const auto* v = std::get_if<std::int32_t>(&*value)) {
    n = *v;
  } else if (std::holds_alternative<float>(*value)) {
    Repaired(key, *value, "a float where a whole number belongs; read as " + std::to_string(def));
    return def;
  } else {
    auto whole = WholeText(std::get<std::string>(*value));
    if (!whole) {
      Repaired(key, *value, "text where a whole number belongs; read as " + std::to_string(def));
      return def;
    }
    n = *whole;
    Repaired(key, *value, "text where a whole number belongs; read as its number");
  }
  const long long clamped = std::clamp(n, std::max<long long>(rule.lo, INT32_MIN), std::min<long long>(rule.hi, INT32_MAX));
  if (clamped != n) {
    Repaired(key, *value, "out of range " + std::to_string(rule.lo) + " to " + std::to_string(rule.hi) +
                              "; read as " + std::to_string(clamped));
  }
  return static_cast<int>(clamped);
}

float Prefs::GetFloat(std::string_view key, float def) const {
  auto value = Find(key);
  if (!value) return def;
  // NaN and infinities are kept as stored: the store is bit-exact, and each reader of a level
  // or a speed brings it into its own range.
  if (const auto* v = std::get_if<float>(&*value)) return *v;
  if (std::holds_alternative<std::int32_t>(*value)) {
    Repaired(key, *value, "a whole number where a float belongs; read as the default");
    return def;
  }
  const std::string& text = std::get<std::string>(*value);
  float f = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, f);
  if (!text.empty() && text.size() <= 64 && ec == std::errc() && ptr == end && std::isfinite(f)) {
    Repaired(key, *value, "text where a number belongs; read as its number");
    return f;
  }
  Repaired(key, *value, "text where a number belongs; read as the default");
  return def;
}

std::string Prefs::GetString(std::string_view key, std::string def) const {
  auto value = Find(key);
  if (!value) return def;
  auto* v = std::get_if<std::string>(&*value);
  if (!v) {
    Repaired(key, *value, "a number where text belongs; read as the default");
    return def;
  }
  const PrefRule rule = RuleOf(key);
  if (v->size() > rule.maxText) {
    Repaired(key, *value, "longer than " + std::to_string(rule.maxText) + " bytes; read as the default");
    return def;
  }
  return std::move(*v);
}

std::optional<PrefKind> Prefs::KindOfKey(std::string_view key) const {
  auto value = Find(key);
  if (!value) return std::nullopt;
  return KindOf(*value);
}

namespace {
// The engine's store: an empty memory store until one is installed.
struct CurrentPrefs {
  std::unique_ptr<Prefs> store = std::make_unique<MemoryPrefs>();  // never null
};
std::unique_ptr<Prefs>& CurrentSlot() { return Engine::Get().Service<CurrentPrefs>().store; }
}  // namespace

Prefs& Prefs::Current() { return *CurrentSlot(); }

std::unique_ptr<Prefs> Prefs::Install(std::unique_ptr<Prefs> prefs) {
  if (!prefs) prefs = std::make_unique<MemoryPrefs>();
  std::unique_ptr<Prefs> previous = std::move(CurrentSlot());
  CurrentSlot() = std::move(prefs);
  return previous;
}

}  // namespace wr
