// The companion: following the player, running at and striking its enemy, and reaching home.

#include <gtest/gtest.h>

#include "creature/BlendTreeController.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "wildlife/LionesFollow.hpp"
#include "wildlife_fixture.hpp"

namespace wr::test {
namespace {

using State = LionesFollow::enemyStates;

class Companion : public WildlifeTest {
 protected:
  // The order counts: the companion learns of the player from the spawn event, so both must exist
  // before it is raised.
  void SetUp() override {
    player = MakePlayer({0, 0, 0});
    follow = MakeCompanion("Lioness");
    GameManager::OnPLayerSpawn.Raise();
  }

  LionesFollow* MakeCompanion(const std::string& name) {
    // The scope lasts until the function returns, so it covers adding the parts, setting the
    // ranges and attaching the trigger.
    BuildScope scope;
    GameObject* c = GameObject::Create(name);
    c->transform().SetPosition({0, 0, -20});
    c->AddComponent<Animator>("lioness_follower");
    c->AddComponent<Rigidbody>()->isKinematic = true;
    c->AddComponent<AudioSource>();
    auto* f = c->AddComponent<LionesFollow>();
    f->_agent = c->AddComponent<NavAgent>();
    // The tests are built on these limits: the companion stands within 4 m of the player and turns
    // towards them within 30 m; it runs at an enemy within 25 m and strikes within 3 m.
    f->FollowRange = 30;
    f->StopDistance = 4;
    f->offsetDist = 1;
    f->EnemyFollowRange = 25;
    f->enemyattackrange = 3;
    f->EnemyChaseRunSpeed = 10;
    f->enemystopdistance = 2;
    f->enemyoffsetdistance = 1;
    GameObject* strike = GameObject::Create("AttackTrigger", c);
    strike->SetActive(false);
    f->attackTrigger = strike;
    return f;
  }
  // Moves the player `d` metres along +X from the companion and runs one physics step.
  void PlayerAt(float d) {
    player->transform().SetPosition(follow->transform().position() + glm::vec3(d, 0, 0));
    Steps(1);
  }
  GameObject* EnemyAt(float d, bool withAI = true) {
    GameObject* e = withAI ? &MakeAnimal(true, follow->transform().position() + glm::vec3(0, 0, d))->gameObject()
                           : GameObject::Create("Boulder");
    e->tag = "Enemy";
    if (!withAI) e->transform().SetPosition(follow->transform().position() + glm::vec3(0, 0, d));
    // Enemyreference takes no argument, so the enemy is handed over through this static, which
    // must be set before the call.
    BlendTreeController::ColliedEnenmy = e;
    follow->Enemyreference();
    return e;
  }

  GameObject* player = nullptr;
  LionesFollow* follow = nullptr;
};

TEST_F(Companion, TheFirstOneCreatedHearsAboutEnemies) {
  LionesFollow* second = MakeCompanion("Cub");
  Steps(1);
  // A second companion does not take over Instance.
  EXPECT_EQ(LionesFollow::Instance.get(), follow);
  EXPECT_EQ(follow->ThePlayer.get(), player);
  EXPECT_FALSE(second->ThePlayer);  // made after the event was raised
}

TEST_F(Companion, WithoutAnEnemyItFollowsBeyondStopDistanceAndStandsWithin) {
  struct Case {
    float d;
    State expected;
    bool stopped;
  };
  // Exactly 4 m still counts as near. The step from 3 to 4.5 m shows that a standing companion
  // sets off again, and 40 m that it follows even beyond FollowRange.
  for (const Case c : {Case{4, State::Idle, true}, Case{3, State::Idle, true}, Case{4.5f, State::Chase, false},
                       Case{40, State::Chase, false}}) {
    PlayerAt(c.d);
    EXPECT_EQ(follow->_currentState, c.expected) << c.d;
    EXPECT_EQ(follow->_agent->isStopped, c.stopped) << c.d;
  }
}

TEST_F(Companion, FollowingAimsBehindItselfAndTurnsOnlyWithinFollowRange) {
  PlayerAt(10);
  EXPECT_EQ(follow->_agent->speed, 9);
  const glm::vec3 aim = follow->_agent->destination();
  const glm::vec3 p = player->transform().position();
  // The companion is at (0, 0, -20) and the player at (10, 0, -20), so the aim is (10, 0, -22).
  EXPECT_NEAR(glm::distance(aim, p - glm::vec3(0, 0, 2)), 0, 1e-4);  // 2 m behind its own facing (+Z) then

  const glm::quat facing = follow->transform().rotation();
  PlayerAt(50);  // beyond FollowRange: keeps its aim and its facing
  EXPECT_EQ(follow->_agent->destination(), aim);
  EXPECT_EQ(follow->transform().rotation(), facing);

  PlayerAt(10);  // back in range: it turns to face the player
  Run(1.5);
  const glm::vec3 toPlayer = glm::normalize(player->transform().position() - follow->transform().position());
  // A dot product of 0.95 allows about 18 degrees between its facing and the player.
  EXPECT_GT(glm::dot(follow->transform().forward(), toPlayer), 0.95f);
}

TEST_F(Companion, RunsAtItsEnemyStrikesItWhileItLivesThenFollowsAgain) {
  PlayerAt(10);
  GameObject* enemy = EnemyAt(10);
  Steps(1);
  // 10 m is within the enemy follow range of 25 but beyond the attack range of 3, so it runs, at
  // EnemyChaseRunSpeed.
  EXPECT_EQ(follow->_currentState, State::Chase2);
  EXPECT_EQ(follow->_agent->speed, 10);
  enemy->transform().SetPosition(follow->transform().position() + glm::vec3(0, 0, 2.5f));
  Steps(1);
  EXPECT_EQ(follow->_currentState, State::Attack);
  EXPECT_TRUE(follow->_agent->isStopped);
  // The trigger comes on about two seconds into the strike and is off again half a second later;
  // the extra 0.05 s keeps the check clear of the exact moment.
  Run(2.05);
  EXPECT_TRUE(follow->attackTrigger->activeSelf());
  Run(0.5);
  EXPECT_FALSE(follow->attackTrigger->activeSelf());

  enemy->GetComponent<EnemyAI>()->Die();
  Steps(1);
  EXPECT_EQ(follow->_currentState, State::Chase);  // leaves the carcass and follows the player again
  EXPECT_FALSE(follow->_agent->isStopped);
  // Three more seconds would be long enough for another strike, so a rhythm left running after the
  // enemy's death would show here.
  Run(3);
  EXPECT_FALSE(follow->attackTrigger->activeSelf());

  PlayerAt(3);  // and stands beside the player as before the fight
  EXPECT_EQ(follow->_currentState, State::Idle);
}

TEST_F(Companion, AnEnemyOutOfRangeLeavesTheStateAsItWas) {
  PlayerAt(2);
  ASSERT_EQ(follow->_currentState, State::Idle);
  // 40 m is beyond EnemyFollowRange, so the enemy is not chased, but having one still keeps the
  // companion from following the player, who is 15 m away.
  EnemyAt(40);
  PlayerAt(15);  // would follow without an enemy
  EXPECT_EQ(follow->_currentState, State::Idle);
  EXPECT_FLOAT_EQ(follow->EnemyDistance, 40);
}

TEST_F(Companion, AnEnemyWithoutAnAnimalBehaviourCountsAsAlive) {
  // The boulder has no EnemyAI to say whether it is dead, so at 2 m it is struck like a living
  // enemy.
  EnemyAt(2, false);
  Steps(1);
  EXPECT_EQ(follow->_currentState, State::Attack);
}

TEST_F(Companion, ReachingHomeTellsTheObjectives) {
  GameObject* level = GameObject::Create("Level");
  auto* objectives = level->AddComponent<LevelObjectivesChecker>();
  GameObject* home = GameObject::Create("Home");
  home->tag = "Home";
  auto* box = home->AddComponent<BoxCollider>();
  GameObject* water = GameObject::Create("Water");
  water->tag = "Water";
  auto* pond = water->AddComponent<BoxCollider>();
  Steps(1);
  // The trigger calls are made directly, so no overlap is needed. The pond goes first to show that
  // only the "Home" tag, not just any collider, sets the flag.
  follow->OnTriggerEnter(*pond);
  EXPECT_FALSE(objectives->MateIsHome);
  follow->OnTriggerEnter(*box);
  EXPECT_TRUE(objectives->MateIsHome);
}

}  // namespace
}  // namespace wr::test
