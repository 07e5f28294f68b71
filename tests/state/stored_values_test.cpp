// Tampered stored values read through the one checked path: one case a line, with the value
// the game then uses and the log line that names the key and what it held.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Log.hpp"
#include "platform/MemoryPrefs.hpp"
#include "state/SavedKeys.hpp"
#include "support/EngineFixture.hpp"

namespace wr {
namespace {

struct Tampered {
  const char* key;
  PrefValue stored;
  int def;           // the reader's default
  int expected;      // what the reader gets
  const char* logs;  // expected in the log ("" for a clean read, which logs nothing)
};

// Each case has its own engine, so a repair told in one is told again in the next.
class StoredValues : public wr::test::EngineTest, public ::testing::WithParamInterface<Tampered> {};

TEST_P(StoredValues, ReadSafelyAndSaySoOnce) {
  const Tampered& c = GetParam();
  MemoryPrefs prefs;
  prefs.Put(c.key, c.stored);
  EXPECT_EQ(prefs.GetInt(c.key, c.def), c.expected);
  EXPECT_EQ(prefs.GetInt(c.key, c.def), c.expected);
  if (*c.logs) {
    EXPECT_TRUE(Log::Contains(c.logs)) << testing::PrintToString(Log::Lines());
    EXPECT_EQ(Log::Lines().size(), 1u) << "told once";
  } else {
    EXPECT_TRUE(Log::Lines().empty()) << testing::PrintToString(Log::Lines());
  }
  EXPECT_EQ(prefs.Find(c.key), c.stored) << "the store itself is left alone";
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoredValues,
    ::testing::Values(
        Tampered{"lastReward", PrefValue(2147483647), 0, 6, "\"lastReward\" holds 2147483647: out of range -1 to 6; read as 6"},
        Tampered{"lastReward", PrefValue(-40), 0, -1, "\"lastReward\" holds -40: out of range -1 to 6; read as -1"},
        Tampered{"lastReward", PrefValue(3), 0, 3, ""},
        Tampered{"lvlunlock", PrefValue(std::string("7")), 1, 7, "\"lvlunlock\" holds \"7\": text where a whole number belongs; read as its number"},
        Tampered{"lvlunlock", PrefValue(std::string("seven")), 1, 1, "\"lvlunlock\" holds \"seven\": text where a whole number belongs; read as 1"},
        Tampered{"Coins", PrefValue(std::string("750")), 500, 750, "\"Coins\" holds \"750\""},
        Tampered{"Coins", PrefValue(-25), 500, 0, "\"Coins\" holds -25: out of range 0 to 2147483647; read as 0"},
        Tampered{"Coins", PrefValue(2.5f), 500, 500, "\"Coins\" holds 2.5: a float where a whole number belongs; read as 500"},
        Tampered{"ModeToPlay", PrefValue(9), 0, 1, "\"ModeToPlay\" holds 9: out of range 0 to 1"},
        Tampered{"AdsToWatch3", PrefValue(-1), 0, 0, "\"AdsToWatch3\" holds -1"},
        Tampered{"Gems", PrefValue(std::string("99999999999999999999999")), 4, 4, "\"Gems\" holds \"99999999999999999999999\""}),
    [](const auto& testCase) { return "Case" + std::to_string(testCase.index); });

using StoredText = wr::test::EngineTest;

TEST_F(StoredText, ANameTooLongOrAWrongKindReadsAsTheDefault) {
  MemoryPrefs prefs;
  prefs.SetString("PlayerName", std::string(10 * 1024 * 1024, 'n'));
  EXPECT_EQ(prefs.GetString("PlayerName", "Guest"), "Guest");
  EXPECT_TRUE(Log::Contains("\"PlayerName\" holds \"nnnn")) << testing::PrintToString(Log::Lines());
  EXPECT_TRUE(Log::Contains("longer than 256 bytes"));
  prefs.SetInt("lastRewardTime", 5);
  EXPECT_FALSE(keys::ReadLastRewardTime(prefs).has_value());
  prefs.SetString("lastRewardTime", std::string(100, '9'));
  EXPECT_FALSE(keys::ReadLastRewardTime(prefs).has_value());
}

}  // namespace
}  // namespace wr
