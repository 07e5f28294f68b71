// The loading bar's reading, opening store addresses and the store data file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/frontend/StoreLinks.hpp"
#include "frontend/LoadingProgress.hpp"
#include "platform/AppServices.hpp"
#include "platform/Log.hpp"
#include "support/EngineFixture.hpp"

namespace wr {
namespace {

// Checks how load progress becomes a bar value and a percentage, which addresses may reach the
// system, and how the store data is parsed. The address test installs a recording opener, so it
// can compare what got through with what was asked for. The store tests start from one valid JSON
// document and break it one field at a time, and the last one holds the game's own data to the
// same address rule.
TEST(LoadingProgress, BarAndPercentFollowTheLoadUpToItsNinetyPercent) {
  const struct {
    float progress;
    float bar;
    const char* text;
  } cases[] = {
      {0.0f, 0.0f, "0%"},        {0.9f * 0.456f, 0.456f, "45%"}, {0.9f * 0.29f, 0.29f, "29%"},
      {0.9f * 0.999f, 0.999f, "99%"}, {0.9f, 1.0f, "100%"},     {1.0f, 1.0f, "100%"},
      {-0.5f, 0.0f, "0%"},
  };
  for (const auto& c : cases) {
    // The load counts as full at 0.9, so the bar is progress / 0.9 kept within 0 to 1: 0.9 and 1.0
    // both give 1, and -0.5 gives 0.
    const float bar = LoadingBarValue(c.progress);
    EXPECT_NEAR(bar, c.bar, 1e-5f) << c.progress;
    // The text is made from the computed bar and is cut, not rounded: 0.456 reads 45% and 0.999
    // reads 99%. The 0.29 case guards against float error turning 29% into 28%.
    EXPECT_EQ(LoadingPercentText(bar), c.text) << c.progress;
  }
}

class OpenAddress : public wr::test::EngineTest {
 protected:
  void SetUp() override {
    // The recorder reports success each time, so a false from OpenURL below means the address
    // itself was refused.
    AppServices::SetOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  std::vector<std::string> opened;
};

TEST_F(OpenAddress, OnlyPlainWebAddressesReachTheSystem) {
  EXPECT_TRUE(AppServices::OpenURL("https://play.google.com/store/apps/details?id=com.a.b"));
  EXPECT_TRUE(AppServices::OpenURL("http://example.org/"));
  for (const char* bad : {"", "https://", "javascript:alert(1)", "file:///etc/passwd", "https://a b.org",
                          "https://a.org/;rm -rf ~\n", "market://details?id=x", "https://a.org/\x7f", "HTTPS://a.org"})
    EXPECT_FALSE(AppServices::OpenURL(bad)) << bad;
  // Comparing the whole list shows that no refused address reached the opener, which the false
  // results alone would not prove.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.a.b", "http://example.org/"}));
  EXPECT_TRUE(Log::Contains("Opening URL https://play.google.com/store/apps/details?id=com.a.b"));
  EXPECT_TRUE(Log::Contains("Refused to open \"javascript:alert(1)\""));
}

TEST(AppIdentifier, DottedPackageNamesOnly) {
  for (const char* good : {"com.wildroar.savannah", "a.b", "org.example_1.game2"})
    EXPECT_TRUE(AppServices::IsValidIdentifier(good)) << good;
  for (const char* bad : {"", "wildroar", "com..x", ".com.x", "com.x.", "com.x&y", "com.x y", "com.x/../y"})
    EXPECT_FALSE(AppServices::IsValidIdentifier(bad)) << bad;
}

nlohmann::json GoodStore() {
  return {{"packageIdentifier", "com.example.game"},
          {"moreGames", "https://store.example/dev?id=Maker"},
          {"appDetails", "https://store.example/details?id="},
          {"siblingGame", "https://store.example/details?id=com.example.other"}};
}

TEST(StoreData, ReadsTheThreeAddressesAndTheIdentifier) {
  const StoreLinksLoad load = ParseStoreLinks(GoodStore());
  ASSERT_EQ(load.error, "");
  EXPECT_EQ(load.links.packageIdentifier, "com.example.game");
  EXPECT_EQ(load.links.moreGames, "https://store.example/dev?id=Maker");
  EXPECT_EQ(load.links.appDetails, "https://store.example/details?id=");
  EXPECT_EQ(load.links.siblingGame, "https://store.example/details?id=com.example.other");
}

TEST(StoreData, RefusesAFileThatBreaksARuleAndNamesTheField) {
  const struct {
    const char* field;
    nlohmann::json value;  // null removes the field
    const char* message;
  } cases[] = {
      {"moreGames", "file:///etc/passwd", "store.json: moreGames: expected an http:// or https:// address"},
      {"appDetails", nullptr, "store.json: appDetails"},
      {"siblingGame", 12, "store.json: siblingGame"},
      {"packageIdentifier", "com..game", "store.json: packageIdentifier: expected a dotted package name"},
      {"extra", "x", "store.json: unknown field \"extra\""},
  };
  for (const auto& c : cases) {
    nlohmann::json doc = GoodStore();
    // The nullptr given for appDetails turns into a JSON null here, so that case tests a missing
    // field rather than a field holding null.
    if (c.value.is_null()) doc.erase(c.field);
    else doc[c.field] = c.value;
    const StoreLinksLoad load = ParseStoreLinks(doc);
    EXPECT_NE(load.error.find(c.message), std::string::npos) << c.field << ": " << load.error;
  }
  EXPECT_NE(ParseStoreLinks(nlohmann::json::array()).error, "");
}

TEST(StoreData, TheShippedFileIsAccepted) {
  Engine engine;  // the identifier is told to the run
  const StoreLinks& links = GameStoreLinks();
  EXPECT_TRUE(AppServices::IsSafeAddress(links.moreGames));
  EXPECT_EQ(AppServices::identifier(), links.packageIdentifier);
  EXPECT_NE(links.packageIdentifier, "");
}

}  // namespace
}  // namespace wr
