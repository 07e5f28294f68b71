// The level frame: the countdown, the start sequences, cooldowns, the result sequences and their
// rewards, and the loading screen's numbers.

#include <functional>

#include "level/level_fixture.hpp"

namespace wr::test {
namespace {

struct TimeCase {
  float seconds;
  const char* text;
};

class ConvertTime : public ::testing::TestWithParam<TimeCase> {};

// Fractions are cut off, not rounded, so 599.9 is still 09 : 59. There is no hours field: 6000
// seconds read as 100 minutes.
TEST_P(ConvertTime, ShowsMinutesAndSeconds) {
  EXPECT_EQ(TimeManager::ConvertTime(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Times, ConvertTime,
                         ::testing::Values(TimeCase{599.9f, "09 : 59"}, TimeCase{605, "10 : 05"},
                                           TimeCase{59.9f, "00 : 59"}, TimeCase{6000, "100 : 00"},
                                           TimeCase{0.5f, "00 : 00"}, TimeCase{89.99f, "01 : 29"}));

// The progress is divided by 0.9 and capped: 0.45 gives 50%, and 1.0, which would come to 111%,
// stays at 100%.
TEST(LoadingScreen, PercentOfTheProgressOverNineTenths) {
  EXPECT_EQ(GameUIManager::LoadingPercent(0.45f), "50%");
  EXPECT_FLOAT_EQ(GameUIManager::LoadingFraction(0.45f), 0.5f);
  EXPECT_EQ(GameUIManager::LoadingPercent(0.9f), "100%");
  EXPECT_EQ(GameUIManager::LoadingPercent(1.0f), "100%");
  EXPECT_EQ(GameUIManager::LoadingPercent(0.0f), "0%");
}

using LevelFrame = LevelScene;

TEST_F(LevelFrame, ACareerCountdownFailsTheLevelInTheFrameThatReachesOneSecond) {
  Build(0, 5);
  Run(2.0);  // the tracker has copied its 90 s
  ASSERT_FLOAT_EQ(TimeManager::TotalTime, 90);
  TimeManager::IstimeStart = true;
  // One frame leaves about 89.98 seconds, which is cut to 01 : 29.
  Run(1.0 / 60);
  EXPECT_EQ(timer->TimerText->text(), "01 : 29");
  int framesToFail = 0;
  // The bound makes a clock that never stops fail the test instead of hanging it.
  while (TimeManager::IstimeStart && framesToFail < 90 * 60) {
    engine.Frame(1.0 / 60);
    ++framesToFail;
  }
  EXPECT_EQ(timer->TimerText->text(), "00 : 00");
  EXPECT_EQ(TimeManager::TotalTime, 0);
  // The count ends on reaching one second, so 89 of the 90 seconds pass: 5340 frames, less the one
  // already run. Two frames either way allow for float rounding.
  EXPECT_NEAR(framesToFail, 89 * 60 - 1, 2);
  EXPECT_EQ(hud->FailTxt->text(), "TIME's UP ! Try Again !");
  EXPECT_EQ(Coins(), 50);
  Run(5.1);
  EXPECT_TRUE(Shown(hud->LevelFailedPanel));
  EXPECT_EQ(OffersShown(), 1);
  EXPECT_EQ(Prefs::Current().GetInt("lvlunlock", 0), 0) << "a failure leaves the progress";
}

TEST_F(LevelFrame, DeathFailsWithItsOwnTitle) {
  Build(0, 5);
  Run(1.0);
  // Time is still left, which sets this failure apart from the time-out above. No frame runs after
  // LevelFailed, so title and reward must be set within the call.
  TimeManager::TotalTime = 12;
  flow->LevelFailed();
  EXPECT_EQ(hud->FailTxt->text(), "YOU DIED ! Try Again !");
  EXPECT_EQ(hud->LevelFailRewardText->text(), "50");
  EXPECT_EQ(Coins(), 50);
}

TEST_F(LevelFrame, CareerLevelFiveStartsItsSpawnerHalfASecondIn) {
  Build(0, 5);
  // The two runs stop at 0.3 and 0.7 seconds, either side of the half-second delay.
  Run(0.3);
  EXPECT_TRUE(Shown(flow->Levels[4]));
  EXPECT_FALSE(Shown(flow->MainCamParent));
  Run(0.4);
  ASSERT_TRUE(manager::Instance);
  ASSERT_TRUE(spawner->spawnedcreature);
  EXPECT_EQ(spawner->spawnedcreature->transform().position(), glm::vec3(50, 0, 5));
  EXPECT_EQ(spawner->creaturesList.size(), 1u);
}

TEST_F(LevelFrame, TheTutorialLevelSpawnsAtTheTutorialPoint) {
  Build(0, 1);
  // Too short for the career's half-second delay: the tutorial level spawns without it.
  Run(0.2);
  ASSERT_TRUE(spawner->spawnedcreature);
  EXPECT_EQ(spawner->spawnedcreature->transform().position(), glm::vec3(10, 0, 5));
  EXPECT_FALSE(TimeManager::IstimeStart);
}

TEST_F(LevelFrame, FreeModeShowsItsPanelAtOnceAndTheControlsTwoSecondsLater) {
  Build(1, 3);
  Run(0.1);
  ASSERT_TRUE(spawner->spawnedcreature);
  EXPECT_EQ(spawner->spawnedcreature->transform().position(), glm::vec3(-50, 0, -50));
  EXPECT_TRUE(Shown(hud->FreeModeObjectivePanel));
  EXPECT_TRUE(Shown(flow->FreeMode));
  EXPECT_FALSE(Shown(hud->JoyStick));
  Run(2.0);
  EXPECT_TRUE(Shown(hud->JoyStick));
  EXPECT_FALSE(TimeManager::IstimeStart) << "the count waits for OK";
  // The button both fills the clock with 1200 seconds and starts it.
  flow->OnfreeModeStartOkButton();
  EXPECT_FLOAT_EQ(TimeManager::TotalTime, 1200);
  EXPECT_TRUE(TimeManager::IstimeStart);
}

TEST_F(LevelFrame, ATampteredCreatureIndexSpawnsTheFirstCreature) {
  Build(1, 3);
  // The scene has one creature, so 7 is past the end of the list and the spawner must fall back to
  // index 0.
  PlayerSelManager::selectedPlayer = 7;
  Run(0.1);
  ASSERT_TRUE(spawner->spawnedcreature);
  EXPECT_TRUE(Log::Contains("spawning creature 0"));
}

TEST_F(LevelFrame, ACooldownStandsStillWhilePaused) {
  Build(1, 3);
  Run(0.1);
  auto* jump = flow->JumpButton->GetComponent<Button>();
  flow->JumpButtonFalse();
  EXPECT_FALSE(jump->interactable);
  EXPECT_TRUE(Shown(Ref<GameObject>(&flow->JumpFillImg->gameObject())));
  Run(1.0);
  // One second in, half the fill is left, so the cooldown lasts two seconds.
  EXPECT_NEAR(flow->JumpFillImg->fillAmount(), 0.5f, 0.02f);
  hud->PauseButton();
  // Five times the cooldown in frames, yet none of it counts at time scale zero. After resuming,
  // 0.9 seconds bring the cooldown to 1.9 and another 0.2 carry it past the end.
  Run(10.0);
  EXPECT_FALSE(jump->interactable);
  hud->ResumeButton();
  Run(0.9);
  EXPECT_FALSE(jump->interactable);
  Run(0.2);
  EXPECT_TRUE(jump->interactable);
  EXPECT_FALSE(flow->JumpFillImg->gameObject().activeSelf());
}

TEST_F(LevelFrame, TheFirstEatTimerHidesTheButton) {
  Build(1, 3);
  Run(0.1);
  flow->EatButtonActive();
  Run(3.0);
  // A second entry at three seconds does not extend the first timer: the button is still there at
  // 3.9 and gone by 4.1, not at seven.
  flow->EatButtonActive();
  Run(0.9);
  EXPECT_TRUE(Shown(flow->EatButton));
  Run(0.2);
  EXPECT_FALSE(Shown(flow->EatButton)) << "hidden 4 s after the first entry";
}

// The reward is 100 per level number, plus two for each whole second left, plus the picked coins,
// up to 2500. For level 4 with 75.9 seconds and 50 coins that is 400 + 2 * 75 + 50 = 600.
struct CompleteCase {
  int level;
  int progressBefore;
  float secondsLeft;
  int pickedCoins;
  int reward;
  int progressAfter;
  bool nextShown;
};

// LevelScene is already a gtest Test, so just the parameter interface is added; TestWithParam
// would bring in a second Test base.
class LevelCompleteRewards : public LevelScene, public ::testing::WithParamInterface<CompleteCase> {};

TEST_P(LevelCompleteRewards, PayAndAdvanceTheProgress) {
  const CompleteCase& c = GetParam();
  Build(0, c.level);
  // Set before the first frame. Winning the level that equals the progress moves it on by one,
  // while replaying an earlier one leaves it alone.
  Prefs::Current().SetInt("lvlunlock", c.progressBefore);
  Run(1.1);
  // The time bonus is worked out from this value, so the test needn't play the level down to it.
  TimeManager::RemainingTime = c.secondsLeft;
  hud->PickedCoins = c.pickedCoins;
  flow->LevelComplete();
  EXPECT_TRUE(flow->IsCompleted);
  EXPECT_FALSE(TimeManager::IstimeStart);
  EXPECT_TRUE(Shown(hud->AnimatedCamera));
  EXPECT_EQ(Coins(), c.reward) << "paid when the level is won, before the fireworks";
  EXPECT_EQ(Prefs::Current().GetInt("lvlunlock", 0), c.progressAfter);
  Run(5.6);
  EXPECT_EQ(Coins(), c.reward) << "paid once";
  EXPECT_EQ(hud->TotalRewardText->text(), std::to_string(c.reward));
  // This stops 9.4 seconds after the win and the next run at 9.6, which pins the panel's arrival
  // between them.
  Run(3.8);
  EXPECT_FALSE(Shown(hud->LevelCompletePanel));
  Run(0.2);
  EXPECT_TRUE(Shown(hud->LevelCompletePanel));
  // Of the two offers in the scene, one is picked to be shown.
  EXPECT_EQ(OffersShown(), 1);
  EXPECT_EQ(Shown(hud->NextLevelButton), c.nextShown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LevelCompleteRewards,
    ::testing::Values(CompleteCase{4, 4, 75.9f, 50, 600, 5, true},        // 400 + 150 + 50
                      CompleteCase{20, 20, 200.0f, 150, 2500, 21, false}, // 2000 + 400 + 150, capped
                      CompleteCase{3, 7, 10.0f, 0, 320, 7, true}));       // a replay leaves 7

// A kill is worth 100 and a coin one: 7 kills and 75 coins pay 775. No kills still pay 50, and 40
// kills stop at 3000 instead of 4000.
struct FreeCase {
  int kills;
  int pickedCoins;
  int reward;
};

class FreeModeRewards : public LevelScene, public ::testing::WithParamInterface<FreeCase> {};

TEST_P(FreeModeRewards, PayKillsAndCoinsBetweenFiftyAndThreeThousand) {
  Build(1, 3);
  Run(0.1);
  GameManager::EnemyKilled = GetParam().kills;
  hud->PickedCoins = GetParam().pickedCoins;
  TimeManager::TotalTime = 0;
  // Ends the play directly, with the clock already at zero, so no countdown has to run.
  hud->FreeMCompletePanel();
  Run(1.1);
  EXPECT_EQ(hud->LevelCompleteText->text(), "TIME's UP");
  Run(5.0);
  EXPECT_TRUE(Shown(hud->FreeModeCompletePanel));
  EXPECT_EQ(OffersShown(), 1);
  EXPECT_EQ(Coins(), GetParam().reward);
  EXPECT_EQ(hud->FreeMTotalReward->text(), std::to_string(GetParam().reward));
}

INSTANTIATE_TEST_SUITE_P(Table, FreeModeRewards,
                         ::testing::Values(FreeCase{0, 0, 50}, FreeCase{7, 75, 775}, FreeCase{40, 0, 3000}));

TEST_F(LevelFrame, FreeModeTimeOutEndsThePlayWithItsReward) {
  Build(1, 3);
  Run(2.5);
  flow->OnfreeModeStartOkButton();
  TimeManager::TotalTime = 3;  // the last seconds of the 1200
  // From three seconds the clock needs two to reach the one-second mark where it ends, so half a
  // second is spare.
  Run(2.5);
  EXPECT_FALSE(TimeManager::IstimeStart);
  Run(6.5);
  EXPECT_EQ(hud->LevelCompleteText->text(), "TIME's UP");
  EXPECT_EQ(Coins(), 50);
  EXPECT_TRUE(Shown(hud->FreeModeCompletePanel));
}

TEST_F(LevelFrame, AMultiplierPaysTheExtraAtOnceAndThenShowsIt) {
  Build(0, 20);
  Prefs::Current().SetInt("lvlunlock", 20);
  Run(1.1);
  // 2000 for the level and 600 for the time exceed the cap, so the win pays 2500.
  TimeManager::RemainingTime = 300;
  flow->LevelComplete();
  Run(10.0);
  ASSERT_EQ(Coins(), 2500);
  hud->RewardMultiplier(3);
  // Tripling adds two more rewards to the one already paid: 2500 + 2 * 2500 = 7500.
  EXPECT_EQ(Coins(), 7500) << "the advert's reward is stored the moment it is earned";
  // The offers go away at once, so a second multiplier can't be taken on the same reward.
  EXPECT_EQ(OffersShown(), 0);
  EXPECT_EQ(hud->TotalRewardText->text(), "2500");
  Run(2.1);
  EXPECT_EQ(Coins(), 7500);
  EXPECT_EQ(hud->TotalRewardText->text(), "7500");
}

TEST_F(LevelFrame, PauseStopsTheClockAndResumeRestartsIt) {
  Build(1, 3);
  // Long enough for the free mode controls to appear; without them, hiding and restoring the stick
  // would prove nothing.
  Run(2.5);
  hud->PauseButton();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(Shown(hud->PausePanel));
  EXPECT_FALSE(Shown(hud->JoyStick));
  hud->ResumeButton();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(Shown(hud->PausePanel));
  EXPECT_TRUE(Shown(hud->JoyStick));
}

// Every beat of a play moved off the game's own values, so a wait still written as a number in
// the flow or the HUD shows as a beat in the wrong place.
PlayTimings MovedPlayBeats() {
  PlayTimings t;
  t.spawnDelay = 0.2f;
  t.mapFollowDelay = 0.1f;
  t.freeModeControlsDelay = 0.5f;
  t.eatButtonShown = 1.0f;
  t.multiplierDelay = 0.3f;
  // These beats add up to 0.7 seconds, but the panel is expected after 0.6, so one of the 0.1
  // beats is no part of that wait. The failed panel likewise comes at 0.4 of 0.5, while free
  // mode's takes all its 0.5.
  t.levelComplete = {0.1f, 0.2f, 0.3f, 0.1f};
  t.levelFailed = {0.4f, 0.1f};
  t.freeModeEnd = {0.1f, 0.2f, 0.2f};
  return t;
}

class MovedBeats : public LevelScene {
 protected:
  void Build(int mode, int level) {
    LevelScene::Build(mode, level);
    // Flow and HUD each have their own timings, so both must be replaced, and before the first
    // frame starts a wait.
    flow->timings = hud->timings = MovedPlayBeats();
  }
  // Seconds of play until `done` holds, or -1 after `limit`.
  double RunUntil(const std::function<bool()>& done, double limit = 15) {
    for (int frame = 0; frame < static_cast<int>(limit * 60); ++frame) {
      // Checked before each frame, so a condition that already holds gives 0.
      if (done()) return frame / 60.0;
      engine.Frame(1.0 / 60);
    }
    // Lies far outside the tolerance of the expected times, so a wait that never ends fails the
    // comparison.
    return -1;
  }
};

TEST_F(MovedBeats, TheCareerStartTheEatButtonAndTheMultiplierKeepTheirTimings) {
  Build(0, 5);
  // The 0.2 second delay plus about a frame for the flow to start.
  EXPECT_NEAR(RunUntil([&] { return spawner->spawnedcreature != nullptr; }), 0.22, 0.04);
  flow->EatButtonActive();
  EXPECT_NEAR(RunUntil([&] { return !Shown(flow->EatButton); }), 1.0, 0.04);
  flow->LevelComplete();
  // Just moves the play on to the panel; the time it takes is checked in MovedResultBeats.
  RunUntil([&] { return Shown(hud->LevelCompletePanel); });
  hud->RewardMultiplier(2);
  // Can be read after the multiplier call because the new total is written to the text later,
  // after its delay.
  const std::string before = hud->TotalRewardText->text();
  EXPECT_NEAR(RunUntil([&] { return hud->TotalRewardText->text() != before; }), 0.3, 0.04);
}

TEST_F(MovedBeats, FreeModeShowsItsControlsWhenItsTimingsSay) {
  Build(1, 3);
  EXPECT_NEAR(RunUntil([&] { return Shown(hud->JoyStick); }), 0.51, 0.04);
}

struct ResultBeat {
  int mode;
  const char* ending;                // "complete", "failed" or "free"
  // A pointer to member lets the table name a panel before any HUD exists; the test applies it to
  // its own `hud`.
  Ref<GameObject> GameUIManager::*panel;
  double seconds;                    // from the end of play to the panel, with the moved beats
};

class MovedResultBeats : public MovedBeats, public ::testing::WithParamInterface<ResultBeat> {};

TEST_P(MovedResultBeats, EachResultPanelComesWhenItsTimingsSay) {
  const ResultBeat& c = GetParam();
  Build(c.mode, 3);
  // Gets well past the moved start delays, so the ending is measured on a running play.
  Run(1.1);
  const std::string ending = c.ending;
  if (ending == "complete") flow->LevelComplete();
  else if (ending == "failed") flow->LevelFailed();
  else hud->FreeMCompletePanel();
  EXPECT_NEAR(RunUntil([&] { return Shown((hud->*c.panel)); }), c.seconds, 0.04) << ending;
}

INSTANTIATE_TEST_SUITE_P(Table, MovedResultBeats,
                         ::testing::Values(ResultBeat{0, "complete", &GameUIManager::LevelCompletePanel, 0.6},
                                           ResultBeat{0, "failed", &GameUIManager::LevelFailedPanel, 0.4},
                                           ResultBeat{1, "free", &GameUIManager::FreeModeCompletePanel, 0.5}));

}  // namespace
}  // namespace wr::test
