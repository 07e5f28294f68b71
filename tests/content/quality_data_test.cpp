// data/quality.json: each level gives every value the renderer's quality profile holds, and a
// broken file is refused by field.

#include <gtest/gtest.h>

#include <string>

#include "content/DataFiles.hpp"
#include "content/QualityData.hpp"

namespace wr {
namespace {

// A valid document that the tests below share. The broken cases each change one place in it, so it
// must stay acceptable as it stands, and the first test expects these very numbers.
const char* kLevels = R"({
  "low": {"shadows": false, "shadowMapSize": 512, "drawDistance": 200, "resolutionScale": 0.5, "grassDensity": 0.6},
  "high": {"shadows": true, "shadowMapSize": 4096, "drawDistance": 0, "resolutionScale": 1, "grassDensity": 1}
})";

TEST(QualityData, EachLevelReadsAsWritten) {
  const QualityLoad load = ParseQuality(nlohmann::json::parse(kLevels));
  ASSERT_EQ(load.error, "");
  // Of picks a profile by its level. The shipped-file test reads the low and high members
  // directly.
  const QualityProfile& low = load.levels.Of(QualityLevel::Low);
  const QualityProfile& high = load.levels.Of(QualityLevel::High);
  EXPECT_FALSE(low.shadows);
  EXPECT_EQ(low.shadowMapSize, 512);
  EXPECT_FLOAT_EQ(low.drawDistance, 200.0f);
  EXPECT_FLOAT_EQ(low.resolutionScale, 0.5f);
  EXPECT_FLOAT_EQ(low.grassDensity, 0.6f);
  EXPECT_TRUE(high.shadows);
  EXPECT_EQ(high.shadowMapSize, 4096);
  // A draw distance of 0 is accepted and kept as 0. The comparison of the shipped levels treats it
  // as no limit.
  EXPECT_FLOAT_EQ(high.drawDistance, 0.0f);
}

// The low level is the one picked for software renderers: it must not draw more than the high one.
TEST(QualityData, TheShippedLowLevelAsksNoMoreThanTheHighOne) {
  const QualityLoad load = LoadQuality();
  ASSERT_EQ(load.error, "");
  const QualityProfile& low = load.levels.low;
  const QualityProfile& high = load.levels.high;
  // As numbers, false is 0 and true is 1, so this fails only when the low level has shadows and
  // the high one has none.
  EXPECT_LE(low.shadows, high.shadows);
  EXPECT_LE(low.shadowMapSize, high.shadowMapSize);
  EXPECT_LE(low.resolutionScale, high.resolutionScale);
  EXPECT_LE(low.grassDensity, high.grassDensity);
  // Zero means unlimited here, so a plain comparison would mislead: low 0 against high 200 would
  // pass although low draws further. A limited high level therefore needs a low distance above 0
  // and no greater than its own, while an unlimited one accepts any.
  EXPECT_TRUE(high.drawDistance == 0 || (low.drawDistance > 0 && low.drawDistance <= high.drawDistance));
}

// Each case makes one change to the valid document and expects the full message, which gives the
// path of the field at fault.
TEST(QualityData, ABrokenFileIsRefusedNamingTheField) {
  const struct {
    const char* pointer;   // the field to change
    nlohmann::json value;  // what it becomes; null removes it
    const char* says;
  } cases[] = {
      {"/medium", nlohmann::json::object(), "quality.json: medium: not a quality level the game knows (\"low\" or \"high\")"},
      {"/high", nullptr, "quality.json: high: expected an object"},
      {"/low/grassDensity", nullptr, "quality.json: low.grassDensity: expected a number"},
      {"/low/grassDensity", 1.5, "quality.json: low.grassDensity: expected a number from 0 to 1"},
      {"/low/shadows", "no", "quality.json: low.shadows: expected true or false"},
      {"/high/shadowMapSize", 3000, "quality.json: high.shadowMapSize: expected a power of two (256, 512, 1024, 2048 or 4096)"},
      {"/high/shadowMapSize", 8192, "quality.json: high.shadowMapSize: expected a whole number from 256 to 4096"},
      {"/high/resolutionScale", 0.1, "quality.json: high.resolutionScale: expected a number from 0.25 to 1"},
      {"/high/grassdensity", 1, "quality.json: high.grassdensity: not a quality value the game knows"},
  };
  // The document is parsed afresh for each case, so one change cannot carry over into the next.
  for (const auto& c : cases) {
    nlohmann::json doc = nlohmann::json::parse(kLevels);
    const nlohmann::json::json_pointer field(c.pointer);
    // A nullptr in the table becomes a JSON null, which marks a removal: "/low/grassDensity"
    // erases grassDensity from low, and "/high" erases high from the root. Any other value is
    // assigned, which adds the key if it is absent. So "/high/grassdensity" puts a stray key
    // beside the correct one, and the stray is the only fault.
    if (c.value.is_null()) doc[field.parent_pointer()].erase(field.back());
    else doc[field] = c.value;
    EXPECT_EQ(ParseQuality(doc).error, c.says) << c.pointer;
  }
  // The root's own type is checked apart from the table, whose cases start from an object and only
  // edit what is inside it.
  EXPECT_EQ(ParseQuality(nlohmann::json::array()).error, "quality.json: expected an object");
}

}  // namespace
}  // namespace wr
