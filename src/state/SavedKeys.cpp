/*
 * Gives the stored keys their limits and turns stored values into usable ones. RuleOf is handed to
 * Prefs during static initialisation, so the limits belong to the store and the readers here
 * mostly just ask for a value with a default. The two time keys are kept as text: their readers go
 * through StoredText and then a parser, and anything unusable comes back as nullopt.
 */
#include "state/SavedKeys.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Log.hpp"

namespace wr::keys {

namespace {

// A negative index would give a name such as "Cars-1", which IsBuilt does not recognise and which
// therefore gets no rule.
std::string Built(std::string_view prefix, int index) {
  std::string key(prefix);
  key += std::to_string(index);
  return key;
}

// The stored text of a string key, or nullopt (logged) when the key holds another kind.
std::optional<std::string> StoredText(const Prefs& prefs, std::string_view key) {
  auto value = prefs.Find(key);
  if (!value) return std::nullopt;
  if (std::get_if<std::string>(&*value)) {
    // The default is a single NUL character so that a refused read can be told from a stored empty
    // string, which is still returned as text and left to the parser.
    std::string text = prefs.GetString(key, std::string(1, '\0'));  // checked: length
    if (text == std::string(1, '\0')) return std::nullopt;
    return text;
  }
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

// The prefix must be followed by at least one digit and nothing else: "Cars12" matches, "Cars" and
// "Cars12x" do not.
bool IsBuilt(std::string_view key, std::string_view prefix) {
  if (key.size() <= prefix.size() || key.substr(0, prefix.size()) != prefix) return false;
  for (char c : key.substr(prefix.size()))
    if (c < '0' || c > '9') return false;
  return true;
}

// Installs the rules for every store as soon as this register is part of the program.
[[maybe_unused]] const bool kRulesInstalled = (Prefs::SetRules(&RuleOf), true);

}  // namespace

std::optional<PrefRule> RuleOf(std::string_view key) {
  constexpr long long kMax = INT32_MAX;
  auto range = [](long long lo, long long hi) {
    PrefRule r;
    r.lo = lo;
    r.hi = hi;
    return r;
  };
  if (key == kLastReward) return range(kLastRewardNone, 6);
  if (key == kModeToPlay) return range(kModeCareer, kModeFree);
  if (key == kRenderQuality) return range(0, 2);
  if (key == kLvlUnlock) return range(0, kMax);
  if (key == kCoins || key == kXp || key == kSelectedPlayer || key == kSelectedAvatar ||
      key == kHasFreeSpin || key == kFirstTime || key == kFirstTimeName)
    return range(0, kMax);
  if (IsBuilt(key, kCarsPrefix)) return range(0, kMax);
  if (IsBuilt(key, kAdsToWatchPrefix)) return range(0, kMax);
  if (key == kPlayerName) {
    PrefRule r;
    r.maxText = kMaxNameBytes;
    return r;
  }
  if (key == kLastRewardTime || key == kLastFreeSpinUsed) {
    // Only the length is bounded here; whether the text parses is settled by the readers below.
    PrefRule r;
    r.maxText = 64;
    return r;
  }
  // Some fixed keys end up here too, such as the mixer values and "LookSensitivity", which has its
  // own check in ReadLookSensitivity.
  return std::nullopt;
}

std::string CarsKey(int creatureIndex) { return Built(kCarsPrefix, creatureIndex); }
std::string AdsToWatchKey(int creatureIndex) { return Built(kAdsToWatchPrefix, creatureIndex); }

float ReadLookSensitivity(const Prefs& prefs) {
  const float stored = prefs.GetFloat(kLookSensitivity, kLookSensitivityDefault);
  // This must come before the clamp: comparisons with NaN are false, so std::clamp would let it
  // through. Finite values are pulled to a limit, so 12 reads as 8 and 0.1 as 0.5.
  if (!std::isfinite(stored)) {
    Log::Write("SavedKeys: \"LookSensitivity\" is not a number; the default look speed is used");
    return kLookSensitivityDefault;
  }
  return std::clamp(stored, kLookSensitivityMin, kLookSensitivityMax);
}

int ReadModeToPlay(const Prefs& prefs) { return prefs.GetInt(kModeToPlay, kModeCareer); }

int ReadLvlUnlock(const Prefs& prefs, int def) { return prefs.GetInt(kLvlUnlock, def); }

// An absent key stays silent; only text that is present but fails to parse is logged here.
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
