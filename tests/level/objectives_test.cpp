// The objective tracker of the career levels: kill tasks, places, companions brought home, the
// bridge, the opening cut scene, the completion a moment after the tasks are done, the level's
// timings; and huts.

#include <algorithm>

#include "creature/BlendTreeController.hpp"
#include "level/Hut.hpp"
#include "level/objectives_fixture.hpp"
#include "wildlife/EnemyAI.hpp"
#include "wildlife/Tarv_Health.hpp"
#include "support/EngineFixture.hpp"

namespace wr::test {
namespace {

// Plays a career level in simulated time and checks how its tracker moves from task to task. A
// test describes the level in the function it hands to Level, lets Play pass the cut scene, then
// reports kills or enters volumes. The tracker's Obj flags change within that very call, but the
// announcement and the completion are looked for only after a physics step, and the win particles
// later still. Each check therefore has to come after the right amount of Step or Run.
class Objectives : public ObjectivesScene {
 protected:
  // Level 5 with its tracker; `setUp` fills in the level's settings before anything runs.
  template <class F>
  void Level(F setUp) {
    BuildObjectives(0, 5);
    // The list counts from zero, so level 5 is entry 4.
    level = flow->Levels[4].get();
    tracker = level->GetComponent<LevelObjectivesChecker>();
    tracker->ObjectiveText = "Kill 5 Animals";
    // The scope lasts until Level returns, so everything setUp creates or assigns still falls
    // inside it.
    BuildScope scope;
    setUp();
  }
  void Level() {
    Level([] {});
  }
  // Use it inside setUp, since it needs level and tracker. The cave starts hidden and is shown
  // once the first task is done, whereas the place from FirstPlace is active from the start.
  // Setting SecondTrigger is what gives the level a second task.
  GameObject* Cave() {
    GameObject* cave = Volume(level, "Home", false);
    tracker->SecondTrigger = cave;
    return cave;
  }
  GameObject* FirstPlace() {
    GameObject* place = Volume(level, "FirstTrigger", true);
    tracker->FirstTrigger = place;
    return place;
  }
  // An animal of kind `name` dies, counted as the animal counts its own death.
  void Kill(const std::string& name) {
    // The count and Obj0 are set before the check, so this kill is part of what the check judges:
    // with five to kill, the fifth call sets Obj1 before it returns.
    ++GameManager::EnemyKilled;
    if (name == tracker->EnemyNameTokill) tracker->Obj0 = true;
    tracker->CheckKillCompletedOrNot();
  }
  // Past the level start and the cut scene, so the play is under way.
  void Play() { Run(9.6); }
  void Step() { Run(0.04); }  // at least one physics step
  bool FadeShown() const { return hud->FadeImage->gameObject().activeInHierarchy(); }

  // Both pointers are null until Level sets them, which it does before running setUp. They only
  // point into the scene and own nothing.
  GameObject* level = nullptr;
  LevelObjectivesChecker* tracker = nullptr;
};

TEST_F(Objectives, FifthKillOfAnyKindOpensTheCaveAndTheCaveCompletesTheLevel) {
  GameObject* cave = nullptr;
  Level([&] {
    tracker->EnemiesToKill = 5;
    cave = Cave();
  });
  // The countdown starts about 9 s after the cut scene begins, and that begins within the first
  // 0.1 s, so 9.6 s is past both.
  Play();
  // Deer, Zebra, Deer, Zebra: four kills of mixed kinds, one short of the five, so neither the
  // flag nor the cave may change yet.
  for (int i = 0; i < 4; ++i) Kill(i % 2 ? "Zebra" : "Deer");
  Step();
  EXPECT_FALSE(tracker->Obj1);
  EXPECT_FALSE(Shown(cave));

  Kill("Buffalo");
  EXPECT_TRUE(tracker->Obj1);
  EXPECT_TRUE(Shown(cave)) << "the cave opens at once";
  EXPECT_EQ(Plays("CheckPoint"), 0) << "the announcement waits for the physics step";
  Step();
  EXPECT_EQ(Plays("CheckPoint"), 1);
  EXPECT_EQ(hud->TaskdetailsText->text(), " Go To Your Cave ");
  // Two more seconds give a repeated announcement, or a completion that ignores the cave, time to
  // show itself.
  Run(2);
  EXPECT_EQ(Plays("CheckPoint"), 1) << "announced once";
  EXPECT_FALSE(flow->IsCompleted) << "the cave is still to go";

  Enter(cave);
  EXPECT_TRUE(tracker->Obj2);
  EXPECT_FALSE(Shown(cave));
  Step();
  EXPECT_TRUE(flow->IsCompleted);
  EXPECT_FALSE(Shown(flow->WinParticals)) << "LevelComplete comes a second later";
  Run(1.0);
  EXPECT_TRUE(Shown(flow->WinParticals));
}

// The parameter says whether the level also has a first place. Without one the named kill finishes
// the first task; with one the player must enter the place as well.
class NamedKind : public Objectives, public ::testing::WithParamInterface<bool> {};

TEST_P(NamedKind, ThreeKillsOfOtherKindsWaitForTheNamedAnimal) {
  const bool withPlace = GetParam();
  GameObject* place = nullptr;
  Level([&] {
    tracker->EnemiesToKill = 3;
    tracker->EnemyNameTokill = "Wolf";
    if (withPlace) place = FirstPlace();
  });
  Play();
  if (place) {
    EXPECT_TRUE(Shown(place)) << "active from the level start";
  }
  // These three reach the number asked for, yet Obj1 stays false because none of them sets Obj0.
  for (const char* other : {"Deer", "wolf", "Zebra"}) Kill(other);  // names compare exactly
  Step();
  EXPECT_FALSE(tracker->Obj1);

  // Marked after the first three kills, so the "4" searched for below comes from the fourth.
  const wr::test::LogMark since;
  Kill("Wolf");
  EXPECT_TRUE(tracker->Obj0);
  EXPECT_EQ(tracker->Obj1, !withPlace);
  if (withPlace) {
    EXPECT_TRUE(Shown(place));
    const auto lines = since.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "4"), lines.end()) << "the kill count goes to the log";
    Enter(place);
    EXPECT_TRUE(tracker->Obj1);
  }
  Step();
  EXPECT_EQ(Plays("CheckPoint"), 1);
  // Slightly more than the one second between the completion and the win particles.
  Run(1.1);
  EXPECT_TRUE(Shown(flow->WinParticals)) << "no cave: the first task completes the level";
}

INSTANTIATE_TEST_SUITE_P(FirstTrigger, NamedKind, ::testing::Values(false, true));

struct CompanionCase {
  bool cub;
  double delay;         // seconds from the first trigger to following
  const char* missing;  // the task text while the companion is not home
};

void PrintTo(const CompanionCase& c, std::ostream* os) { *os << (c.cub ? "cub" : "mate"); }

class Companion : public Objectives, public ::testing::WithParamInterface<CompanionCase> {};

TEST_P(Companion, FollowsAfterItsDelayAndMustBeHomeBeforeThePlayer) {
  const CompanionCase& c = GetParam();
  GameObject *place = nullptr, *cave = nullptr;
  LionesFollow* follow = nullptr;
  Level([&] {
    place = FirstPlace();
    cave = Cave();
    GameObject* companion = GameObject::Create(c.cub ? "Cub" : "Mate", level);
    follow = companion->AddComponent<LionesFollow>();
    // Disabled at first, so finding it enabled later shows that the tracker's delay has run out.
    follow->SetEnabled(false);
    (c.cub ? tracker->CuB : tracker->Mate) = companion;
  });
  Play();
  Enter(place);
  EXPECT_TRUE(tracker->Obj1) << "set at once by the trigger check";
  EXPECT_TRUE(Shown(cave));
  Step();
  EXPECT_EQ(Plays("CheckPoint"), 1);
  // Together with the step above this stops just short of the delay: for the mate 0.04 + 1.9 =
  // 1.94 s of 2.0. The next 0.15 s leads to 2.09 s, past it. Until then the place and its icon
  // have to stay.
  Run(c.delay - 0.1);
  EXPECT_FALSE(follow->enabled());
  EXPECT_TRUE(Shown(place));
  EXPECT_FALSE(IconRemoved(place));
  Run(0.15);
  EXPECT_TRUE(follow->enabled());
  EXPECT_FALSE(Shown(place));
  EXPECT_TRUE(IconRemoved(place));

  for (int entry = 0; entry < 2; ++entry) {  // the message repeats at every early entry
    // Cleared before each entry, so the text found afterwards was written by that entry and is not
    // left over from the one before.
    hud->TaskdetailsText->SetText("");
    Enter(cave);
    EXPECT_EQ(hud->TaskdetailsText->text(), c.missing);
  }
  EXPECT_FALSE(tracker->Obj2);
  EXPECT_TRUE(Shown(cave));
  Step();
  EXPECT_FALSE(flow->IsCompleted);

  // The same flag serves the mate and the cub, so both cases go through this line.
  tracker->MateIsHome = true;  // as the companion says when it reaches the home volume
  Enter(cave);
  EXPECT_TRUE(tracker->Obj2);
  Step();
  EXPECT_TRUE(flow->IsCompleted);
}

INSTANTIATE_TEST_SUITE_P(MateAndCub, Companion,
                         ::testing::Values(CompanionCase{false, 2.0, " Bring Your Mate Home  "},
                                           CompanionCase{true, 3.0, " Bring Your CUB Home  "}));

TEST_F(Objectives, APlaceOnlyLevelCompletesOnceASecondAfterTheEntry) {
  GameObject* place = nullptr;
  Level([&] { place = FirstPlace(); });
  Play();
  Enter(place);
  EXPECT_FALSE(Shown(place)) << "without a companion the place goes at once";
  EXPECT_TRUE(IconRemoved(place));
  // RunUntil gives back the seconds it took, so the delay itself is measured; the 3 is the longest
  // it may wait.
  const double took = RunUntil([&] { return Shown(flow->WinParticals); }, 3);
  EXPECT_NEAR(took, 1.0, 0.05);
  Enter(place);  // still inside, or back in: nothing more
  Run(11);
  EXPECT_EQ(Plays("FireWorks"), 1) << "LevelComplete ran once";
  EXPECT_EQ(Plays("CheckPoint"), 1);
}

TEST_F(Objectives, TheCutSceneStartsTheCountdownOnceNineSecondsAfterItBegins) {
  GameObject* cams = nullptr;
  Level([&] {
    cams = MakeHidden(level, "CutSceneCams");
    tracker->CutSceneCams = cams;
  });
  // The fade image is hidden in the scene; the cut scene's first act shows it.
  EXPECT_LT(RunUntil([&] { return FadeShown(); }, 1), 0.1);
  // The first sight of the fade image is the zero point for the nine seconds measured below.
  const double begun = Time::timeExact();
  EXPECT_FLOAT_EQ(TimeManager::TotalTime, 90) << "the level's time, handed over before the first frame";
  Run(1.5);
  EXPECT_TRUE(Shown(hud->StartObjectivePanel));
  EXPECT_TRUE(Shown(cams));
  EXPECT_FALSE(Shown(flow->MainCamera));
  EXPECT_FALSE(Shown(hud->JoyStick));

  int starts = 0;
  // Begins with the present state, so a countdown already running would not be counted as a start.
  bool was = TimeManager::IstimeStart;
  double startedAt = -1;
  // Twelve seconds in single frames, on top of the 1.5 s already run, reach well beyond the ninth
  // second. Only a change from false to true counts, so a flag that fell and rose again would give
  // two starts, which a look at its final value would miss.
  for (int f = 0; f < 12 * 60; ++f) {
    engine.Frame(1.0 / 60);
    if (TimeManager::IstimeStart && !was) {
      ++starts;
      startedAt = Time::timeExact();
    }
    was = TimeManager::IstimeStart;
  }
  EXPECT_EQ(starts, 1);
  // The tolerance of 0.05 s is three frames of 1/60 s.
  EXPECT_NEAR(startedAt - begun, 9.0, 0.05);
  EXPECT_TRUE(Shown(flow->MainCamera));
  EXPECT_FALSE(Shown(cams));
  EXPECT_FALSE(Shown(hud->StartObjectivePanel));
  EXPECT_FALSE(FadeShown());
  EXPECT_TRUE(Shown(hud->JoyStick)) << "controls on";
}

// The level's beats come from its timings, not from numbers of the tracker's own: a fixture
// with every beat moved shows each one where the timings put it.
TEST_F(Objectives, ItsTimingsPlaceTheCutSceneTheCompanionAndTheCompletion) {
  GameObject *place = nullptr, *cave = nullptr;
  LionesFollow* follow = nullptr;
  Level([&] {
    // The phases add up to 0.2 + 0.3 + 1.0 + 0.2 = 1.7 s, which is when the countdown is expected
    // to start.
    tracker->timings.cutScene = {0.2f, 0.3f, 1.0f, 0.2f};
    tracker->timings.mateDelay = 0.6f;
    tracker->timings.completeDelay = 0.3f;
    tracker->CutSceneCams = MakeHidden(level, "CutSceneCams");
    place = FirstPlace();
    cave = Cave();
    GameObject* mate = GameObject::Create("Mate", level);
    follow = mate->AddComponent<LionesFollow>();
    follow->SetEnabled(false);
    tracker->Mate = mate;
  });
  EXPECT_NEAR(RunUntil([] { return TimeManager::IstimeStart; }, 5), 1.7, 0.05) << "the cut scene's four phases";
  Enter(place);
  // 0.5 s is short of the 0.6 s delay, and the next 0.15 s brings it to 0.65 s, just past.
  Run(0.5);
  EXPECT_FALSE(follow->enabled());
  Run(0.15);
  EXPECT_TRUE(follow->enabled());
  tracker->MateIsHome = true;
  Enter(cave);
  EXPECT_NEAR(RunUntil([&] { return Shown(flow->WinParticals); }, 3), 0.3, 0.05);
}

TEST_F(Objectives, PausingDuringTheCutSceneStretchesIt) {
  Level();
  Run(4);
  // At scale 0 the three seconds add nothing to play time, so the cut scene stays at its fourth
  // second with the panel up.
  Time::SetTimeScale(0);
  Run(3);
  EXPECT_TRUE(Shown(hud->StartObjectivePanel));
  Time::SetTimeScale(1);
  Run(4.5);  // 8.5 s of play, 11.5 s in all
  EXPECT_FALSE(TimeManager::IstimeStart);
  // Play time is now 9.1 s, past the nine seconds the cut scene takes.
  Run(0.6);
  EXPECT_TRUE(TimeManager::IstimeStart);
}

TEST_F(Objectives, ADestroyedHutBurnsLosesItsMarkerAndCountsOneKill) {
  Hut* hut = nullptr;
  Tarv_Health* health = nullptr;
  Level([&] {
    tracker->EnemiesToKill = 2;
    tracker->EnemyNameTokill = "Wolf";
    GameObject* o = GameObject::Create("Hut", level);
    hut = o->AddComponent<Hut>();
    hut->FireParticles = MakeHidden(o, "Fire");
    hut->CanvasIcon = GameObject::Create("Marker", o);
    health = o->AddComponent<Tarv_Health>();
    // The hut's own handler is hooked to the death event, so the kill is counted through the hut
    // and not by the test's Kill.
    health->OnDeath.Add([hut](Tarv_Health&) { hut->onHealthFinish(); });
  });
  Play();
  health->ApplyDamage(250);
  // If death could be raised twice, this blow would make the count below 2.
  health->ApplyDamage(250);  // a dead hut takes no more
  EXPECT_TRUE(Shown(hut->FireParticles));
  EXPECT_FALSE(Shown(hut->CanvasIcon));
  EXPECT_EQ(GameManager::EnemyKilled, 1);
  EXPECT_FALSE(tracker->Obj0) << "a hut is no animal of the named kind";
  // The hut and the wolf make the two kills asked for, and the wolf also sets Obj0, so both
  // conditions are met in this call.
  Kill("Wolf");
  EXPECT_TRUE(tracker->Obj1) << "the hut's kill counts toward the number";
}

TEST_F(Objectives, BurningTheBridgeTakesFourSecondsOfCameraAndThenOpensTheCave) {
  GameObject *fire = nullptr, *cam = nullptr, *cave = nullptr;
  Level([&] {
    tracker->brigdestage = GameObject::Create("Bridge", level);
    fire = MakeHidden(level, "BigFire");
    cam = MakeHidden(level, "BridgeCam");
    tracker->bigfire = fire;
    tracker->bridgecam = cam;
    cave = Cave();
  });
  Play();
  tracker->bridge();
  EXPECT_TRUE(Shown(fire));
  EXPECT_TRUE(Shown(cam));
  EXPECT_FALSE(Shown(hud->JoyStick));
  EXPECT_FALSE(Shown(hud->AttackButtons));
  EXPECT_FALSE(hud->FlyButton->enabled());
  // 3.9 s and then 4.1 s lie on either side of the four seconds the camera takes; the flag, the
  // cave and the controls must change between them.
  Run(3.9);
  EXPECT_FALSE(tracker->Obj1);
  Run(0.2);
  EXPECT_TRUE(tracker->bridgedestroyed);
  EXPECT_TRUE(tracker->Obj1);
  EXPECT_TRUE(Shown(cave));
  EXPECT_FALSE(Shown(cam));
  EXPECT_TRUE(Shown(fire)) << "the bridge burns on";
  EXPECT_TRUE(Shown(hud->JoyStick));
  EXPECT_TRUE(hud->FlyButton->enabled());
  EXPECT_EQ(Plays("CheckPoint"), 1);
}

class FriendLevel : public Objectives, public ::testing::WithParamInterface<bool> {};

TEST_P(FriendLevel, SparesTheLastAnimalBumpedIntoIfThereIsOne) {
  const bool bumped = GetParam();
  EnemyAI* animal = nullptr;
  Level([&] {
    tracker->EnemiesToKill = 1;
    tracker->Friend = true;
    animal = MakeHidden(level, "Elephant")->AddComponent<EnemyAI>();
  });
  // Assigned in both cases, null included, because the field is static and could still hold an
  // animal from an earlier test.
  BlendTreeController::ColliedEnenmy = bumped ? &animal->gameObject() : nullptr;
  Play();
  Kill("Deer");
  EXPECT_TRUE(tracker->Obj1);
  // The tracker marks the bumped animal Dead when the first task is done; with null there is no
  // animal to mark and the task is still completed.
  EXPECT_EQ(animal->Dead, bumped);
}

INSTANTIATE_TEST_SUITE_P(Bumped, FriendLevel, ::testing::Values(false, true));

TEST_F(Objectives, TheKillCheckIsHarmlessWithoutAKillTaskAndTheKillTextHidesAtCompletion) {
  GameObject* place = nullptr;
  Level([&] {
    place = FirstPlace();
    tracker->Enemies = GameObject::Create("Enemies", level);
  });
  Play();
  for (int i = 0; i < 30; ++i) Kill("Deer");
  Step();
  EXPECT_FALSE(tracker->Obj1);
  // Shown by hand first, so finding it hidden afterwards is the work of the completion.
  hud->killTextContainer->SetActive(true);
  Enter(place);
  Step();
  EXPECT_TRUE(flow->IsCompleted);
  EXPECT_FALSE(Shown(hud->killTextContainer));
}

}  // namespace
}  // namespace wr::test
