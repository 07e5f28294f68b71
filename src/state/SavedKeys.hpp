#pragma once
// The register of stored-settings keys: every key name, the names built at
// run time, the readers' defaults worth naming, and the encodings of the two time keys.
// Names are exact and case-sensitive; "FirstTime" and "firstTime" are two different keys.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Prefs.hpp"
#include "platform/WallClock.hpp"

namespace wr::keys {

// ---- fixed names ----
inline constexpr std::string_view kSelectedPlayer = "SelectedPlayer";  // int: chosen creature
inline constexpr std::string_view kFirstTime = "FirstTime";            // int: creature selection screen seen
inline constexpr std::string_view kCoins = "Coins";                    // int: default wallet key (`_coinsPref`)
inline constexpr std::string_view kFirstTimeUpdate = "firstTimeUpdate";  // int: first-run coin grant done; presence only
inline constexpr std::string_view kLvlUnlock = "lvlunlock";            // int: highest playable level
inline constexpr std::string_view kModeToPlay = "ModeToPlay";          // int: 0 career, 1 free mode
inline constexpr std::string_view kFirstTimeName = "firstTime";        // int: player-name box offered; lower-case f
inline constexpr std::string_view kSelectedAvatar = "SelectedAvatar";  // int: avatar picture index
inline constexpr std::string_view kPlayerName = "PlayerName";          // string
inline constexpr std::string_view kMusicValue = "MusicValue";          // float: mixer "Music"
inline constexpr std::string_view kSFXValue = "SFXValue";              // float: mixer "SFX"
inline constexpr std::string_view kMasterValue = "MasterValue";        // float: mixer "Master"
inline constexpr std::string_view kLastReward = "lastReward";          // int: last claimed day 0..6, -1 none
inline constexpr std::string_view kLastRewardTime = "lastRewardTime";  // string "yyyy/MM/dd HH:mm:ss"
inline constexpr std::string_view kLastFreeSpinUsed = "lastFreeSpinUsed";  // string: decimal ticks
inline constexpr std::string_view kHasFreeSpin = "hasFreeSpin";        // int: > 0 a free spin waits
inline constexpr std::string_view kXp = "Xp";                          // int: chest experience
inline constexpr std::string_view kLookSensitivity = "LookSensitivity";  // float: degrees of look per look unit
inline constexpr std::string_view kRenderQuality = "RenderQuality";  // int: picture quality, 0 auto, 1 low, 2 high

// Every fixed name above, for the console and tests (built names and prize keys excluded).
inline constexpr std::string_view kFixedKeys[] = {
    kSelectedPlayer, kFirstTime, kCoins, kFirstTimeUpdate, kLvlUnlock, kModeToPlay,
    kFirstTimeName, kSelectedAvatar, kPlayerName, kMusicValue, kSFXValue, kMasterValue,
    kLastReward, kLastRewardTime, kLastFreeSpinUsed, kHasFreeSpin, kXp, kLookSensitivity, kRenderQuality};

// ---- names built at run time ----
inline constexpr std::string_view kCarsPrefix = "Cars";
inline constexpr std::string_view kAdsToWatchPrefix = "AdsToWatch";
// "Cars" + index in plain decimal (12 -> "Cars12"): 1 owned, 0 locked. Index >= 0.
std::string CarsKey(int creatureIndex);
// "AdsToWatch" + index (12 -> "AdsToWatch12"): rewarded adverts watched toward the unlock.
std::string AdsToWatchKey(int creatureIndex);

// ---- values and defaults with a meaning ----
inline constexpr int kModeCareer = 0;
inline constexpr int kModeFree = 1;
inline constexpr int kLvlUnlockMenuDefault = 1;  // the main menu's default (it writes it back)
inline constexpr int kLvlUnlockDefault = 0;      // every other reader's default
inline constexpr int kLastRewardNone = -1;       // nothing claimed in the current cycle
inline constexpr int kFirstTimeNameOffered = 2;  // value written once the name box was offered
inline constexpr std::string_view kGuestName = "Guest";  // stored for an empty name entry
inline constexpr std::string_view kDateTimePattern = DateTime::kStoredPattern;

// The camera's look speed, degrees per look-axis unit: the default when absent, the nearest
// limit when out of range.
inline constexpr float kLookSensitivityDefault = 2.5f;
inline constexpr float kLookSensitivityMin = 0.5f;
inline constexpr float kLookSensitivityMax = 8.0f;

// "LookSensitivity" within its limits; a value that is not a finite number is logged and the
// default is used.
float ReadLookSensitivity(const Prefs& prefs);

// "ModeToPlay", career mode (0) when absent, as every reader assumes.
int ReadModeToPlay(const Prefs& prefs);
// "lvlunlock" with the caller's default: kLvlUnlockMenuDefault in the main menu,
// kLvlUnlockDefault elsewhere.
int ReadLvlUnlock(const Prefs& prefs, int def);

// ---- what each key may hold ----
// The range (and text length) of a game key, for the stored values' checked reads; nothing
// for keys the game does not know (a prize key, the minimap's own settings).
std::optional<PrefRule> RuleOf(std::string_view key);
inline constexpr std::size_t kMaxNameBytes = 256;  // a stored player name past this is damaged

// ---- the two time keys ----
// Absent -> nullopt. Text that does not parse (or a value of another kind) -> nullopt, with a
// log line naming the key: the safest reading treats it as absent.
std::optional<DateTime> ReadLastRewardTime(const Prefs& prefs);
std::optional<std::uint64_t> ReadLastFreeSpinUsed(const Prefs& prefs);

// Writers with the exact encodings; they do not flush (the callers' Parts say when to Save).
void WriteLastRewardTime(Prefs& prefs, DateTime when);             // "yyyy/MM/dd HH:mm:ss"
void WriteLastFreeSpinUsed(Prefs& prefs, std::uint64_t ticks);     // plain decimal
inline void WriteLastFreeSpinUsed(Prefs& prefs, DateTime when) {
  WriteLastFreeSpinUsed(prefs, static_cast<std::uint64_t>(when.Ticks()));
}

}  // namespace wr::keys
