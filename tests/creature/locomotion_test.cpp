// The creature's locomotion on the real template: walking where the camera looks, the spawner's
// gating, holding still through actions, running on paid stamina, slopes, and flight.

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "content/gameplay/CreatureFactory.hpp"
#include "creature/CreatureLocomotion.hpp"
#include "creature_fixture.hpp"
#include "level/manager.hpp"
#include "platform/HeightField.hpp"
#include "platform/physics/Terrain.hpp"
#include "platform/physics/TerrainCollider.hpp"
#include "platform/render/Camera.hpp"

namespace wr::test {
namespace {

// Drives a creature by touch input through simulated time and checks its position, speed, animator
// values and ground clearance. Make builds the ground, the camera with its spawner and the
// creature, in that order, because the creature's starting height is read from the active terrain.
// Tests then set the stick or keys, run the clock and compare the result with the creature's own
// settings, so most limits follow the tuning. The stick keeps its value until it is set again,
// which several tests rely on.
class Locomotion : public CreatureTest {
 protected:
  // Ground rising `rise` metres per metre along +z, a spawner camera looking along +z, and a
  // creature of `kind` standing on the ground at the middle.
  void Make(const char* kind, float rise = 0.0f) {
    Build();
    {
      BuildScope scope;
      HeightField field = HeightField::Flat(200, 41);
      // Height depends on z alone, so walking along +z climbs, walking along -z descends, and x
      // makes no difference.
      for (int z = 0; z < field.resolution; ++z)
        for (int x = 0; x < field.resolution; ++x) field.heights[z * field.resolution + x] = rise * z * field.Spacing();
      GameObject* ground = GameObject::Create("Ground");
      // The field is 200 wide, so a corner at -100 on both axes puts the world origin in its
      // middle.
      ground->transform().SetPosition({-100, 0, -100});
      ground->AddComponent<Terrain>()->SetHeights(field);
      ground->AddComponent<TerrainCollider>();
      GameObject* cam = GameObject::Create("MainCamera");
      cam->tag = "MainCamera";
      cam->AddComponent<Camera>();
      spawner = cam->AddComponent<manager>();
    }
    Run(0.02);
    const float y = Terrain::activeTerrain()->WorldHeight(0, 0);
    // A quarter turn about the up axis makes the creature face +x while the camera looks along +z,
    // so a forward push has to turn it first.
    creature = MakePlayerCreature(kind, {0, y, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    ASSERT_NE(creature, nullptr);
    move = creature->GetComponent<CreatureLocomotion>();
    me = creature->GetComponent<BlendTreeController>();
    spawner->creaturesList = {creature};
    spawner->CameraMode = 1;  // it fell back to free flight while it had no creature
    // Half a second lets the creature settle on the ground before a test takes its first
    // measurement.
    Run(0.5);
  }
  void Stick(float h, float v) {
    Input::SetAxis(InputSource::Touch, Input::kHorizontal, h);
    Input::SetAxis(InputSource::Touch, Input::kVertical, v);
  }
  glm::vec3 Pos() const { return creature->transform().position(); }

  manager* spawner = nullptr;
  GameObject* creature = nullptr;
  CreatureLocomotion* move = nullptr;
  BlendTreeController* me = nullptr;
};

TEST_F(Locomotion, WalksWhereTheCameraLooksAtTheGaitItsClipsShow) {
  Make("lion");
  Stick(0, 0.5f);
  Run(3.0);
  const glm::vec3 f = creature->transform().forward();
  EXPECT_NEAR(f.z, 1.0f, 1e-3f);  // turned from +x to the camera's +z
  const LocomotionSettings& s = move->settings;
  // The stick's travel from the dead zone to 0.6 maps onto a gait from 0 to 0.36. If the dead zone
  // were 0.1, a push of 0.5 would give 0.36 * 0.4 / 0.5 = 0.288.
  const float gait = 0.36f * (0.5f - s.deadZone) / (0.6f - s.deadZone);
  EXPECT_NEAR(me->animator->GetFloat("vertical"), gait, 1e-3f);
  // Speed follows the same fraction between walk and trot: a gait of 0.288 is 0.8 of 0.36, so the
  // speed would lie 80% of the way from walkSpeed to trotSpeed.
  EXPECT_NEAR(move->speed(), glm::mix(s.walkSpeed, s.trotSpeed, gait / 0.36f), 1e-3f);
  EXPECT_EQ(me->animator->GetInteger("Move"), 1);
  EXPECT_TRUE(move->onGround);
  EXPECT_LT(std::abs(move->groundClearance), 0.05f);
  EXPECT_GT(Pos().z, 4.0f);

  Stick(0, 0);
  // The first second is for braking; only the two seconds after it must show no creeping.
  Run(1.0);
  const glm::vec3 rest = Pos();
  Run(2.0);
  EXPECT_LT(glm::length(Pos() - rest), 0.01f);
  EXPECT_EQ(me->animator->GetInteger("Move"), 0);
}

// Input is accepted only when the creature is in the spawner's list, UseManager is on and
// CameraMode is 1. Each case breaks one of these conditions and leaves the other two valid.
TEST_F(Locomotion, TakesTheSticksOnlyForTheSpawnersSelectedCreatureWithItsControlsOn) {
  struct Case {
    const char* what;
    void (*apply)(manager&);
  };
  const Case cases[] = {
      {"not selected", [](manager& m) { m.creaturesList.clear(); }},
      {"controls off", [](manager& m) { m.UseManager = false; }},
      {"free camera", [](manager& m) { m.CameraMode = 0; }},
  };
  Make("lion");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Restores all three conditions, since the previous case broke one and UseManager is switched
    // off at the end of each pass.
    spawner->creaturesList = {creature};
    spawner->UseManager = true;
    spawner->CameraMode = 1;
    c.apply(*spawner);
    const glm::vec3 start = Pos();
    Stick(0, 1);
    Run(1.0);
    Stick(0, 0);
    spawner->UseManager = false;  // keep the camera from flying off between cases
    EXPECT_LT(glm::length(Pos() - start), 0.05f);
    EXPECT_FALSE(move->TakesPlayerInput());
  }
}

// The stick stays pushed throughout, so the stop comes from the attack alone and walking resumes
// without a new push. The hold is still on 2.4 seconds after the mark and over by 3.2.
TEST_F(Locomotion, HoldsStillThroughTheFireAttackAndAnswersAgainAfterIt) {
  Make("lion");
  Stick(0, 0.5f);
  Run(1.0);
  ASSERT_GT(move->speed(), 1.0f);
  Mark();
  me->FireAttack();
  RunTo(0.1);
  // Taken 0.1 seconds into the attack, so the last bit of movement before the stop is not counted.
  const glm::vec3 held = Pos();
  RunTo(2.4);
  EXPECT_LT(glm::length(Pos() - held), 0.02f);
  EXPECT_FLOAT_EQ(move->speed(), 0.0f);
  RunTo(3.2);
  EXPECT_GT(move->speed(), 1.0f);
}

TEST_F(Locomotion, ADeadCreatureNoLongerAnswersTheStick) {
  Make("lion");
  me->OnDeath();
  const glm::vec3 start = Pos();
  Stick(0, 1);
  Run(2.0);
  EXPECT_LT(glm::length(Pos() - start), 0.02f);
}

// A full push reaches runSpeed and a gait of 1 while stamina lasts. Once it is spent, the same
// push is capped at the trot, which is a gait of 0.36.
TEST_F(Locomotion, RunsOnlyWhileTheControllerPaysForItWithStamina) {
  Make("lion");
  Stick(0, 1);
  Run(3.0);
  EXPECT_NEAR(move->speed(), move->settings.runSpeed, 0.05f);
  EXPECT_FLOAT_EQ(me->animator->GetFloat("vertical"), 1.0f);
  // Leaves almost nothing, so stamina runs out within the next 1.5 seconds without a long run.
  me->Stamina = 0.01f;
  Run(1.5);
  EXPECT_FALSE(me->CanRun);
  EXPECT_LE(me->animator->GetFloat("vertical"), 0.36f + 1e-4f);
  EXPECT_LE(move->speed(), move->settings.trotSpeed + 1e-3f);
}

TEST_F(Locomotion, ClimbsAndDescendsASlopeWithoutLeavingIt) {
  Make("lion", 0.3f);
  // On ground rising towards +z, a push of 1 climbs; -1 turns the creature round and takes it
  // downhill.
  for (float v : {1.0f, -1.0f}) {
    SCOPED_TRACE(v);
    Stick(0, v);
    Run(1.0);  // turned and up to speed
    float worst = 0;
    // Checks after each of 100 steps of 0.02 seconds, so a brief hop off the slope is caught even
    // if the creature lands again.
    for (int i = 0; i < 100; ++i) {
      Run(0.02);
      worst = std::max(worst, std::abs(move->groundClearance));
      ASSERT_TRUE(move->onGround) << "step " << i << ", clearance " << move->groundClearance;
    }
    EXPECT_LT(worst, 0.1f);
  }
}

TEST_F(Locomotion, AJumpLeavesTheGroundInsteadOfBeingHeldToIt) {
  Make("lion");
  const float mass = creature->GetComponent<Rigidbody>()->mass;
  me->Jump();
  // Tested right after take-off, when ground snapping could still pull the creature back down.
  Run(0.04);
  EXPECT_FALSE(move->onGround);
  float peak = 0;
  for (int i = 0; i < 100; ++i) {
    Run(0.02);
    peak = std::max(peak, move->groundClearance);
  }
  // The force acts for one step of 0.02 seconds, which gives the take-off speed v, and the rise is
  // v * v / (2 * 9.81). For example, a v of 5 m/s would peak at about 1.27 m.
  const float v = me->JumpForce * 0.02f / mass;
  EXPECT_NEAR(peak, v * v / (2 * 9.81f), 0.15f);
  EXPECT_TRUE(move->onGround);
}

// Goes through a whole flight: take-off by button, climb, descent to the lowest flying height,
// then landing. Holding "Fly Down" stops at minAltitude, and only a second press of the fly button
// brings the creature to the ground.
TEST_F(Locomotion, AWingedCreatureTakesOffClimbsAndLandsOnlyAfterALandingPress) {
  Make("dragon");
  const FlightSettings& f = move->settings.flight;
  ASSERT_TRUE(f.canFly);
  ASSERT_TRUE(hud->FlyButton->Press());
  hud->AttackButtons->SetActive(false);  // as the HUD does on the same press
  EXPECT_TRUE(move->levitating());
  EXPECT_TRUE(me->animator->GetBool("Fly"));
  // The time needed at take-off speed plus a second of margin: a height of 3 at a speed of 1.5
  // would run for 3 seconds.
  Run(f.takeOffHeight / f.takeOffSpeed + 1.0);
  EXPECT_EQ(move->flightPhase(), CreatureLocomotion::FlightPhase::Flying);
  EXPECT_GE(move->groundClearance, f.takeOffHeight - 0.1f);

  Input::SetKey(InputSource::Touch, "Fly Up", true);
  const float before = move->groundClearance;
  Run(1.0);
  Input::SetKey(InputSource::Touch, "Fly Up", false);
  // Half the nominal climb is enough, which leaves room for the creature to gather vertical speed.
  EXPECT_GT(move->groundClearance, before + f.climbSpeed * 0.5f);

  Input::SetKey(InputSource::Touch, "Fly Down", true);
  Run(10.0);
  Input::SetKey(InputSource::Touch, "Fly Down", false);
  EXPECT_TRUE(move->levitating());  // no landing without the press
  EXPECT_NEAR(move->groundClearance, f.minAltitude, 0.3f);

  hud->FlyButton->Press();
  Run(f.minAltitude / f.landingSpeed + 1.5);
  EXPECT_FALSE(move->levitating());
  // The buttons were hidden by hand after take-off, so seeing them here means that landing brought
  // them back.
  EXPECT_TRUE(Shown(hud->AttackButtons));
  EXPECT_FALSE(me->animator->GetBool("Fly"));
  EXPECT_LT(move->groundClearance, move->settings.groundSnap);
}

}  // namespace
}  // namespace wr::test
