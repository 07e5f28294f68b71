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

// Parses the economy and world JSON through the game's own readers and compares the outcome with
// exact values and exact error texts. Shipped files come in through Load, while the other cases
// parse JSON written here, so they do not change when the game's data is tuned. An empty error
// string means the document was accepted, and the parsed data is looked at after that. World data
// goes one step further: it is turned into a height field, which is sampled against the water
// level. The last test writes its own oversized file into the test binary directory and removes
// it.
nlohmann::json Load(const char* name) {
  nlohmann::json doc;
  std::string error;
  EXPECT_TRUE(ReadJsonFile(DataPath(name), doc, error)) << error;
  return doc;
}

// A small world of the test's own: a river west of the middle and two holes on the east side.
nlohmann::json SmallWorld() {
  return nlohmann::json::parse(R"({
    "seed": 3, "size": 300, "resolution": 65, "hillHeight": 8, "hillScale": 90,
    "river": {"x": -40, "width": 12, "depth": 3, "meander": 20, "wavelength": 150},
    "waterHoles": [{"x": 60, "z": 70, "radius": 14}, {"x": 90, "z": -80, "radius": 10}],
    "trees": 5, "rocks": 5, "grass": 10, "cave": {"x": 100, "z": 100}, "bridgeZ": 20
  })");
}

// True when the river's course and every hole of `w` lie below its water, with dry land beside
// the river.
void ExpectWaterWhereTheMapSays(WorldData w) {
  w.resolution = 129;  // coarse is enough to see the shapes
  const HeightField f = MakeWorldHeights(w);
  EXPECT_TRUE(f.Validate().ok);
  EXPECT_LT(f.SampleHeight(w.RiverCentreX(0), 0), w.WaterLevel());
  for (const WaterHole& h : w.waterHoles) EXPECT_LT(f.SampleHeight(h.centre.x, h.centre.y), w.WaterLevel());
  // The sample lies 60 units east of the river's centre line, far beyond half the small world's
  // river width of 12.
  EXPECT_GT(f.SampleHeight(w.RiverCentreX(0) + 60, 0), w.WaterLevel()) << "dry land beside the river";
}

TEST(DataFiles, TheShippedFilesAreAccepted) {
  EconomyLoad economy = ParseEconomy(Load("economy.json"));
  EXPECT_EQ(economy.error, "");
  EXPECT_EQ(economy.data.coinsPref, "Coins") << "players' balances are stored under this key";
  WorldLoad world = ParseWorld(Load("world.json"));
  // This is fatal, unlike the economy checks, because the terrain built next needs a world that
  // was parsed.
  ASSERT_EQ(world.error, "");
  ExpectWaterWhereTheMapSays(world.data);
}

// One refused document and the whole message it must produce; the texts are compared for equality,
// so a reworded message needs its case changed too.
struct Broken {
  const char* json;
  const char* message;
};

class BrokenEconomy : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenEconomy, IsRefusedWithItsField) {
  // The JSON itself must be well formed, or parse throws before ParseEconomy is reached; the
  // faults here are in shape and values.
  EconomyLoad load = ParseEconomy(nlohmann::json::parse(GetParam().json));
  EXPECT_EQ(load.error, GetParam().message);
}

// The cases go from the outside in: the root, a missing object, a wrong type, a number out of
// range, an empty key. A fault at the root has no field to name, so its message goes straight from
// the file name to the expectation.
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

TEST(WorldData, EveryFieldIsReadAndABrokenOneIsNamed) {
  const WorldLoad load = ParseWorld(SmallWorld());
  ASSERT_EQ(load.error, "");
  const WorldData& w = load.data;
  EXPECT_EQ(w.seed, 3);
  EXPECT_FLOAT_EQ(w.size, 300.0f);
  EXPECT_EQ(w.resolution, 65);
  EXPECT_FLOAT_EQ(w.riverX, -40.0f);
  EXPECT_FLOAT_EQ(w.riverWavelength, 150.0f);
  ASSERT_EQ(w.waterHoles.size(), 2u);
  // The file's x and z become the vector's x and y, so z -80 is read back as centre.y.
  EXPECT_EQ(w.waterHoles[1].centre, glm::vec2(90, -80));
  EXPECT_FLOAT_EQ(w.waterHoles[1].radius, 10.0f);
  EXPECT_EQ(w.cave, glm::vec2(100, 100));
  EXPECT_FLOAT_EQ(w.bridgeZ, 20.0f);

  struct Case {
    const char* pointer;
    nlohmann::json value;
    const char* message;
  };
  // The pointer is a JSON path and the message uses the game's own notation: /waterHoles/1/radius
  // is reported as waterHoles[1].radius.
  const Case cases[] = {
      {"/waterHoles/1/radius", "wide", "world.json: waterHoles[1].radius: expected a number"},
      {"/waterHoles/0", 4, "world.json: waterHoles[0]: expected an object"},
      {"/waterHoles", "none", "world.json: waterHoles: expected a list"},
      {"/river/width", 1, "world.json: river.width: expected a number from 2 to 200"},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh world, so an earlier fault cannot be the one reported.
    nlohmann::json doc = SmallWorld();
    // Indexing by pointer replaces a value that exists but adds a key that does not, so a mistyped
    // pointer could leave the field under test intact.
    doc[nlohmann::json::json_pointer(c.pointer)] = c.value;
    EXPECT_EQ(ParseWorld(doc).error, c.message) << c.pointer;
  }
}

TEST(WorldData, TheRiverAndTheHolesLieBelowTheWater) {
  ExpectWaterWhereTheMapSays(ParseWorld(SmallWorld()).data);
}

}  // namespace
}  // namespace wr

namespace wr {
namespace {

TEST(DataFiles, AHugeFileOrASpecialFileIsRefusedByName) {
  const std::filesystem::path dir = std::filesystem::path(WR_TEST_BINARY_DIR);
  const std::filesystem::path big = dir / "huge-data.json";
  {
    // The inner block closes the stream, so the whole file is on disk before it is read back.
    std::ofstream out(big, std::ios::binary | std::ios::trunc);
    // The text is a valid JSON list holding one string, and its brackets and quotes take it 4
    // bytes past the limit, so its size is the reason to refuse it.
    out << "[\"" << std::string(kMaxDataFileBytes, 'x') << "\"]";
  }
  nlohmann::json doc;
  std::string error;
  EXPECT_FALSE(ReadJsonFile(big, doc, error));
  EXPECT_EQ(error, "huge-data.json: larger than 8 MB, not a data file of the game");
  std::filesystem::remove(big);
  // A directory serves as the special file, since it exists on every platform without any setup.
  EXPECT_FALSE(ReadJsonFile(dir, doc, error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

}  // namespace
}  // namespace wr
