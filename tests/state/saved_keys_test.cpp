// The saved-state key register.

#include <set>

#include <gtest/gtest.h>

#include "platform/Log.hpp"
#include "platform/MemoryPrefs.hpp"
#include "state/SavedKeys.hpp"
#include "support/EngineFixture.hpp"

using namespace wr;

namespace {

// The repairs a store read logs are told once per run: each test has its own engine.
using SavedKeys = wr::test::EngineTest;

// Fixes the exact text of the saved-state keys and the way their values are written and read back,
// so that a change which would cut a player off from stored progress fails here. Each test works
// on a fresh in-memory store and goes through the key helpers, then looks at the raw stored value,
// the decoded result or the log. Reads of absent keys must stay silent, while unreadable values
// give an empty result and a log line naming the key.
TEST_F(SavedKeys, NamesAreExact) {
  EXPECT_EQ(keys::kSelectedPlayer, "SelectedPlayer");
  EXPECT_EQ(keys::kFirstTime, "FirstTime");
  EXPECT_EQ(keys::kCoins, "Coins");
  EXPECT_EQ(keys::kFirstTimeUpdate, "firstTimeUpdate");
  EXPECT_EQ(keys::kLvlUnlock, "lvlunlock");
  EXPECT_EQ(keys::kModeToPlay, "ModeToPlay");
  EXPECT_EQ(keys::kFirstTimeName, "firstTime");
  EXPECT_EQ(keys::kSelectedAvatar, "SelectedAvatar");
  EXPECT_EQ(keys::kPlayerName, "PlayerName");
  EXPECT_EQ(keys::kMusicValue, "MusicValue");
  EXPECT_EQ(keys::kSFXValue, "SFXValue");
  EXPECT_EQ(keys::kMasterValue, "MasterValue");
  EXPECT_EQ(keys::kLastReward, "lastReward");
  EXPECT_EQ(keys::kLastRewardTime, "lastRewardTime");
  EXPECT_EQ(keys::kLastFreeSpinUsed, "lastFreeSpinUsed");
  EXPECT_EQ(keys::kHasFreeSpin, "hasFreeSpin");
  EXPECT_EQ(keys::kXp, "Xp");
  EXPECT_EQ(keys::kLookSensitivity, "LookSensitivity");
  EXPECT_EQ(keys::kRenderQuality, "RenderQuality");
  // The set folds equal names into one, comparing letter case too, so "FirstTime" and "firstTime"
  // count as two. A new key with a name of its own changes this count; one that repeats an old
  // spelling does not.
  const std::set<std::string_view> distinct(std::begin(keys::kFixedKeys), std::end(keys::kFixedKeys));
  EXPECT_EQ(distinct.size(), 19u);
}

TEST_F(SavedKeys, FirstTimeAndfirstTimeAreIndependent) {
  MemoryPrefs prefs;
  // The two names differ only in the case of their first letter. Writing one must neither create
  // the other nor overwrite it: the 1 stored here is still there after the 2 is stored below.
  prefs.SetInt(keys::kFirstTime, 1);
  EXPECT_FALSE(prefs.HasKey(keys::kFirstTimeName));
  prefs.SetInt(keys::kFirstTimeName, keys::kFirstTimeNameOffered);
  EXPECT_EQ(prefs.GetInt(keys::kFirstTime), 1);
  EXPECT_EQ(prefs.GetInt(keys::kFirstTimeName), 2);
}

TEST_F(SavedKeys, BuiltNamesArePlainDecimal) {
  EXPECT_EQ(keys::CarsKey(0), "Cars0");
  EXPECT_EQ(keys::CarsKey(1), "Cars1");
  EXPECT_EQ(keys::CarsKey(10), "Cars10");
  EXPECT_EQ(keys::CarsKey(12), "Cars12");
  EXPECT_EQ(keys::AdsToWatchKey(0), "AdsToWatch0");
  EXPECT_EQ(keys::AdsToWatchKey(10), "AdsToWatch10");
  EXPECT_EQ(keys::AdsToWatchKey(12), "AdsToWatch12");

  MemoryPrefs prefs;
  // Both loops finish writing before anything is read, so a later write that landed on an earlier
  // key would show up. The values keep the families apart as well: index 10 holds 10 under Cars
  // and 110 under AdsToWatch.
  for (int i = 0; i <= 20; ++i) prefs.SetInt(keys::CarsKey(i), i);
  for (int i = 0; i <= 20; ++i) prefs.SetInt(keys::AdsToWatchKey(i), 100 + i);
  for (int i = 0; i <= 20; ++i) {
    EXPECT_EQ(prefs.GetInt(keys::CarsKey(i)), i);  // Cars1 and Cars10 never collide
    EXPECT_EQ(prefs.GetInt(keys::AdsToWatchKey(i)), 100 + i);
  }
}

TEST_F(SavedKeys, EmptyStoreReadsTheTableDefaults) {
  MemoryPrefs prefs;
  EXPECT_EQ(keys::ReadModeToPlay(prefs), keys::kModeCareer);
  // The same absent key reads as 1 or 0 depending on the default passed in, so each caller has to
  // pass the one meant for it.
  EXPECT_EQ(keys::ReadLvlUnlock(prefs, keys::kLvlUnlockMenuDefault), 1);
  EXPECT_EQ(keys::ReadLvlUnlock(prefs, keys::kLvlUnlockDefault), 0);
  EXPECT_EQ(keys::ReadLastRewardTime(prefs), std::nullopt);
  EXPECT_EQ(keys::ReadLastFreeSpinUsed(prefs), std::nullopt);
  // Every fixed key is read as all three kinds, whichever kind it normally holds. With nothing
  // stored there is no kind to mismatch, so none of these reads may log.
  for (std::string_view key : keys::kFixedKeys) {
    EXPECT_EQ(prefs.GetInt(key), 0) << key;
    EXPECT_EQ(prefs.GetFloat(key), 0.0f) << key;
    EXPECT_EQ(prefs.GetString(key), "") << key;
  }
  EXPECT_TRUE(Log::Lines().empty());  // absent is not unreadable
  prefs.SetInt(keys::kModeToPlay, keys::kModeFree);
  EXPECT_EQ(keys::ReadModeToPlay(prefs), 1);
}

TEST_F(SavedKeys, TimeKeysUseTheExactEncodings) {
  MemoryPrefs prefs;
  keys::WriteLastRewardTime(prefs, DateTime(2026, 12, 23, 9, 5, 3));
  EXPECT_EQ(prefs.GetString(keys::kLastRewardTime), "2026/12/23 09:05:03");
  EXPECT_EQ(keys::ReadLastRewardTime(prefs), DateTime(2026, 12, 23, 9, 5, 3));

  // A date is stored as a decimal count of 100-nanosecond ticks: midnight here is 739972 days
  // after the first day of year 1, times 864000000000 ticks a day.
  keys::WriteLastFreeSpinUsed(prefs, DateTime(2026, 12, 23));
  EXPECT_EQ(prefs.GetString(keys::kLastFreeSpinUsed), "639335808000000000");
  EXPECT_EQ(keys::ReadLastFreeSpinUsed(prefs), 639335808000000000ull);
  // This is the largest unsigned 64-bit value, so a reader that went through a signed type would
  // fail on it.
  keys::WriteLastFreeSpinUsed(prefs, std::uint64_t{18446744073709551615ull});
  EXPECT_EQ(keys::ReadLastFreeSpinUsed(prefs), 18446744073709551615ull);
  EXPECT_EQ(prefs.SaveCount(), 0u);  // writers leave the flush to their callers

  prefs.SetString(keys::kLastRewardTime, "2026-12-23 09:05:03");  // the other general form
  EXPECT_EQ(keys::ReadLastRewardTime(prefs), DateTime(2026, 12, 23, 9, 5, 3));
}

TEST_F(SavedKeys, UnparseableTimeKeysReadAsAbsentAndSaySo) {
  MemoryPrefs prefs;
  // Neither text fits its key's encoding: the date puts the day first, and the tick count carries
  // a minus sign though ticks are unsigned.
  prefs.SetString(keys::kLastRewardTime, "23.12.2026 09:05:03");
  prefs.SetString(keys::kLastFreeSpinUsed, "-12");
  EXPECT_EQ(keys::ReadLastRewardTime(prefs), std::nullopt);
  EXPECT_EQ(keys::ReadLastFreeSpinUsed(prefs), std::nullopt);
  EXPECT_TRUE(Log::Contains("\"lastRewardTime\" holds unreadable text \"23.12.2026 09:05:03\""));
  EXPECT_TRUE(Log::Contains("\"lastFreeSpinUsed\" holds unreadable text \"-12\""));

  // The same two keys have already logged above, so the mark limits the checks below to lines
  // written from here on.
  const wr::test::LogMark since;
  prefs.SetInt(keys::kLastFreeSpinUsed, 5);  // a value of the wrong kind
  prefs.SetString(keys::kLastRewardTime, "");
  EXPECT_EQ(keys::ReadLastFreeSpinUsed(prefs), std::nullopt);
  EXPECT_EQ(keys::ReadLastRewardTime(prefs), std::nullopt);
  EXPECT_TRUE(since.Contains("\"lastFreeSpinUsed\" holds a value that is not text"));
  EXPECT_TRUE(since.Contains("\"lastRewardTime\" holds unreadable text \"\""));
}

}  // namespace
