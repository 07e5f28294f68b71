// Body plans from data: every shipped file reads cleanly, a plan's numbers and features reach
// the built model, and each kind of fault is refused with the file and the field named.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/DataFiles.hpp"
#include "content/models/BodyPlanData.hpp"
#include "content/models/CreatureKinds.hpp"

namespace wr {
namespace {

using Json = nlohmann::json;

// A small plan of the test's own, not a shipped animal.
Json Fixture() {
  // The plan must parse without a fault as it stands, because each fault case below changes one
  // value of it and expects the message for that value alone. The horns have two path points and
  // two radii, a match that the radii case breaks.
  return Json::parse(R"({
    "kind": "beast", "attack": "butt", "gait": "walker",
    "body": {"shoulderHeight": 0.8, "hipHeight": 0.7, "length": 1.0, "width": 0.4, "depth": 0.4, "hump": 0.1},
    "legs": {"thickness": 0.1, "foot": 0.1, "hooves": true},
    "neck": {"length": 0.3, "angle": 0.6, "thickness": 0.1},
    "head": {"size": [0.2, 0.2, 0.25], "snoutLength": 0.1},
    "tail": {"length": 0.3, "bones": 2},
    "colours": {"coat": "#806040", "belly": "#e0d0b0"},
    "pattern": {"type": "stripes", "colour": "#101010", "perMetre": 5},
    "features": [{"type": "horns", "colour": "#f0f0e0", "path": [[0.05, 0, -0.05], [0.1, 0.4, -0.1]], "radii": [0.03, 0.005]}]
  })");
}

TEST(BodyPlanData, EveryShippedKindReadsAndBuilds) {
  for (std::string_view kind : CreatureKinds()) {
    SCOPED_TRACE(std::string(kind));
    KindPlan plan;
    std::string error;
    // A failure here ends the whole test, so the kinds after the faulty file are not tried in that
    // run.
    ASSERT_TRUE(LoadKindPlan(DataPath("models/" + std::string(kind) + ".json"), plan, error)) << error;
    EXPECT_EQ(plan.kind, kind) << "a file describes the kind it is named after";
    const CreatureModel m = BuildKind(plan);
    // Birds may differ from the planned shoulder height by up to 1, while the other shapes have to
    // meet it almost exactly.
    EXPECT_NEAR(m.shoulderHeight, plan.body.shoulderHeight, plan.shape == BodyShape::Bird ? 1.0f : 1e-4f);
    EXPECT_FALSE(m.mesh.vertices.empty());
  }
}

TEST(BodyPlanData, ThePlanShapesTheModel) {
  KindPlan plan;
  std::string error;
  ASSERT_TRUE(ParseKindPlan(Fixture(), "beast.json", plan, error)) << error;
  EXPECT_EQ(plan.attack, AttackStyle::Butt);
  // Red is 0x80, or 128 of 255, which is 0.502; raised to 2.2 it gives about 0.22, the linear
  // value the coat must hold.
  EXPECT_NEAR(plan.body.coat.r, std::pow(128.0f / 255.0f, 2.2f), 1e-4f) << "#806040 is read as sRGB";
  EXPECT_FLOAT_EQ(plan.body.hump, 0.1f);
  ASSERT_EQ(plan.features.size(), 1u);
  const CreatureModel horned = BuildKind(plan);
  EXPECT_EQ(horned.kind, "beast");
  EXPECT_FLOAT_EQ(horned.shoulderHeight, 0.8f);
  EXPECT_EQ(horned.attack, AttackStyle::Butt);
  EXPECT_FALSE(horned.winged);

  // A copy that differs only in its features, so any difference between the two models comes from
  // the horns.
  KindPlan bare = plan;
  bare.features.clear();
  const CreatureModel plain = BuildKind(bare);
  // The horn path climbs by 0.4, of which 0.25 has to show, since part of the climb may lie below
  // the top of the head.
  EXPECT_GT(horned.size.y, plain.size.y + 0.25f) << "the horns rise above the head";
  EXPECT_GT(horned.mesh.vertices.size(), plain.mesh.vertices.size());

  // The pattern's stripes reach the coat; without the pattern none of that colour is left.
  const auto striped = [](const CreatureModel& m) {
    // Data colours are written as a colour picker gives them and lit in linear light.
    const float c = std::pow(16.0f / 255.0f, 2.2f);
    // The pattern colour #101010 has 16 of 255 in each channel, about 0.0023 in linear light. The
    // tolerance of 1e-3 is narrow enough to leave out even pure black, which lies about 0.004
    // away.
    const glm::vec4 stripe{c, c, c, 1.0f};
    std::size_t n = 0;
    for (const MeshVertex& v : m.mesh.vertices) n += glm::length(v.color - stripe) < 1e-3f ? 1 : 0;
    return n;
  };
  KindPlan unpatterned = bare;
  // Clearing coatPaint takes away the pattern and leaves the rest of the plan alone, so the count
  // must drop to zero.
  unpatterned.body.coatPaint = nullptr;
  EXPECT_GT(striped(plain), 0u);
  EXPECT_EQ(striped(BuildKind(unpatterned)), 0u);
}

TEST(BodyPlanData, FaultsNameTheFileAndTheField) {
  struct Case {
    const char* what;
    const char* pointer;   // JSON pointer of the value changed
    Json value;            // null removes it
    const char* expected;  // part of the message
  };
  const Case cases[] = {
      {"attack missing", "/attack", nullptr, "beast.json: attack: expected"},
      {"unknown attack", "/attack", "headbutt", "attack: 'headbutt' is not one of"},
      {"neck out of range", "/neck/length", 9.0, "beast.json: neck.length: expected a number from"},
      {"body not an object", "/body", 3, "beast.json: body: expected an object"},
      {"colour not hex", "/colours/coat", "brown", "colours.coat: expected a colour"},
      {"tail bones", "/tail/bones", 7, "tail.bones: expected a whole number from 1 to 3"},
      {"head size", "/head/size", Json::array({0.2, 0.2}), "head.size: expected three numbers"},
      {"pattern type", "/pattern/type", "plaid", "pattern.type: 'plaid' is not one of"},
      {"feature type", "/features/0/type", "trunk", "features[0].type: 'trunk' is not one of"},
      {"radii count", "/features/0/radii", Json::array({0.03}), "features[0].radii: expected 2 radii"},
      {"path point", "/features/0/path/1", "up", "features[0].path[1]: expected three numbers"},
      {"features not a list", "/features", "horns", "beast.json: features: expected a list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json j = Fixture();
    const Json::json_pointer ptr(c.pointer);
    if (c.value.is_null()) {
      // For "/attack" the parent is the whole document and the last part is the key "attack",
      // which is erased from it. Since null stands for removal, the table cannot put a literal
      // null into a plan.
      j[ptr.parent_pointer()].erase(ptr.back());
    } else {
      j[ptr] = c.value;
    }
    KindPlan plan;
    // A marker value: if parsing wrote to the plan before finding the fault, the check at the end
    // of the loop would see it changed.
    plan.kind = "untouched";
    std::string error;
    EXPECT_FALSE(ParseKindPlan(j, "beast.json", plan, error));
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_EQ(plan.kind, "untouched") << "a refused plan leaves the caller's as it was";
  }
}

TEST(BodyPlanData, AFileThatIsNotJsonIsNamed) {
  const auto dir = std::filesystem::path(WR_TEST_BINARY_DIR) / "body_plans";
  std::filesystem::create_directories(dir);
  {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the loader opens the file. The object is never finished, which makes it invalid JSON.
    std::ofstream(dir / "broken.json") << "{ \"kind\": \"lion\", ";
  }
  KindPlan plan;
  std::string error;
  EXPECT_FALSE(LoadKindPlan(dir / "broken.json", plan, error));
  EXPECT_NE(error.find("broken.json: not valid JSON"), std::string::npos) << error;
  // Nothing in this test creates this file, so the message must tell an unreadable file from one
  // with bad contents.
  EXPECT_FALSE(LoadKindPlan(dir / "missing.json", plan, error));
  EXPECT_NE(error.find("missing.json: cannot be read"), std::string::npos) << error;
}

}  // namespace
}  // namespace wr
