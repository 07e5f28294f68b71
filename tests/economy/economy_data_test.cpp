// data/economy.json's roster, daily amounts and wheel: the shipped file, and faults named by
// their field.

#include <gtest/gtest.h>

#include "content/DataFiles.hpp"
#include "content/EconomyData.hpp"

namespace wr {
namespace {

nlohmann::json Shipped() {
  nlohmann::json doc;
  std::string error;
  EXPECT_TRUE(ReadJsonFile(DataPath("economy.json"), doc, error)) << error;
  return doc;
}

TEST(EconomyData, TheShippedRosterDailyAndWheelAreRead) {
  const EconomyLoad load = ParseEconomy(Shipped());
  ASSERT_EQ(load.error, "");
  const EconomyData& d = load.data;
  ASSERT_EQ(d.roster.size(), 3u);
  EXPECT_EQ(d.roster[0].kind, "lion");
  EXPECT_EQ(d.roster[1].unlock, UnlockStates::UnlockByLevles);
  EXPECT_EQ(d.roster[1].unlockAtLevel, 5);
  EXPECT_EQ(d.roster[2].unlock, UnlockStates::UnlockWithAd);
  EXPECT_EQ(d.roster[2].adsToWatch, 3);
  EXPECT_EQ(d.roster[2].price, 5000);
  EXPECT_EQ(d.dailyAmounts.size(), 7u);
  EXPECT_DOUBLE_EQ(d.spin.freeSpinHours, 4.0);
  EXPECT_EQ(d.spin.prizes.size(), 8u);
  EXPECT_FALSE(d.spin.prizes[3].addValue);
  EXPECT_EQ(d.spin.prizes[3].prefsValue, "hasFreeSpin");
  EXPECT_EQ(d.spin.curves.size(), 3u);
  for (const AnimationCurve& c : d.spin.curves) EXPECT_NEAR(c.Evaluate(1.0f), 1.0f, 1e-4f) << "every spin ends on its prize";
}

struct Fault {
  const char* pointer;  // JSON pointer of the field to break
  nlohmann::json value;  // what to put there
  const char* message;
};

class BrokenEconomySection : public ::testing::TestWithParam<Fault> {};

TEST_P(BrokenEconomySection, IsRefusedWithItsField) {
  nlohmann::json doc = Shipped();
  doc[nlohmann::json::json_pointer(GetParam().pointer)] = GetParam().value;
  EXPECT_EQ(ParseEconomy(doc).error, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenEconomySection,
    ::testing::Values(
        Fault{"/creatures/1/unlock", "free", "economy.json: creatures[1].unlock: expected \"coins\", \"ads\" or \"level\""},
        Fault{"/creatures/2/adsToWatch", 0, "economy.json: creatures[2].adsToWatch: expected a whole number from 1 to 1000"},
        Fault{"/creatures/0/price", -1, "economy.json: creatures[0].price: expected a whole number from 0 to 100000000"},
        Fault{"/creatures", nlohmann::json::array(), "economy.json: creatures: expected a list of at least one creature"},
        Fault{"/dailyReward/amounts/6", "lots", "economy.json: dailyReward.amounts: expected seven whole numbers from 0 to 1000000"},
        Fault{"/spin/prizes/0/weight", 101, "economy.json: spin.prizes[0].weight: expected a whole number from 0 to 100"},
        Fault{"/spin/prizes/2/key", "", "economy.json: spin.prizes[2].key: expected a key that is not empty"},
        Fault{"/spin/prizes/1/additive", "yes", "economy.json: spin.prizes[1].additive: expected true or false"},
        Fault{"/spin", nullptr, "economy.json: spin: expected an object"},
        Fault{"/spin/freeSpinHours", "soon", "economy.json: spin.freeSpinHours: expected a number"},
        Fault{"/spin/paidSpinCost", 0, "economy.json: spin.paidSpinCost: expected a whole number from 1 to 1000000"},
        Fault{"/spin/curves/1", "Bouncy", "economy.json: spin.curves[1]: expected \"EaseInOut\", \"Linear\" or {\"keys\": [...]}"}));

TEST(EconomyData, AWheelThatCanDrawNothingAndAnUnknownCreatureAreRefused) {
  nlohmann::json doc = Shipped();
  for (auto& p : doc["spin"]["prizes"]) p["weight"] = 0;
  EXPECT_EQ(ParseEconomy(doc).error, "economy.json: spin.prizes: expected at least one prize with a weight above 0");
  doc = Shipped();
  doc["creatures"][0]["kind"] = "unicorn";
  EXPECT_EQ(ParseEconomy(doc).error.rfind("economy.json: creatures[0].kind: unknown creature model 'unicorn'", 0), 0u)
      << ParseEconomy(doc).error;
}

}  // namespace
}  // namespace wr
