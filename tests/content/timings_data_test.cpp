// data/timings.json: the beats of the level flow, the play and the tutorial are read section by section,
// what a file leaves out keeps the game's own value, and a broken file is refused by field.

#include <gtest/gtest.h>

#include <string>

#include "content/DataFiles.hpp"
#include "content/TimingsData.hpp"

namespace wr {
namespace {

// Each section names a few beats and omits others. The omitted ones are compared with
// default-built structs, so those expectations follow the game's values when they change.
TEST(TimingsData, AFileSetsWhatItNamesAndLeavesTheRestAtTheGamesValues) {
  const TimingsLoad load = ParseTimings(nlohmann::json::parse(R"({
    "level": {"mateDelay": 0.5, "cutScene": {"darkBeforeCameras": 0.25, "view": 3}},
    "play": {"typingLeadIn": 0.5, "levelComplete": {"panelDelay": 2}, "freeModeEnd": {}},
    "tutorial": {"tutorialTime": 600, "jumpLessonAfterEating": 6}
  })"));
  ASSERT_EQ(load.error, "");
  const LevelTimings& l = load.data.level;
  const TutorialTimings& t = load.data.tutorial;
  EXPECT_FLOAT_EQ(l.mateDelay, 0.5f);
  EXPECT_FLOAT_EQ(l.cubDelay, LevelTimings{}.cubDelay);
  EXPECT_FLOAT_EQ(l.cutScene.view, 3.0f);
  // Giving some members of a nested section does not reset the others: cutScene names two beats
  // and this third one keeps its default.
  EXPECT_FLOAT_EQ(l.cutScene.fadeBeforeView, CutSceneTimings{}.fadeBeforeView);
  // The cut-scene cameras run from the end of the first dark to the end of the scene.
  EXPECT_FLOAT_EQ(l.cutScene.Total(), 0.25f + 2 + 3 + 1);
  // The first dark of 0.25 is left out, giving 6 seconds against the total of 6.25. The 3 is the
  // view from the file. The 2 and the 1 are defaults written as plain numbers, so a change to
  // those defaults has to be made here as well.
  EXPECT_FLOAT_EQ(l.cutScene.CamerasOn(), 2 + 3 + 1);
  // The tutorial time has a wider range than the single beats: 600 is accepted here, while a beat
  // such as eatSeconds is refused above 60.
  EXPECT_FLOAT_EQ(t.tutorialTime, 600.0f);
  EXPECT_FLOAT_EQ(t.jumpLessonAfterEating, 6.0f);
  EXPECT_FLOAT_EQ(t.eatSeconds, TutorialTimings{}.eatSeconds);
  const PlayTimings& p = load.data.play;
  EXPECT_FLOAT_EQ(p.typingLeadIn, 0.5f);
  EXPECT_FLOAT_EQ(p.levelComplete.panelDelay, 2.0f);
  EXPECT_FLOAT_EQ(p.levelComplete.winSoundDelay, LevelCompleteTimings{}.winSoundDelay);
  // The file gives freeModeEnd as an empty object, which is valid and changes nothing.
  EXPECT_FLOAT_EQ(p.freeModeEnd.titleDelay, FreeModeEndTimings{}.titleDelay);
  // levelFailed is absent from the file altogether, and its default survives just the same.
  EXPECT_FLOAT_EQ(p.levelFailed.panelDelay, LevelFailedTimings{}.panelDelay);

  // No section is required: an empty root object is accepted and yields the game's own timings
  // throughout.
  const TimingsLoad empty = ParseTimings(nlohmann::json::object());
  ASSERT_EQ(empty.error, "");
  EXPECT_FLOAT_EQ(empty.data.level.cutScene.Total(), CutSceneTimings{}.Total());
}

// Only acceptance is tested, not the values, so the shipped beats can be tuned within their ranges
// without touching this test.
TEST(TimingsData, TheShippedFileIsAccepted) {
  nlohmann::json doc;
  std::string error;
  // Reading the file and checking its content fail separately. A file that is missing or is not
  // JSON stops the test here with the reader's own reason.
  ASSERT_TRUE(ReadJsonFile(DataPath("timings.json"), doc, error)) << error;
  EXPECT_EQ(ParseTimings(doc).error, "");
}

// A well-formed JSON text with one fault in its content, and the complete message it must produce.
struct BrokenTimings {
  const char* json;
  const char* message;
};

class TimingsRefused : public ::testing::TestWithParam<BrokenTimings> {};

// The messages are compared whole, so the path, the wording and the limits in them are all fixed
// by the table below.
TEST_P(TimingsRefused, NamesTheFieldAndWhatWasExpected) {
  EXPECT_EQ(ParseTimings(nlohmann::json::parse(GetParam().json)).error, GetParam().message);
}

// A fault is found beside valid neighbours: in levelFailed the panelDelay is fine and only fade is
// named. The value 1e300 is a valid JSON number but far beyond what a float can hold, and the
// range check refuses it. The last case differs from the other beats, where 0 is allowed: the
// tutorial time must be at least 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimingsRefused,
    ::testing::Values(
        BrokenTimings{"[1, 2]", "timings.json: expected an object"},
        BrokenTimings{R"({"levels": {}})",
                      "timings.json: levels: not a section the game knows (\"level\", \"play\" or \"tutorial\")"},
        BrokenTimings{R"({"level": 3})", "timings.json: level: expected an object"},
        // A misspelt name would otherwise leave the beat at its old value without a word.
        BrokenTimings{R"({"level": {"mateDelai": 2}})", "timings.json: level.mateDelai: not a timing the game knows"},
        BrokenTimings{R"({"level": {"cutScene": {"view": 5, "fade": 1}}})",
                      "timings.json: level.cutScene.fade: not a timing the game knows"},
        BrokenTimings{R"({"level": {"cutScene": []}})", "timings.json: level.cutScene: expected an object"},
        BrokenTimings{R"({"level": {"bridgeShot": "long"}})", "timings.json: level.bridgeShot: expected a number"},
        BrokenTimings{R"({"level": {"completeDelay": -1}})",
                      "timings.json: level.completeDelay: expected a number from 0 to 60"},
        BrokenTimings{R"({"play": {"levelFailed": {"panelDelay": 1, "fade": 2}}})",
                      "timings.json: play.levelFailed.fade: not a timing the game knows"},
        BrokenTimings{R"({"play": {"freeModeEnd": 4}})", "timings.json: play.freeModeEnd: expected an object"},
        BrokenTimings{R"({"tutorial": {"eatSeconds": 1e300}})",
                      "timings.json: tutorial.eatSeconds: expected a number from 0 to 60"},
        BrokenTimings{R"({"tutorial": {"tutorialTime": 0}})",
                      "timings.json: tutorial.tutorialTime: expected a number from 1 to 86400"}));

}  // namespace
}  // namespace wr
