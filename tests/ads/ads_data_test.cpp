// data/ads.json: the shipped file reads, and each kind of fault names its field.

#include <gtest/gtest.h>

#include "content/DataFiles.hpp"
#include "content/ads/AdsData.hpp"

namespace wr {
namespace {

// A complete document that ParseAds accepts. ReadsEveryField reads it back and the fault test
// spoils one value at a time, so a change here has to keep each path in the fault table present.
nlohmann::json Good() {
  return nlohmann::json::parse(R"({
    "unitIds": {"banner": "b", "bigBanner": "bb", "interstitial": "i", "rewarded": "r"},
    "testUnitIds": {"banner": "tb", "interstitial": "ti"},
    "videoServiceGameId": "g", "bHasBanner": true, "bShowBannerAtStart": false, "showTestAds": true,
    "house": {"loadDelay": 0.5, "closeAfter": 3, "rewardAfter": 5, "videoLength": 4}
  })");
}

TEST(AdsData, TheShippedFileReads) {
  nlohmann::json doc;
  std::string error;
  ASSERT_TRUE(ReadJsonFile(DataPath("ads.json"), doc, error)) << error;
  EXPECT_EQ(ParseAds(doc).error, "");
}

TEST(AdsData, ReadsEveryField) {
  const AdsLoad load = ParseAds(Good());
  ASSERT_EQ(load.error, "");
  const AdsData& d = load.data;
  // Joined in order, the identifiers b, bb, i and r give bbbir; one left empty would shorten the
  // text.
  EXPECT_EQ(d.bannerId + d.bigBannerId + d.interstitialId + d.rewardedId, "bbbir");
  EXPECT_EQ(d.testBannerId + d.testInterstitialId, "tbti");
  EXPECT_EQ(d.videoServiceGameId, "g");
  EXPECT_TRUE(d.hasBanner);
  EXPECT_FALSE(d.showBannerAtStart);
  EXPECT_TRUE(d.showTestAds);
  // 0.5 and 4 are exact in binary floating point, so plain equality holds.
  EXPECT_EQ(d.house.loadDelay, 0.5);
  EXPECT_EQ(d.house.videoLength, 4.0);
}

TEST(AdsData, FaultsNameTheFileAndField) {
  struct Case {
    const char* pointer;
    nlohmann::json value;
    const char* error;
  };
  const Case cases[] = {
      {"/unitIds/banner", "", "ads.json: unitIds.banner: expected a unit identifier that is not empty"},
      {"/testUnitIds/interstitial", 5, "ads.json: testUnitIds.interstitial: expected a text"},
      {"/showTestAds", "yes", "ads.json: showTestAds: expected true or false"},
      {"/house/closeAfter", -1, "ads.json: house.closeAfter: expected a number from 0 to 60"},
      {"/house", 1, "ads.json: house: expected an object"},
      {"/videoServiceGameId", nullptr, "ads.json: videoServiceGameId: expected a text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointer);
    // A fresh copy for each case keeps one fault from hiding the next.
    nlohmann::json doc = Good();
    // The pointer's slashes turn into dots in the expected message: /house/closeAfter is reported
    // as house.closeAfter.
    doc[nlohmann::json::json_pointer(c.pointer)] = c.value;
    EXPECT_EQ(ParseAds(doc).error, c.error);
  }
  // An array has no named field to blame, so the message carries the file alone.
  EXPECT_EQ(ParseAds(nlohmann::json::array()).error, "ads.json: expected an object");
}

}  // namespace
}  // namespace wr
