// The economy file's roster, daily amounts and wheel, read from a small document of the test's
// own (so a change of balance in data/economy.json breaks nothing here), faults named by their
// field, and the shipped file accepted.

#include <gtest/gtest.h>

#include "content/DataFiles.hpp"
#include "content/EconomyData.hpp"

namespace wr {
namespace {

// One creature per way of unlocking, a wheel of two prizes (one that adds, one that sets), and
// one curve of each way of writing it. Numbers differ from the built-in ones, so a value read
// from the wrong place shows.
nlohmann::json Fixture() {
  return nlohmann::json::parse(R"({
    "wallet": {"coinsPref": "Purse", "startingCoins": 7},
    "levels": {"fixedReward": 3},
    "creatures": [
      {"kind": "lion", "name": "FIRST", "unlock": "coins", "price": 11},
      {"kind": "lioness", "name": "SECOND", "unlock": "level", "level": 2},
      {"kind": "dragon", "name": "THIRD", "unlock": "ads", "adsToWatch": 4, "price": 90}
    ],
    "dailyReward": {"amounts": [1, 2, 3, 4, 5, 6, 0]},
    "spin": {
      "freeSpinHours": 0.5,
      "paidSpinCost": 9,
      "prizes": [
        {"label": "GOLD", "amount": 12, "key": "Purse", "additive": true, "weight": 3, "picture": "spin_coins"},
        {"label": "AGAIN", "amount": 1, "key": "hasFreeSpin", "additive": false, "weight": 0}
      ],
      "curves": ["Linear", {"keys": [{"time": 0, "value": 0, "outTangent": 2}, {"time": 1, "value": 1, "inTangent": 0}]}]
    }
  })");
}

TEST(EconomyData, EverySectionIsReadFromTheFile) {
  const EconomyLoad load = ParseEconomy(Fixture());
  ASSERT_EQ(load.error, "");
  const EconomyData& d = load.data;
  EXPECT_EQ(d.coinsPref, "Purse");
  EXPECT_EQ(d.startingCoins, 7);
  EXPECT_EQ(d.fixedReward, 3);
  ASSERT_EQ(d.roster.size(), 3u);
  EXPECT_EQ(d.roster[0].name, "FIRST");
  EXPECT_EQ(d.roster[0].unlock, UnlockStates::UnlockByCoins);
  EXPECT_EQ(d.roster[0].price, 11);
  EXPECT_EQ(d.roster[1].unlock, UnlockStates::UnlockByLevles);
  EXPECT_EQ(d.roster[1].unlockAtLevel, 2);
  EXPECT_EQ(d.roster[1].price, 0) << "a price may be left out";
  EXPECT_EQ(d.roster[2].unlock, UnlockStates::UnlockWithAd);
  EXPECT_EQ(d.roster[2].adsToWatch, 4);
  EXPECT_EQ(d.roster[2].price, 90);
  EXPECT_EQ(d.dailyAmounts, (std::vector<int>{1, 2, 3, 4, 5, 6, 0}));
  EXPECT_DOUBLE_EQ(d.spin.freeSpinHours, 0.5);
  EXPECT_EQ(d.spin.paidSpinCost, 9);
  ASSERT_EQ(d.spin.prizes.size(), 2u);
  EXPECT_TRUE(d.spin.prizes[0].addValue);
  EXPECT_EQ(d.spin.prizes[0].value, 12);
  EXPECT_EQ(d.spin.prizes[0].priority, 3);
  EXPECT_FALSE(d.spin.prizes[1].addValue);
  EXPECT_EQ(d.spin.prizes[1].prefsValue, "hasFreeSpin");
  ASSERT_EQ(d.spin.curves.size(), 2u);
  EXPECT_NEAR(d.spin.curves[0].Evaluate(0.25f), 0.25f, 1e-4f) << "Linear";
  EXPECT_GT(d.spin.curves[1].Evaluate(0.25f), 0.25f) << "the keyed curve starts steep";
}

TEST(EconomyData, EverySectionMustBeThere) {
  for (const char* section : {"creatures", "dailyReward", "spin"}) {
    nlohmann::json doc = Fixture();
    doc.erase(section);
    EXPECT_NE(ParseEconomy(doc).error.find(std::string("economy.json: ") + section), std::string::npos)
        << section << ": " << ParseEconomy(doc).error;
  }
}

struct Fault {
  const char* pointer;  // JSON pointer of the field to break
  nlohmann::json value;  // what to put there
  const char* message;
};

class BrokenEconomySection : public ::testing::TestWithParam<Fault> {};

TEST_P(BrokenEconomySection, IsRefusedWithItsField) {
  nlohmann::json doc = Fixture();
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
        Fault{"/spin/prizes/1/key", "", "economy.json: spin.prizes[1].key: expected a key that is not empty"},
        Fault{"/spin/prizes/1/additive", "yes", "economy.json: spin.prizes[1].additive: expected true or false"},
        Fault{"/spin/prizes/0/weight", 0, "economy.json: spin.prizes: expected at least one prize with a weight above 0"},
        Fault{"/spin", nullptr, "economy.json: spin: expected an object"},
        Fault{"/spin/freeSpinHours", "soon", "economy.json: spin.freeSpinHours: expected a number"},
        Fault{"/spin/paidSpinCost", 0, "economy.json: spin.paidSpinCost: expected a whole number from 1 to 1000000"},
        Fault{"/spin/curves/1", "Bouncy", "economy.json: spin.curves[1]: expected \"EaseInOut\", \"Linear\" or {\"keys\": [...]}"}));

TEST(EconomyData, AnUnknownCreatureIsRefusedByName) {
  nlohmann::json doc = Fixture();
  doc["creatures"][0]["kind"] = "unicorn";
  const std::string error = ParseEconomy(doc).error;
  EXPECT_EQ(error.rfind("economy.json: creatures[0].kind: unknown creature model 'unicorn'", 0), 0u) << error;
}

// The game falls back on its built-in economy when the file is refused, so the two must tell
// the same story: the same roster, daily amounts and wheel.
TEST(EconomyData, TheShippedFileIsAccepted) {
  nlohmann::json doc;
  std::string error;
  ASSERT_TRUE(ReadJsonFile(DataPath("economy.json"), doc, error)) << error;
  const EconomyLoad load = ParseEconomy(doc);
  ASSERT_EQ(load.error, "");
  const EconomyData& d = load.data;
  for (const AnimationCurve& c : d.spin.curves) EXPECT_NEAR(c.Evaluate(1.0f), 1.0f, 1e-4f) << "every spin ends on its prize";
  EXPECT_EQ(d.coinsPref, "Coins") << "players' balances are stored under this key";
}

}  // namespace
}  // namespace wr
