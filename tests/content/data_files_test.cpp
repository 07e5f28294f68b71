// The data files the game reads: the shipped ones are accepted, broken ones are refused with a
// message naming the file, the field and what was expected.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/DataFiles.hpp"
#include "content/EconomyData.hpp"
#include "content/gameplay/WorldData.hpp"

namespace wr {
namespace {

nlohmann::json Load(const char* name) {
  nlohmann::json doc;
  std::string error;
  EXPECT_TRUE(ReadJsonFile(DataPath(name), doc, error)) << error;
  return doc;
}

TEST(DataFiles, TheShippedFilesAreAccepted) {
  EconomyLoad economy = ParseEconomy(Load("economy.json"));
  EXPECT_EQ(economy.error, "");
  EXPECT_EQ(economy.data.coinsPref, "Coins");
  WorldLoad world = ParseWorld(Load("world.json"));
  EXPECT_EQ(world.error, "");
  EXPECT_GE(world.data.size, 600.0f);
  EXPECT_FALSE(world.data.waterHoles.empty());
}

struct Broken {
  const char* json;
  const char* message;
};

class BrokenEconomy : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenEconomy, IsRefusedWithItsField) {
  EconomyLoad load = ParseEconomy(nlohmann::json::parse(GetParam().json));
  EXPECT_EQ(load.error, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenEconomy,
    ::testing::Values(
        Broken{"[]", "economy.json: expected an object"},
        Broken{R"({"levels":{"fixedReward":1}})", "economy.json: wallet: expected an object"},
        Broken{R"({"wallet":{"coinsPref":"Coins","startingCoins":"lots"},"levels":{"fixedReward":1}})",
               "economy.json: wallet.startingCoins: expected a whole number"},
        Broken{R"({"wallet":{"coinsPref":"Coins","startingCoins":-5},"levels":{"fixedReward":1}})",
               "economy.json: wallet.startingCoins: expected a whole number from 0 to 1000000000"},
        Broken{R"({"wallet":{"coinsPref":"","startingCoins":5},"levels":{"fixedReward":1}})",
               "economy.json: wallet.coinsPref: expected a key that is not empty"}));

TEST(WorldData, ABrokenWaterHoleIsNamed) {
  nlohmann::json doc = Load("world.json");
  doc["waterHoles"][1]["radius"] = "wide";
  EXPECT_EQ(ParseWorld(doc).error, "world.json: waterHoles[1].radius: expected a number");
}

TEST(WorldData, TheRiverAndTheHolesLieBelowTheWater) {
  WorldData w = ParseWorld(Load("world.json")).data;
  w.resolution = 129;  // coarse is enough to see the shapes
  const HeightField f = MakeWorldHeights(w);
  EXPECT_TRUE(f.Validate().ok);
  EXPECT_LT(f.SampleHeight(w.RiverCentreX(0), 0), w.WaterLevel());
  for (const WaterHole& h : w.waterHoles) EXPECT_LT(f.SampleHeight(h.centre.x, h.centre.y), w.WaterLevel());
  EXPECT_GT(f.SampleHeight(w.RiverCentreX(0) + 60, 0), w.WaterLevel()) << "dry land beside the river";
}

}  // namespace
}  // namespace wr

namespace wr {
namespace {

TEST(DataFiles, AHugeFileOrASpecialFileIsRefusedByName) {
  const std::filesystem::path dir = std::filesystem::path(WR_TEST_BINARY_DIR);
  const std::filesystem::path big = dir / "huge-data.json";
  {
    std::ofstream out(big, std::ios::binary | std::ios::trunc);
    out << "[\"" << std::string(kMaxDataFileBytes, 'x') << "\"]";
  }
  nlohmann::json doc;
  std::string error;
  EXPECT_FALSE(ReadJsonFile(big, doc, error));
  EXPECT_EQ(error, "huge-data.json: larger than 8 MB, not a data file of the game");
  std::filesystem::remove(big);
  EXPECT_FALSE(ReadJsonFile(dir, doc, error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

}  // namespace
}  // namespace wr
