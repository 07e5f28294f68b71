#include "platform/Prefs.hpp"

#include "platform/MemoryPrefs.hpp"

namespace wr {

PrefKind KindOf(const PrefValue& value) {
  switch (value.index()) {
    case 0: return PrefKind::Int;
    case 1: return PrefKind::Float;
    default: return PrefKind::String;
  }
}

int Prefs::GetInt(std::string_view key, int def) const {
  auto value = Find(key);
  if (value) {
    if (const auto* v = std::get_if<std::int32_t>(&*value)) return *v;
  }
  return def;
}

float Prefs::GetFloat(std::string_view key, float def) const {
  auto value = Find(key);
  if (value) {
    if (const auto* v = std::get_if<float>(&*value)) return *v;
  }
  return def;
}

std::string Prefs::GetString(std::string_view key, std::string def) const {
  auto value = Find(key);
  if (value) {
    if (auto* v = std::get_if<std::string>(&*value)) return std::move(*v);
  }
  return def;
}

std::optional<PrefKind> Prefs::KindOfKey(std::string_view key) const {
  auto value = Find(key);
  if (!value) return std::nullopt;
  return KindOf(*value);
}

namespace {
std::unique_ptr<Prefs>& CurrentSlot() {
  static std::unique_ptr<Prefs> current = std::make_unique<MemoryPrefs>();
  return current;
}
}  // namespace

Prefs& Prefs::Current() { return *CurrentSlot(); }

std::unique_ptr<Prefs> Prefs::Install(std::unique_ptr<Prefs> prefs) {
  if (!prefs) prefs = std::make_unique<MemoryPrefs>();
  std::unique_ptr<Prefs> previous = std::move(CurrentSlot());
  CurrentSlot() = std::move(prefs);
  return previous;
}

}  // namespace wr
