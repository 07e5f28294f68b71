// The creature controller: stamina, the claw and fire windows, the jump, eating and death.

#include <gtest/gtest.h>

#include "creature_fixture.hpp"
#include "level/LevelObjectivesChecker.hpp"
#include "platform/Log.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "wildlife/EnemyAI.hpp"
#include "wildlife/LionesFollow.hpp"

namespace wr::test {
namespace {

class Controller : public CreatureTest {
 protected:
  // Moves the touch stick forward or back. The value stays in force over later steps until it is
  // set again.
  void Stick(float v) { Input::SetAxis(InputSource::Touch, Input::kVertical, v); }
};

// A stick at exactly 0.6 does not count as running, so the threshold itself belongs to walking.
// One second then adds 7 to the 50, and the bar shows 57 hundredths.
TEST_F(Controller, StaminaRefillsAtSevenPerSecondWithTheStickAtExactlySixTenths) {
  Build();
  Run(0.02);
  controller->Stamina = 50;
  Stick(0.6f);
  Run(1.0);
  EXPECT_FALSE(controller->useStamina);
  EXPECT_NEAR(controller->Stamina, 57.0f, 0.01f);
  EXPECT_NEAR(stamina->fillAmount(), 0.57f, 0.001f);
}

// Stamina falls by SReduceSpeed each second of running. At zero the creature may no longer run,
// and it must climb past 50 before it may again, so it does not flicker between the two gaits
// around empty.
TEST_F(Controller, RunningDrainsStaminaUntilExhaustedThenCapsTheGaitAndRecoversPastHalf) {
  struct Case {
    float reduce;        // SReduceSpeed
    float afterFiveSec;  // stamina 5 s after exhaustion, stick still held
  };
  for (const Case c : {Case{10, 0.0f}, Case{5, 10.0f}}) {
    SCOPED_TRACE(c.reduce);
    Build(100, c.reduce);
    Stick(1.0f);
    Run(1.0);
    EXPECT_NEAR(controller->Stamina, 100 - c.reduce, 0.05f);
    EXPECT_TRUE(controller->CanRun);
    // One second has already been spent, so this runs to just past the moment of exhaustion: 10.04
    // seconds in total at a drain of 10, and 20.04 at a drain of 5.
    Run(100 / c.reduce - 1 + 0.04);
    EXPECT_FALSE(controller->CanRun);
    EXPECT_LE(animator->GetFloat("vertical"), 0.36f);
    Run(5.0);
    // Paying on while exhausted: the net climb is 7 - SReduceSpeed per second, never below zero.
    EXPECT_NEAR(controller->Stamina, c.afterFiveSec, 0.3f);
    EXPECT_FLOAT_EQ(controller->VelocityZ, 0.36f);
    // Even the case that has climbed back to 10 is still barred, because it has not reached half.
    EXPECT_FALSE(controller->CanRun);

    // With the stick released nothing is paid any more, so stamina climbs at the full 7 per second
    // in both cases.
    Stick(0.0f);
    const float before = controller->Stamina;
    Run(1.0);
    EXPECT_NEAR(controller->Stamina, before + 7, 0.05f);
    // Runs for what is left of the way to 50, plus a tenth of a second to pass it. From 0 that is
    // 43 / 7, about 6.1 seconds; from 10 it is 33 / 7, about 4.7.
    Run((50 - before - 7) / 7 + 0.1);
    EXPECT_TRUE(controller->CanRun);
    // The creature is taken down before the next case builds its own.
    Clear();
  }
}

// The bar divides by a fixed 100, not by the capacity: 100 of 200 fills it completely instead of
// by half. The update is called directly so that no step refills stamina between setting it and
// reading the bar.
TEST_F(Controller, TheStaminaBarIsFullAtAHundredWhateverTheCapacity) {
  Build(200);
  Run(0.02);
  controller->Stamina = 100;
  controller->UpdateStaminaBar();
  EXPECT_FLOAT_EQ(stamina->fillAmount(), 1.0f);
  controller->Stamina = 60;
  controller->UpdateStaminaBar();
  EXPECT_FLOAT_EQ(stamina->fillAmount(), 0.6f);
}

// The presses come at 0 and 0.2 seconds, and each starts its own sequence that opens the box after
// 0.6 and closes it after 0.9. The second would open at 0.8 and close at 1.1, but both share one
// box, so the first close at 0.9 ends the window for both.
TEST_F(Controller, TwoClawPressesOpenTheHitBoxOnlyFromSixToNineTenths) {
  Build();
  Run(0.02);
  Mark();
  controller->Attack();
  EXPECT_TRUE(controller->ClawAttacked);
  EXPECT_EQ(animator->GetInteger("Move"), 0);
  RunTo(0.2);
  controller->Attack();
  // The samples are taken a few hundredths either side of each change, so a step of 0.02 falling
  // slightly early or late does not matter.
  RunTo(0.56);
  EXPECT_FALSE(Shown(controller->EnemyDamageBox));
  RunTo(0.66);
  EXPECT_TRUE(Shown(controller->EnemyDamageBox));
  EXPECT_FALSE(controller->ClawAttacked);  // the first sequence's clear ends both wind-ups
  RunTo(0.86);
  EXPECT_TRUE(Shown(controller->EnemyDamageBox));
  RunTo(0.98);  // the first sequence closed it; the second found it open
  EXPECT_FALSE(Shown(controller->EnemyDamageBox));
  RunTo(1.2);   // and its close found it closed
  EXPECT_FALSE(Shown(controller->EnemyDamageBox));
  EXPECT_FALSE(controller->ClawAttacked);
}

// Three spans overlap, all counted from the press: the breath plays from 0.5 to 1.5, the damage
// box is open from 1.0 to 1.5, and the attack flag and the fire object last until 2.5.
TEST_F(Controller, TheFireAttackHitsFromOneToOneAndAHalfAndBreathesUntilTwoAndAHalf) {
  Build();
  Run(0.02);
  Mark();
  controller->FireAttack();
  EXPECT_TRUE(controller->FireAttacked);
  EXPECT_TRUE(Shown(controller->FireParticle));
  RunTo(0.46);
  EXPECT_FALSE(breath->isPlaying());
  RunTo(0.56);
  EXPECT_TRUE(breath->isPlaying());
  RunTo(0.96);
  EXPECT_FALSE(Shown(controller->EnemyFireDamageBox));
  RunTo(1.06);
  EXPECT_TRUE(Shown(controller->EnemyFireDamageBox));
  RunTo(1.46);
  EXPECT_TRUE(Shown(controller->EnemyFireDamageBox));
  RunTo(1.6);
  EXPECT_FALSE(Shown(controller->EnemyFireDamageBox));
  EXPECT_FALSE(breath->isPlaying());
  // The breath stopped about a second ago, yet the attack still counts as under way and its object
  // stays shown until the end.
  RunTo(2.44);
  EXPECT_TRUE(controller->FireAttacked);
  EXPECT_TRUE(Shown(controller->FireParticle));
  RunTo(2.6);
  EXPECT_FALSE(controller->FireAttacked);
  EXPECT_FALSE(Shown(controller->FireParticle));
}

TEST_F(Controller, AJumpGainsForceTimesStepOverMassForOneStep) {
  Build();
  Run(0.02);
  controller->JumpForce = 20000;
  controller->Jump();
  Run(0.02);
  // The force acts for a single step: 20000 x 0.02 / 200 gives an upward speed of 2.
  EXPECT_NEAR(body->velocity.y, 20000 * 0.02f / 200, 1e-4f);
  Run(0.1);
  EXPECT_NEAR(body->velocity.y, 2.0f, 1e-4f);  // no gravity here: nothing more was added
}

// A meal adds its full 25 without clamping, so 95 becomes 120. The second meal starts from above
// the maximum and adds nothing.
TEST_F(Controller, EatingAtNinetyFiveHealsPastTheMaximumAndTheNextMealGivesNothing) {
  Build();
  Run(0.02);
  health->HitPoints = 95;
  GameObject* first = Carcass("Zebra");
  flow->EatButton->SetActive(true);
  Mark();
  controller->Eat();
  EXPECT_FALSE(Shown(flow->EatButton));
  // The carcass is hung on the jaw at once, well before the healing arrives, and the button and
  // the food trigger are hidden in the same call.
  EXPECT_EQ(first->parent(), controller->LionJaw.get());
  EXPECT_FALSE(Shown(TriggerCheck::FoodCollider));
  RunTo(0.56);
  EXPECT_FLOAT_EQ(health->HitPoints, 120);
  EXPECT_TRUE(Shown(hud->HealthTextContainer));
  EXPECT_EQ(hud->HealthIncreaseText->text(), "Health+ 25");
  EXPECT_FLOAT_EQ(healthFill->fillAmount(), 0.5f);  // the bar waits for the pop-up to go
  RunTo(2.6);  // the carcass is gone
  EXPECT_FALSE(TriggerCheck::DeadAnimal);
  // The pop-up has gone by now and the bar catches up with the health, showing full for 120.
  RunTo(4.1);
  EXPECT_FLOAT_EQ(healthFill->fillAmount(), 1.0f);
  EXPECT_FALSE(Shown(hud->HealthTextContainer));

  Carcass("Deer");
  controller->Eat();
  // Waits as long as the first meal took to finish, so a late heal would show.
  Run(4.1);
  EXPECT_FLOAT_EQ(health->HitPoints, 120);
}

// No carcass is placed, so there is nothing to eat although the button is showing. The wait covers
// a whole meal, to catch a heal or an animation that starts anyway.
TEST_F(Controller, EatingWhenTheCarcassIsGoneOnlyHidesTheButton) {
  Build();
  Run(0.02);
  health->HitPoints = 50;
  flow->EatButton->SetActive(true);
  controller->Eat();
  EXPECT_FALSE(Shown(flow->EatButton));
  Run(4.1);
  EXPECT_FLOAT_EQ(health->HitPoints, 50);
  EXPECT_FALSE(animator->GetBool("Eat"));
}

// Death is signalled directly and the hit points stay at 50, so it is the dead state that blocks
// the meal, not an empty health value. One second is longer than the heal of a normal meal takes
// to arrive.
TEST_F(Controller, EatingDoesNothingOnceDead) {
  Build();
  Run(0.02);
  health->HitPoints = 50;
  controller->OnDeath();
  Carcass("Zebra");
  controller->Eat();
  Run(1.0);
  EXPECT_FLOAT_EQ(health->HitPoints, 50);
  EXPECT_TRUE(TriggerCheck::DeadAnimal);
}

// Mode 0 is the career and 1 the free play. Both stop the clock about two seconds after death, but
// only the career writes the failure text.
TEST_F(Controller, DeathEndsTheCareerLevelOrTheFreePlayTwoSecondsLater) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    SetMode(mode);
    // The clock flag is static and the first round leaves it false, so each round must start it
    // again.
    TimeManager::IstimeStart = true;
    Build();
    Run(0.02);
    Mark();
    // Far more than the creature's health, so a single blow kills.
    health->ApplyDamage(500);
    EXPECT_TRUE(controller->_isDead);
    EXPECT_FALSE(Shown(hud->JoyStick));
    RunTo(1.96);
    EXPECT_TRUE(TimeManager::IstimeStart);
    EXPECT_EQ(hud->FailTxt->text(), "");
    RunTo(2.06);
    EXPECT_FALSE(TimeManager::IstimeStart);
    EXPECT_EQ(hud->FailTxt->text(), mode == 0 ? "YOU DIED ! Try Again !" : "");
    Clear();
  }
}

TEST_F(Controller, BumpingAnEnemyRecordsItAndItsSensingVolumeIsFaced) {
  Build();
  Run(0.02);
  GameObject* enemy = GameObject::Create("Hyena");
  enemy->tag = "Enemy";
  enemy->transform().SetPosition({0, 0, -5});
  Collision contact;
  contact.gameObject = enemy;
  controller->OnCollisionEnter(contact);
  EXPECT_EQ(BlendTreeController::ColliedEnenmy.get(), enemy);
  EXPECT_TRUE(Log::Contains("Enemyhit"));
  // The target is set by hand here. The turn is read without running a step, so the attack call
  // itself must have faced the enemy, which stands straight behind.
  controller->EnemyTarget = enemy;
  controller->Attack();
  EXPECT_NEAR(lion->transform().forward().z, -1.0f, 1e-4f);
}

TEST_F(Controller, BumpingAnEnemyAlertsTheCompanionOnlyInACareerLevelWithAPartner) {
  struct Case {
    const char* what;
    int level, mode;
    bool partner, alerted;
  };
  // The first case meets every condition. Each of the others changes just one of them: the level,
  // the mode or the partner.
  const Case cases[] = {
      {"career level with a mate", 3, 0, true, true},
      {"tutorial level", 1, 0, true, false},
      {"free mode", 3, 1, true, false},
      {"no companion in the level", 3, 0, false, false},
  };
  Build();
  GameObject* levelRoot = GameObject::Create("Level");
  auto* level = levelRoot->AddComponent<LevelObjectivesChecker>();
  auto* mate = GameObject::Create("Lioness")->AddComponent<LionesFollow>();
  Run(0.02);
  GameObject* enemy = GameObject::Create("Hyena");
  enemy->tag = "Enemy";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MainMenu::levelNumber = c.level;
    SetMode(c.mode);
    level->haspartner = c.partner;
    // The same enemy is used throughout, so an alert left from an earlier case would pass for a
    // new one if this were not cleared.
    mate->Enemy = nullptr;
    Collision contact;
    contact.gameObject = enemy;
    controller->OnCollisionEnter(contact);
    EXPECT_EQ(BlendTreeController::ColliedEnenmy.get(), enemy);
    EXPECT_EQ(mate->Enemy.get() == enemy, c.alerted);
  }
}

// Running: the stick pushed far in any direction, or a run key with any movement.
TEST_F(Controller, RunningComesFromAFarStickInAnyDirectionOrFromTheRunKey) {
  struct Case {
    const char* what;
    float h, v;
    bool shift, runs;
  };
  // On the diagonal neither axis passes 0.6 on its own, so the two must be weighed together for it
  // to count as far. Shift lowers that demand but still needs some movement.
  const Case cases[] = {
      {"forward, far", 0, 1, false, true},        {"sideways, far", -1, 0, false, true},
      {"back, far", 0, -0.9f, false, true},       {"diagonal, far", 0.5f, 0.5f, false, true},
      {"half a stick", 0.3f, 0.3f, false, false}, {"half a stick with Shift", 0.3f, 0.3f, true, true},
      {"Shift alone", 0, 0, true, false},
  };
  Build();
  Run(0.02);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Input::SetAxis(InputSource::Touch, Input::kHorizontal, c.h);
    Stick(c.v);
    // Set in every case, false included, so that a key held in one case is released in the next.
    Input::SetKey(InputSource::Keyboard, "Left Shift", c.shift);
    // Starting below full lets stamina move either way: it drops if the creature runs and refills
    // if it does not.
    controller->Stamina = 80;
    Run(0.5);
    EXPECT_EQ(controller->useStamina, c.runs);
    EXPECT_EQ(controller->Stamina < 80, c.runs);
  }
}

// An attack turns the creature to an enemy inside its cone during the wind-up; one outside the
// cone is left alone, as is one beyond the attack's reach.
TEST_F(Controller, AnAttackTurnsToAnEnemyInsideItsConeDuringTheWindUp) {
  struct Case {
    const char* what;
    float bearing;   // degrees right of the creature's heading
    float distance;  // metres from the creature to the enemy's middle
    bool fire;       // the fire breath, else the claw
    bool turns;
  };
  // The cone reaches 70 degrees to either side of the heading, so 45 and -45 are inside and 100 is
  // outside. The enemy at 4.5 is within the cone but past the claw's reach of 2.4, while the
  // fire's reach of 7 covers its cases at 5.
  const Case cases[] = {
      {"claw, 45 degrees", 45, 2.0f, false, true},   {"claw, 100 degrees", 100, 2.0f, false, false},
      {"claw, -45 degrees", -45, 2.0f, false, true}, {"claw, out of reach", 45, 4.5f, false, false},
      {"fire, 45 degrees", 45, 5.0f, true, true},    {"fire, 100 degrees", 100, 5.0f, true, false},
  };
  Build();
  controller->ClawReach = 2.4f;
  controller->FireReach = 7.0f;
  controller->AimCone = 70;
  GameObject* goat = GameObject::Create("Goat");
  goat->tag = "Enemy";
  goat->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.6f));
  goat->AddComponent<Tarv_Health>();
  Run(0.02);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case may have turned the creature, and the bearings are measured from a heading
    // along +Z.
    lion->transform().SetRotation(glm::quat(1, 0, 0, 0));
    // Bearings run clockwise from +Z, so sine gives x and cosine gives z: 45 degrees at 2 metres
    // is about (1.41, 0, 1.41).
    const float a = glm::radians(c.bearing);
    goat->transform().SetPosition({std::sin(a) * c.distance, 0, std::cos(a) * c.distance});
    Run(0.04);  // the body moves with its object at the next step
    // The target ring offers only what a claw would strike: nothing beyond the claw's reach.
    const bool marked = controller->NextAttackTarget().target == goat;
    // The mark follows the claw even in the fire cases: at 5 metres the enemy is within the fire's
    // reach but stays unmarked.
    EXPECT_EQ(marked, std::abs(c.bearing) <= 70 && c.distance < 2.4f);
    if (c.fire) {
      controller->FireAttack();
    } else {
      controller->Attack();
    }
    // Runs to about when the hit window opens, 1.0 second for the fire and 0.6 for the claw, by
    // which time the turn must be complete.
    Run(c.fire ? 1.0 : 0.6);
    const glm::vec3 f = lion->transform().forward();
    // The inverse of the placement above, so the yaw can be compared directly with the bearing.
    const float yaw = glm::degrees(std::atan2(f.x, f.z));
    EXPECT_NEAR(yaw, c.turns ? c.bearing : 0.0f, 1.0f);
    EXPECT_NEAR(f.y, 0.0f, 1e-4f) << "the creature stays upright";
    const float held = yaw;
    // Together with the wind-up this makes 2.6 seconds for the fire and 1.0 for the claw, past the
    // end of either attack, so the next case starts with none under way.
    Run(c.fire ? 1.6 : 0.4);  // the rest of the attack: it holds still
    const glm::vec3 g = lion->transform().forward();
    EXPECT_NEAR(glm::degrees(std::atan2(g.x, g.z)), held, 0.01f);
  }
}

// The choice of target is read directly, with no attack made. No step runs between the changes, so
// the flags must be consulted at the moment of the call.
TEST_F(Controller, AnAttackDoesNotTurnToADeadOrPacifiedEnemy) {
  Build();
  GameObject* goat = GameObject::Create("Goat");
  goat->tag = "Enemy";
  goat->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.6f));
  auto* goatHealth = goat->AddComponent<Tarv_Health>();
  auto* ai = goat->AddComponent<EnemyAI>();  // without a target it stands still
  // About 2 metres away at 45 degrees, and it stays there, so only the flags can rule the goat
  // out.
  goat->transform().SetPosition({1.4f, 0, 1.4f});
  Run(0.04);
  // Shows that the goat is a valid target first; without this the null results below would prove
  // nothing.
  EXPECT_EQ(controller->NextAttackTarget().target, goat);
  ai->Dead = true;  // a friend now
  EXPECT_EQ(controller->NextAttackTarget().target, nullptr);
  // Put back so that the next result rests on the health flag alone.
  ai->Dead = false;
  goatHealth->isdead = true;
  EXPECT_EQ(controller->NextAttackTarget().target, nullptr);
}

}  // namespace
}  // namespace wr::test
