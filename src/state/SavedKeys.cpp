#include "state/SavedKeys.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Log.hpp"

namespace wr::keys {

namespace {

std::string Built(std::string_view prefix, int index) {
  std::string key(prefix);
  key += std::to_string(index);
  return key;
}

// The stored text of a string key, or nullopt (logged) when the key holds another kind.
std::optional<std::string> StoredText(const Prefs& prefs, std::string_view key) {
  auto value = prefs.Find(key);
  if (!value) return std::nullopt;
  if (auto* text = std::get_if<std::string>(&*value)) return std::move(*text);
  std::string line = "SavedKeys: \"";
  line.append(key).append("\" holds a value that is not text; treated as absent");
  Log::Write(std::move(line));
  return std::nullopt;
}

void LogUnreadable(std::string_view key, const std::string& text) {
  std::string line = "SavedKeys: \"";
  line.append(key).append("\" holds unreadable text \"").append(text).append("\"; treated as absent");
  Log::Write(std::move(line));
}

}  // namespace

std::string CarsKey(int creatureIndex) { return Built(kCarsPrefix, creatureIndex); }
std::string AdsToWatchKey(int creatureIndex) { return Built(kAdsToWatchPrefix, creatureIndex); }

float ReadLookSensitivity(const Prefs& prefs) {
  const float stored = prefs.GetFloat(kLookSensitivity, kLookSensitivityDefault);
  if (!std::isfinite(stored)) {
    Log::Write("SavedKeys: \"LookSensitivity\" is not a number; the default look speed is used");
    return kLookSensitivityDefault;
  }
  return std::clamp(stored, kLookSensitivityMin, kLookSensitivityMax);
}

int ReadModeToPlay(const Prefs& prefs) { return prefs.GetInt(kModeToPlay, kModeCareer); }

int ReadLvlUnlock(const Prefs& prefs, int def) { return prefs.GetInt(kLvlUnlock, def); }

std::optional<DateTime> ReadLastRewardTime(const Prefs& prefs) {
  auto text = StoredText(prefs, kLastRewardTime);
  if (!text) return std::nullopt;
  auto when = DateTime::Parse(*text);
  if (!when) LogUnreadable(kLastRewardTime, *text);
  return when;
}

std::optional<std::uint64_t> ReadLastFreeSpinUsed(const Prefs& prefs) {
  auto text = StoredText(prefs, kLastFreeSpinUsed);
  if (!text) return std::nullopt;
  auto ticks = ParseTicks(*text);
  if (!ticks) LogUnreadable(kLastFreeSpinUsed, *text);
  return ticks;
}

void WriteLastRewardTime(Prefs& prefs, DateTime when) {
  prefs.SetString(kLastRewardTime, when.Format(kDateTimePattern));
}

void WriteLastFreeSpinUsed(Prefs& prefs, std::uint64_t ticks) {
  prefs.SetString(kLastFreeSpinUsed, FormatTicks(ticks));
}

}  // namespace wr::keys
