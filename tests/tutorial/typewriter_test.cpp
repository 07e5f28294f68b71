// The typed objective: its lead-in, its steps, the typing sound, and what hiding and pausing do.

#include "level/objectives_fixture.hpp"
#include "tutorial/TypeWriterEffect.hpp"

namespace wr::test {
namespace {

class TypeWriter : public ObjectivesScene {
 protected:
  static constexpr double kFrame = 0.01;

  // Level 5 runs, so its tracker is the one whose objective is typed; the typing sits on a
  // panel of its own that the test shows when it likes.
  void SetUp() override {
    BuildObjectives(0, 5);
    flow->Levels[4]->GetComponent<LevelObjectivesChecker>()->ObjectiveText = "Kill 5 Animals";
    panel = MakeHidden(&hud->gameObject(), "TypedPanel");
    typer = panel->AddComponent<TypeWriterEffect>();
    Run(0.2);
  }
  void Frames(double seconds) {
    const int n = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  // Shows the panel and runs until the typing sound stops (or `limit` real seconds pass):
  // the real seconds from showing to the first step, to each change of the typed text, and
  // to the stop.
  struct Timeline {
    double firstStep = -1;
    std::vector<std::pair<double, std::string>> texts;
    double stopped = -1;
  };
  Timeline Type(double limit = 6) {
    Timeline line;
    panel->SetActive(true);
    const double shown = Time::realtimeExact();
    std::string last = "\x01";  // no text looks like this
    while (Time::realtimeExact() - shown < limit && line.stopped < 0) {
      engine.Frame(kFrame);
      const double at = Time::realtimeExact() - shown;
      if (line.firstStep < 0 && Plays("TypeSound") > 0) line.firstStep = at;
      if (line.firstStep >= 0 && hud->StartObjectiveText->text() != last) {
        last = hud->StartObjectiveText->text();
        line.texts.emplace_back(at, last);
      }
      if (Stops("TypeSound") > 0) line.stopped = at;
    }
    return line;
  }

  GameObject* panel = nullptr;
  TypeWriterEffect* typer = nullptr;
};

TEST_F(TypeWriter, AOneUnitTextShowsNothingThenTheUnitAndStopsTheSoundTwoStepsLater) {
  flow->Levels[4]->GetComponent<LevelObjectivesChecker>()->ObjectiveText = "K";
  hud->StartObjectiveText->SetText("?");
  const Timeline line = Type();
  EXPECT_NEAR(line.firstStep, 1.0, 0.015);
  ASSERT_EQ(line.texts.size(), 2u);
  EXPECT_EQ(line.texts[0].second, "");
  EXPECT_EQ(line.texts[1].second, "K");
  EXPECT_NEAR(line.texts[1].first - line.firstStep, 0.05, 0.015);
  EXPECT_NEAR(line.stopped - line.firstStep, 0.1, 0.015);
  EXPECT_EQ(typer->currentText, "K");
  EXPECT_EQ(Plays("TypeSound"), 1);
}

TEST_F(TypeWriter, TheLeadInIsTheOneItIsGiven) {
  typer->leadIn = 0.3f;
  EXPECT_NEAR(Type().firstStep, 0.3, 0.015);
}

TEST_F(TypeWriter, TheTextIsTakenOnceAndTheTypingNeverRestarts) {
  const std::string forty = "Hunt Down The Wolves Then Go To The Cave";
  ASSERT_EQ(forty.size(), 40u);
  LevelObjectivesChecker::Instance->ObjectiveText = forty;
  panel->SetActive(true);
  Frames(0.5);
  LevelObjectivesChecker::Instance->ObjectiveText = "changed";  // too late: taken before the first frame
  panel->SetActive(false);
  panel->SetActive(true);  // shown again: no second start
  hud->StartObjectiveText->SetText("");
  const int plays = Plays("TypeSound");
  EXPECT_EQ(plays, 0);
  Frames(3);
  EXPECT_EQ(Plays("TypeSound"), 0) << "the typing ended when the panel was hidden";
  EXPECT_EQ(typer->_fullText, forty);
}

TEST_F(TypeWriter, FortyUnitsTakeThreeSecondsAndAHalfTenth) {
  LevelObjectivesChecker::Instance->ObjectiveText = "Hunt Down The Wolves Then Go To The Cave";
  const Timeline line = Type();
  EXPECT_NEAR(line.stopped, 3.05, 0.03);
  ASSERT_FALSE(line.texts.empty());
  EXPECT_EQ(line.texts.back().second, "Hunt Down The Wolves Then Go To The Cave");
  EXPECT_EQ(line.texts.size(), 41u);
}

TEST_F(TypeWriter, AnEmptyTextPlaysTheSoundForOneDelay) {
  LevelObjectivesChecker::Instance->ObjectiveText = "";
  const Timeline line = Type();
  EXPECT_EQ(Plays("TypeSound"), 1);
  EXPECT_NEAR(line.stopped - line.firstStep, 0.05, 0.015);
  EXPECT_EQ(hud->StartObjectiveText->text(), "");
}

TEST_F(TypeWriter, HidingInTheFirstSecondPlaysNoSoundAtAll) {
  panel->SetActive(true);
  Frames(0.6);
  panel->SetActive(false);
  Frames(3);
  EXPECT_EQ(Plays("TypeSound"), 0);
  EXPECT_EQ(typer->currentText, "");
}

TEST_F(TypeWriter, HidingMidwayStopsTheSoundAndKeepsThePartTyped) {
  panel->SetActive(true);
  Frames(1.2);
  ASSERT_EQ(Plays("TypeSound"), 1);
  panel->SetActive(false);
  EXPECT_EQ(Stops("TypeSound"), 1) << "stopped at once";
  const std::string part = hud->StartObjectiveText->text();
  EXPECT_FALSE(part.empty());
  EXPECT_LT(part.size(), std::string("Kill 5 Animals").size());
  panel->SetActive(true);
  Frames(2);
  EXPECT_EQ(hud->StartObjectiveText->text(), part) << "typing does not resume";
  EXPECT_EQ(Plays("TypeSound"), 1);
}

TEST_F(TypeWriter, TypingGoesOnWhileTheGameIsPaused) {
  Time::SetTimeScale(0);
  const Timeline line = Type();
  Time::SetTimeScale(1);
  EXPECT_NEAR(line.stopped, 1 + 15 * 0.05, 0.03);
  EXPECT_EQ(hud->StartObjectiveText->text(), "Kill 5 Animals");
}

TEST_F(TypeWriter, TheCutSceneTypesTheObjectiveOnTheStartPanel) {
  TypeWriterEffect* onPanel = hud->StartObjectivePanel->AddComponent<TypeWriterEffect>();
  Frames(3);  // the panel shows a second into the cut scene, typing a second after that
  EXPECT_EQ(onPanel->currentText, "Kill 5 Animals");
  EXPECT_EQ(hud->StartObjectiveText->text(), "Kill 5 Animals");
}

struct UnitCase {
  const char* text;
  std::size_t units;
  const char* prefix;
};

void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.units << " units of \"" << c.text << "\""; }

class Utf16Units : public ::testing::TestWithParam<UnitCase> {};

TEST_P(Utf16Units, PrefixesNeverSplitACharacter) {
  EXPECT_EQ(TypeWriterEffect::PrefixUnits(GetParam().text, GetParam().units), GetParam().prefix);
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf16Units,
                         ::testing::Values(UnitCase{"Kill", 0, ""}, UnitCase{"Kill", 2, "Ki"},
                                           UnitCase{"Kill", 9, "Kill"},
                                           UnitCase{"h\xC3\xA9llo", 2, "h\xC3\xA9"},            // é: one unit
                                           UnitCase{"a\xF0\x9F\xA6\x81" "b", 2, "a"},           // a lion face: two units
                                           UnitCase{"a\xF0\x9F\xA6\x81" "b", 3, "a\xF0\x9F\xA6\x81"}));

TEST(Utf16Length, CountsAPairAsTwoUnits) {
  EXPECT_EQ(TypeWriterEffect::Utf16Length(""), 0u);
  EXPECT_EQ(TypeWriterEffect::Utf16Length("h\xC3\xA9llo"), 5u);
  EXPECT_EQ(TypeWriterEffect::Utf16Length("a\xF0\x9F\xA6\x81" "b"), 4u);
}

}  // namespace
}  // namespace wr::test
