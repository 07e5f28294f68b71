// The animals: how distance picks the state, the strike's rhythm, a tame animal's freeze and
// bolt, death and the kill it reports.

#include <vector>

#include <gtest/gtest.h>

#include "wildlife/Tarv_Health.hpp"
#include "wildlife_fixture.hpp"

namespace wr::test {
namespace {

using EnemyState = EnemyAI::enemyStates;

class Animals : public WildlifeTest {
 protected:
  // Places the player `d` metres from the animal along +X and runs one physics step.
  void PlayerAt(float d) {
    player->transform().SetPosition(ai->transform().position() + glm::vec3(d, 0, 0));
    Steps(1);
  }
  void Make(bool wild) {
    player = MakePlayer({100, 0, 0});
    ai = MakeAnimal(wild);
    GameManager::OnPLayerSpawn.Raise();
    Steps(1);
  }

  GameObject* player = nullptr;
  EnemyAI* ai = nullptr;
};

TEST_F(Animals, TakeTheSpawnedCreatureWhileActiveUnlessTheSceneSetOne) {
  GameObject* p = MakePlayer();
  EnemyAI* free = MakeAnimal(true, {}, "Wolf");
  EnemyAI* preset = MakeAnimal(true, {}, "Hyena");
  EnemyAI* away = MakeAnimal(true, {}, "Buffalo");
  GameObject* other = GameObject::Create("Other");
  preset->ThePlayer = other;
  away->gameObject().SetActive(false);
  Steps(1);
  GameManager::OnPLayerSpawn.Raise();
  EXPECT_EQ(free->ThePlayer.get(), p);
  EXPECT_EQ(preset->ThePlayer.get(), other);
  EXPECT_FALSE(away->ThePlayer);
}

TEST_F(Animals, StandStillWithoutATarget) {
  ai = MakeAnimal(true);
  Steps(5);
  EXPECT_EQ(ai->_currentState, EnemyState::Idle);
  EXPECT_FALSE(ai->wandering());
}

TEST_F(Animals, DistancePicksTheStateAndExactlyFollowRangeKeepsIt) {
  struct Case {
    bool wild;
    float from, to;  // the player's distances in two steps
    EnemyState expected;
  };
  const Case cases[] = {
      {true, 50, 9.9f, EnemyState::Chase},   {true, 50, 10, EnemyState::Idle},   {true, 9, 10, EnemyState::Chase},
      {true, 50, 3, EnemyState::Attack},     {true, 50, 2.9f, EnemyState::Attack}, {false, 50, 6, EnemyState::Scare},
      {false, 6, 10, EnemyState::Scare},     {false, 50, 3, EnemyState::Scare2}, {false, 50, 10.1f, EnemyState::Idle},
  };
  for (const Case& c : cases) {
    Make(c.wild);
    PlayerAt(c.from);
    PlayerAt(c.to);
    EXPECT_EQ(ai->_currentState, c.expected) << (c.wild ? "wild " : "tame ") << c.from << " then " << c.to;
    EXPECT_FLOAT_EQ(ai->Distance, c.to);
    ai->gameObject().SetActive(false);
  }
}

// Far off, a wandering animal thinks only now and then; whichever step a target arrives on, by a
// teleport too, the animal meets it on that step.
TEST_F(Animals, AFarWanderingAnimalMeetsATeleportedTargetOnTheStepItArrives) {
  for (int farSteps = 1; farSteps <= 4; ++farSteps) {
    Make(true);
    ASSERT_TRUE(ai->wandering());
    for (int i = 0; i < farSteps; ++i) PlayerAt(80);
    PlayerAt(5);
    EXPECT_EQ(ai->_currentState, EnemyState::Chase) << "after " << farSteps << " steps far off";
    EXPECT_FLOAT_EQ(ai->Distance, 5);
    ai->gameObject().SetActive(false);
  }
}

TEST_F(Animals, AChaserAimsShortOfTheTargetOnlyOutsideTheBand) {
  Make(true);
  PlayerAt(9);  // beyond StopDistance + offsetDist = 7
  const glm::vec3 aim = ai->_agent->destination();
  EXPECT_NEAR(aim.x, 9, 1e-4);
  EXPECT_NEAR(aim.z, -2, 1e-4);  // the animal faces +Z: aim = target - forward x StopDistance
  EXPECT_EQ(ai->_agent->speed, ai->EnemyRunSpeed);
  PlayerAt(6);  // inside the band: the aim stays
  EXPECT_EQ(ai->_agent->destination(), aim);
}

TEST_F(Animals, LosingTheTargetDuringAWanderKeepsTheChasersAim) {
  Make(true);
  ASSERT_TRUE(ai->wandering());  // the player started far away
  PlayerAt(9);
  const glm::vec3 aim = ai->_agent->destination();
  PlayerAt(50);
  EXPECT_EQ(ai->_currentState, EnemyState::Idle);
  EXPECT_EQ(ai->_agent->destination(), aim);
  EXPECT_EQ(ai->_agent->speed, ai->EnemyRunSpeed);
  Run(90);
  EXPECT_EQ(ai->_agent->speed, ai->EnemyWalkSpeed);  // a new wander once the old one is over
  EXPECT_NE(ai->_agent->destination(), aim);
}

TEST_F(Animals, AWildAnimalInRangeStrikesEveryTwoAndAHalfSeconds) {
  Make(true);
  ai->DamageRate = 11;
  PlayerAt(2);
  const double began = Time::timeExact();  // the strike began in that frame's step
  EXPECT_EQ(EnemyAI::CurrentPlayerDamage, 11);
  std::vector<std::pair<double, bool>> changes;
  bool was = false;
  for (int i = 0; i < 300; ++i) {
    Steps(1);
    const bool on = ai->attackTrigger->activeSelf();
    if (on != was) changes.emplace_back(Time::timeExact() - began, on);
    was = on;
  }
  ASSERT_GE(changes.size(), 4u);
  // The next strike begins at the first physics step after the last one ended.
  const double expected[] = {2.0, 2.5, 4.52, 5.02};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(changes[i].first, expected[i], 0.005) << i;
    EXPECT_EQ(changes[i].second, i % 2 == 0) << i;
  }
  EXPECT_TRUE(ai->gameObject().GetComponent<Animator>()->GetBool("Run") == false);
  EXPECT_TRUE(ai->_agent->isStopped);
}

TEST_F(Animals, ATameAnimalFreezesOnceBoltsAfterSixSecondsAndFreezesAgainAfterThree) {
  Make(false);
  PlayerAt(2);
  EXPECT_EQ(ai->_currentState, EnemyState::Scare2);
  EXPECT_TRUE(ai->frozenOnce());
  EXPECT_TRUE(ai->_agent->isStopped);
  Run(5.9);
  EXPECT_EQ(ai->_currentState, EnemyState::Scare2);  // stays frozen while the player stays close
  Run(0.2);
  EXPECT_EQ(ai->_currentState, EnemyState::Scare);  // the bolt
  EXPECT_TRUE(ai->scaring());
  EXPECT_FALSE(ai->_agent->isStopped);
  EXPECT_EQ(ai->_agent->speed, ai->EnemyRunSpeed);
  Run(2.8);
  EXPECT_EQ(ai->_currentState, EnemyState::Scare);  // scare1 still set: no new freeze yet
  Run(0.3);
  EXPECT_EQ(ai->_currentState, EnemyState::Scare2);  // 3 s into the flee
}

// A blow slows the prey: a hunter that has spent its sprint can still catch what it wounded.
TEST_F(Animals, AWoundedTameAnimalFleesSlowerDownToItsWoundedShare) {
  Make(false);
  auto* health = ai->gameObject().GetComponent<Tarv_Health>();
  struct Case {
    float hitPoints;  // of 100
    float speed;      // m/s of a flee, with EnemyRunSpeed 7 and the share at 0.5
  };
  for (const Case c : {Case{100, 7}, Case{50, 5.25f}, Case{1, 3.535f}, Case{-20, 3.5f}}) {
    health->HitPoints = c.hitPoints;
    EXPECT_NEAR(ai->FleeSpeed(), c.speed, 1e-3f) << c.hitPoints;
  }
  health->HitPoints = 50;
  PlayerAt(2);
  Run(6.1);
  ASSERT_EQ(ai->_currentState, EnemyState::Scare);  // the bolt after the freeze
  EXPECT_NEAR(ai->_agent->speed, 5.25f, 1e-3f);
}

TEST_F(Animals, WanderOffsetsStayWithinFiftyMetresOnTheGround) {
  Make(true);
  for (int i = 0; i < 40; ++i) {
    ai->gameObject().SetActive(false);
    ai->gameObject().SetActive(true);
    ai->StopAllRoutines();
    ai->StartRoutine(ai->IdleCO());
    const glm::vec3 r = ai->randomPos();
    EXPECT_GE(r.x, -49);
    EXPECT_LE(r.x, 50);
    EXPECT_GE(r.z, -49);
    EXPECT_LE(r.z, 50);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(ai->_agent->destination(), ai->transform().position() + r);
  }
}

TEST_F(Animals, APacifiedAnimalOnlyWanders) {
  Make(true);
  ai->Dead = true;
  PlayerAt(2);
  EXPECT_EQ(ai->_currentState, EnemyState::Idle);
  EXPECT_TRUE(ai->wandering());
  Run(3);
  EXPECT_FALSE(ai->attackTrigger->activeSelf());
  EXPECT_EQ(GameManager::EnemyKilled, 0);
}

TEST_F(Animals, DeathTurnsTheAnimalIntoACarcass) {
  Make(true);
  GameObject* marker = GameObject::Create("Marker");
  ai->WaypointMarker = marker;
  PlayerAt(2);
  Run(2.1);
  ASSERT_TRUE(ai->attackTrigger->activeSelf());
  ai->gameObject().GetComponent<Tarv_Health>()->ApplyDamage(500);
  EXPECT_TRUE(ai->Dead);
  EXPECT_EQ(ai->_currentState, EnemyState::Die);
  EXPECT_FALSE(ai->attackTrigger->activeSelf());
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_FALSE(ai->enabled());
  EXPECT_FALSE(ai->_agent->enabled());
  EXPECT_FALSE(ai->gameObject().GetComponent<CapsuleCollider>()->enabled());
  EXPECT_TRUE(ai->gameObject().GetComponent<MinimapIcon>()->removed());
  Run(1);
  EXPECT_FALSE(ai->attackTrigger->activeSelf());
  EXPECT_TRUE(ai->gameObject().activeSelf());  // the carcass stays
}

TEST_F(Animals, OnEatingRemovesTheCarcassHalfASecondLater) {
  Make(false);
  ai->Die();
  ai->OnEating();
  Run(0.4);
  EXPECT_TRUE(ai->gameObject().activeSelf());
  Run(0.2);
  EXPECT_FALSE(ai->gameObject().activeSelf());
}

TEST_F(Animals, KillsAreCountedShownAndCheckedByMode) {
  struct Case {
    int mode, level;
    const char* name;
    bool counted, objective;
  };
  const Case cases[] = {
      {0, 5, "Wolf", true, true},    // career: text, count, and the named kill task
      {0, 5, "Deer", true, false},   // another kind: counted, task untouched
      {1, 5, "Wolf", true, false},   // free mode: counted, no objectives
      {0, 1, "Wolf", false, false},  // tutorial: nothing
      {1, 1, "Wolf", true, false},   // free mode after the tutorial (level 1 kept): counted all the same
  };
  for (const Case& c : cases) {
    MakeHud();
    GameObject* level = GameObject::Create("Level");
    auto* objectives = level->AddComponent<LevelObjectivesChecker>();
    objectives->EnemyNameTokill = "Wolf";
    Steps(1);
    Prefs::Current().SetInt("ModeToPlay", c.mode);
    MainMenu::levelNumber = c.level;
    GameManager::EnemyKilled = 0;
    ai = MakeAnimal(true, {}, c.name);
    Steps(1);
    ai->Die();
    const std::string where = std::to_string(c.mode) + "/" + std::to_string(c.level) + " " + c.name;
    EXPECT_EQ(GameManager::EnemyKilled, c.counted ? 1 : 0) << where;
    EXPECT_EQ(hud->killTextContainer->activeSelf(), c.counted) << where;
    EXPECT_EQ(hud->KillText->text(), c.counted ? "Kill+ 1" : "") << where;
    EXPECT_EQ(objectives->Obj0, c.objective) << where;
    Run(1.6);
    EXPECT_FALSE(hud->killTextContainer->activeSelf()) << where;
    level->SetActive(false);
    hud->gameObject().SetActive(false);
  }
}

TEST_F(Animals, TheFirstKillsTimerHidesTheSecondKillsText) {
  MakeHud();
  Steps(1);
  EnemyAI* first = MakeAnimal(true, {}, "Wolf");
  EnemyAI* second = MakeAnimal(true, {}, "Hyena");
  Steps(1);
  first->Die();
  Run(1.0);
  second->Die();
  EXPECT_EQ(GameManager::EnemyKilled, 2);
  Run(0.6);
  EXPECT_FALSE(hud->killTextContainer->activeSelf());
}

}  // namespace
}  // namespace wr::test
