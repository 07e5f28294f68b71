// Poses from animator states: gaits alternate and loop seamlessly, one-shots begin and end
// standing, blends honour their weight, wings beat, the dead lie down.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <filesystem>
#include <string>
#include <vector>

#include "content/models/CreaturePoser.hpp"
#include "content/models/ModelLibrary.hpp"
#include "content/models/Skinning.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/anim/AnimationSystem.hpp"
#include "platform/anim/Animator.hpp"

namespace wr {
namespace {

// Judges poses by numbers: a motion is sampled at a time, and the resulting bone turns, distances
// or posed bounds are compared with limits. For loops time counts cycles, and for one-shots 1 is
// the end. The death motion at time 0 serves as the standing pose that others are measured
// against. The later tests come at the same motions from the other side, through animator state
// names and a live animator, and expect the poses that direct sampling gives.
const CreatureModel& Model(const char* kind) {
  const CreatureModel* m = ModelLibrary::Creature(kind);
  EXPECT_NE(m, nullptr) << kind;
  return *m;
}

Pose At(const CreatureModel& m, Motion motion, float t) {
  Pose p;
  CreaturePoser::Sample(m, motion, t, p);
  return p;
}

// Forward swing of a bone turned only about the creature's side axis.
float Swing(const Pose& p, int bone) {
  // For a turn by angle a about X, x is sin(a/2) and w is cos(a/2), so the result is -a: a turn of
  // -0.4 has x = -0.199 and w = 0.980 and reads as a forward swing of 0.4. Turns about other axes
  // would make the number meaningless.
  const glm::quat q = p.rotation[static_cast<std::size_t>(bone)];
  return 2.0f * std::atan2(-q.x, q.w);
}

// The largest difference between two poses: radians of turn or metres of shift.
float Distance(const Pose& a, const Pose& b) {
  float worst = 0.0f;
  for (std::size_t i = 0; i < a.rotation.size(); ++i) {
    // The turn that leads from one rotation to the other. Its vector part has the length of the
    // sine of half the angle: for a turn of 0.2 that is 0.0998, and twice the arcsine gives 0.2
    // again. The length ignores sign, so q and -q count as the same rotation. The cap at 1 keeps
    // rounding from pushing asin outside its range, where it returns NaN.
    const glm::quat d = glm::conjugate(a.rotation[i]) * b.rotation[i];
    const float turn = 2.0f * std::asin(std::min(1.0f, glm::length(glm::vec3(d.x, d.y, d.z))));
    worst = std::max({worst, turn, glm::length(a.offset[i] - b.offset[i])});
  }
  return worst;
}

// Standing still: the first instant of the death roll, before anything moves.
Pose Standing(const CreatureModel& m) { return At(m, Motion::Death, 0.0f); }

// Height of the lowest vertex a bone carries, posed.
float Lowest(const CreatureModel& m, const Pose& p, int bone) {
  std::vector<glm::mat4> skin;
  SkinMatrices(m.skeleton, p, skin);
  // A bone that carries no vertices gives back this huge value, which fails the upper limits the
  // result is compared with.
  float low = 1e9f;
  for (const MeshVertex& v : m.mesh.vertices) {
    if (v.bone == bone) low = std::min(low, (skin[v.bone] * glm::vec4(v.position, 1.0f)).y);
  }
  return low;
}

TEST(CreaturePoser, WalkMovesLeftAndRightLegsInOppositePhase) {
  struct Pair { const char* kind; int left, right; };
  const Pair pairs[] = {{"lion", CreatureRig::kFrontLeft, CreatureRig::kFrontRight},
                        {"lion", CreatureRig::kBackLeft, CreatureRig::kBackRight},
                        {"zebra", CreatureRig::kFrontLeft, CreatureRig::kFrontRight},
                        {"chicken", CreatureRig::kBackLeft, CreatureRig::kBackRight}};
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(pair.kind);
    const CreatureModel& m = Model(pair.kind);
    // The rig translates a leg's position into the index of its upper bone in this model's
    // skeleton.
    const int left = m.rig.legUpper[static_cast<std::size_t>(pair.left)];
    const int right = m.rig.legUpper[static_cast<std::size_t>(pair.right)];
    // Swing stays within two pi either way, so the first sample replaces both starting values.
    float lo = 10.0f, hi = -10.0f;
    for (int i = 0; i < 32; ++i) {
      const float t = static_cast<float>(i) / 32.0f;
      // Half a cycle later the right leg is exactly where the left one was.
      const float l = Swing(At(m, Motion::Walk, t), left);
      // The later time runs up to 1.47, which relies on looping motions accepting times past 1.
      EXPECT_NEAR(Swing(At(m, Motion::Walk, t + 0.5f), right), l, 1e-4f) << "t " << t;
      lo = std::min(lo, l);
      hi = std::max(hi, l);
    }
    // Two legs that never moved would pass the phase check above, so the range of the swing is
    // checked as well.
    EXPECT_GT(hi - lo, 0.4f) << "the legs really swing";
  }
}

TEST(CreaturePoser, LoopingMotionsCloseWithoutAJump) {
  const Motion loops[] = {Motion::Idle, Motion::Walk, Motion::Trot, Motion::Run, Motion::WalkBack,
                          Motion::TurnLeft, Motion::Hover, Motion::Glide, Motion::FlyFast};
  for (const std::string& kind : ModelLibrary::CreatureNames()) {
    const CreatureModel& m = *ModelLibrary::Creature(kind);
    for (Motion motion : loops) {
      SCOPED_TRACE(kind + " motion " + std::to_string(static_cast<int>(motion)));
      EXPECT_LT(Distance(At(m, motion, 0.0f), At(m, motion, 1.0f)), 1e-4f);
      // Time 1 may simply wrap to time 0 and so match exactly. Looking just before the end catches
      // a loop that drifts away and snaps back.
      EXPECT_LT(Distance(At(m, motion, 0.0f), At(m, motion, 0.999f)), 0.03f);
      // Three whole cycles and a quarter must look like a quarter.
      EXPECT_LT(Distance(At(m, motion, 0.25f), At(m, motion, 3.25f)), 1e-4f) << "loops count up past 1";
    }
  }
}

TEST(CreaturePoser, OneShotsStartAndEndStanding) {
  const Motion shots[] = {Motion::Attack, Motion::Claw, Motion::Fire, Motion::Jump, Motion::Eat, Motion::Drink};
  for (const std::string& kind : ModelLibrary::CreatureNames()) {
    const CreatureModel& m = *ModelLibrary::Creature(kind);
    const Pose standing = Standing(m);
    // Idle may breathe or sway a little, so its limit is much wider than the 0.02 the one-shots
    // get.
    EXPECT_LT(Distance(At(m, Motion::Idle, 0.0f), standing), 0.3f) << "idling is near standing still";
    for (Motion motion : shots) {
      SCOPED_TRACE(kind + " motion " + std::to_string(static_cast<int>(motion)));
      EXPECT_LT(Distance(At(m, motion, 0.0f), standing), 0.02f);
      EXPECT_LT(Distance(At(m, motion, 1.0f), standing), 0.02f);
      EXPECT_LT(Distance(At(m, motion, 7.0f), standing), 0.02f) << "a one-shot holds its end";
      float most = 0.0f;
      // The motions peak at different moments, so the largest distance over four times is taken;
      // one fixed time could hit a quiet part.
      for (float t : {0.2f, 0.3f, 0.45f, 0.6f}) most = std::max(most, Distance(At(m, motion, t), standing));
      EXPECT_GT(most, 0.2f) << "the motion does something";
    }
  }
}

TEST(CreaturePoser, BlendWeightPicksEachPoseAtItsEnds) {
  const CreatureModel& m = Model("lion");
  CreaturePoser poser;
  Pose p;
  // The weight belongs to the first state: 1 gives the walk at 0.3 alone, and 0 gives the idle at
  // 0.7 alone.
  poser.Evaluate(m, "Locomotion", 0.3f, "Idle", 0.7f, 1.0f, p);
  EXPECT_LT(Distance(p, At(m, Motion::Walk, 0.3f)), 1e-6f);
  poser.Evaluate(m, "Locomotion", 0.3f, "Idle", 0.7f, 0.0f, p);
  EXPECT_LT(Distance(p, At(m, Motion::Idle, 0.7f)), 1e-6f);

  // Halfway lies between the two, for the legs of the claw swipe against a gallop.
  poser.Evaluate(m, "ClawAttack", 0.25f, "Run", 0.5f, 0.5f, p);
  const Pose claw = At(m, Motion::Claw, 0.25f);
  const Pose run = At(m, Motion::Run, 0.5f);
  const int leg = m.rig.legUpper[CreatureRig::kFrontLeft];
  const float mid = Swing(p, leg);
  // Blending rotations need not give the exact mean of the two angles, so 0.1 is allowed. The two
  // checks that follow make sure the blend is not simply one of its ends.
  EXPECT_LT(std::abs(mid - 0.5f * (Swing(claw, leg) + Swing(run, leg))), 0.1f);
  EXPECT_GT(Distance(p, claw), 0.1f);
  EXPECT_GT(Distance(p, run), 0.1f);
}

TEST(CreaturePoser, WingsBeatInFlightAndFoldOnTheGround) {
  const CreatureModel& m = Model("dragon");
  ASSERT_TRUE(m.winged);
  // The counterpart of Swing for the Z axis, about which the wings beat; here the sign is kept as
  // it is.
  const auto roll = [](const Pose& p, int bone) {
    const glm::quat q = p.rotation[static_cast<std::size_t>(bone)];
    return 2.0f * std::atan2(q.z, q.w);
  };
  for (Motion motion : {Motion::Hover, Motion::FlyFast}) {
    float lo = 10.0f, hi = -10.0f;
    for (int i = 0; i < 16; ++i) {
      const Pose p = At(m, motion, static_cast<float>(i) / 16.0f);
      const float l = roll(p, m.rig.wing[0]);
      lo = std::min(lo, l);
      hi = std::max(hi, l);
      // Mirrored wings turn by opposite angles, so one roll is the negative of the other at the
      // same instant.
      EXPECT_NEAR(l, -roll(p, m.rig.wing[1]), 1e-4f) << "the wings beat together, mirrored";
    }
    EXPECT_GT(hi - lo, 1.0f) << "full strokes";
  }
  // Folded on the ground the dragon is far narrower than with its wings spread.
  const Pose ground = At(m, Motion::Idle, 0.0f);
  const Pose glide = At(m, Motion::Glide, 0.0f);
  // The x size of the posed bounds is the width across the body, which the wings dominate once
  // they are spread.
  const float folded = PosedBounds(m.mesh, m.skeleton, &ground).size().x;
  const float spread = PosedBounds(m.mesh, m.skeleton, &glide).size().x;
  EXPECT_GT(spread, 4.0f);
  EXPECT_LT(folded, spread * 0.5f);
  // A creature without wings has no flight of its own: it keeps its ground pose.
  const CreatureModel& lion = Model("lion");
  EXPECT_LT(Distance(At(lion, Motion::Hover, 0.4f), At(lion, Motion::Idle, 0.4f)), 1e-6f);
}

TEST(CreaturePoser, TheDeadLieOnTheirSideOnTheGround) {
  for (const char* kind : {"lion", "zebra", "buffalo", "chicken", "dragon"}) {
    SCOPED_TRACE(kind);
    const CreatureModel& m = Model(kind);
    // Time 1 is the end of the fall, the pose a dead creature keeps.
    const Pose dead = At(m, Motion::Death, 1.0f);
    const ModelBox b = PosedBounds(m.mesh, m.skeleton, &dead);
    // Lying down must take away at least a quarter of the standing height. The next check allows
    // for bending: parts may dip below zero, the ground, by 0.12 of the shoulder height.
    EXPECT_LT(b.size().y, m.size.y * 0.75f);
    EXPECT_GT(b.min.y, -0.12f * m.shoulderHeight) << "not sunk into the ground";
  }
}

TEST(CreaturePoser, EatingAndDrinkingBringTheMouthDown) {
  for (const std::string& kind : ModelLibrary::CreatureNames()) {
    SCOPED_TRACE(kind);
    const CreatureModel& m = *ModelLibrary::Creature(kind);
    for (Motion motion : {Motion::Eat, Motion::Drink}) {
      // Halfway through is when the mouth should be lowest. With a shoulder height of 1 the jaw
      // must come below 0.15, while the whole body may not sink more than 0.15 under the ground.
      const Pose p = At(m, motion, 0.5f);
      EXPECT_LT(Lowest(m, p, m.rig.jaw), 0.15f * m.shoulderHeight);
      EXPECT_GT(PosedBounds(m.mesh, m.skeleton, &p).min.y, -0.15f * m.shoulderHeight);
    }
  }
}

TEST(CreaturePoser, StateAndClipNamesOfTheAnimatorsAreKnown) {
  struct Name { const char* name; std::optional<Motion> motion; };
  // Names are matched with or without a kind in front of them. Door states and the empty name must
  // give no motion, so the poser does not take them for a creature's.
  const Name table[] = {
      {"Idle", Motion::Idle},          {"Locomotion", Motion::Walk},    {"lion_walk_back", Motion::WalkBack},
      {"lion_trot", Motion::Trot},     {"cub_run", Motion::Run},        {"ClawAttack", Motion::Claw},
      {"FireAttack", Motion::Fire},    {"hyena_attack", Motion::Attack}, {"dragon_take_off", Motion::TakeOff},
      {"Flight", Motion::Hover},       {"dragon_glide", Motion::Glide}, {"dragon_fly_fast", Motion::FlyFast},
      {"Land", Motion::Land},          {"Death", Motion::Death},        {"lion_turn_left", Motion::TurnLeft},
      {"door_open", std::nullopt},     {"Closed", std::nullopt},        {"", std::nullopt}};
  for (const Name& n : table) EXPECT_EQ(MotionFromName(n.name), n.motion) << n.name;

  // Every state and clip of the creature and animal state machines poses as something.
  const std::filesystem::path dir = std::filesystem::path(WR_SOURCE_DATA_DIR) / "animators";
  int checked = 0;
  std::vector<std::string> files(ModelLibrary::CreatureNames().begin(), ModelLibrary::CreatureNames().end());
  // These state machines belong to no single kind, so the list of creature names does not include
  // them.
  files.insert(files.end(), {"lion_buttons", "lioness_follower", "cub_follower"});
  for (const std::string& kind : files) {
    const std::filesystem::path file = dir / (kind + ".json");
    // A kind without a state machine of its own is passed over, which is why the count at the end
    // must be above zero: with each file missing, the loop would otherwise succeed without
    // checking anything.
    if (!std::filesystem::exists(file)) continue;
    const AnimatorController::LoadResult loaded = AnimatorController::FromFile(file);
    ASSERT_TRUE(loaded) << loaded.error;
    for (const AnimatorStateDef& s : loaded.controller->states()) {
      EXPECT_TRUE(MotionFromName(s.name).has_value()) << file << ": state " << s.name;
      if (!s.clip.empty()) {
        EXPECT_TRUE(MotionFromName(s.clip).has_value()) << file << ": clip " << s.clip;
      }
      for (const BlendMotion& b : s.motions) EXPECT_TRUE(MotionFromName(b.clip).has_value()) << file << ": " << b.clip;
    }
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

TEST(CreaturePoser, FollowsALiveAnimatorThroughItsBlends) {
  const std::filesystem::path file = std::filesystem::path(WR_SOURCE_DATA_DIR) / "animators" / "lion.json";
  const AnimatorController::LoadResult loaded = AnimatorController::FromFile(file);
  ASSERT_TRUE(loaded) << loaded.error;
  // Declared before the engine, which is given its address: locals are destroyed in reverse order,
  // so the system outlives the engine.
  AnimationSystem system;
  Engine engine;
  engine.AddSystem(&system);
  GameObject* lionObject = GameObject::Create("Lion");
  Animator* animator = lionObject->AddComponent<Animator>();
  animator->SetController(loaded.controller);
  const CreatureModel& m = Model("lion");
  CreaturePoser poser;
  Pose p;

  // Locomotion at full speed is the run clip.
  animator->Play("Locomotion");
  animator->SetInteger("Move", 1);
  animator->SetFloat("vertical", 1.0f);
  animator->Advance(0.1f);
  poser.Evaluate(m, *animator, p);
  // The animator's own time is used for the comparison, so the test need not know how long the
  // clip is.
  EXPECT_LT(Distance(p, At(m, Motion::Run, animator->normalizedTime())), 1e-5f);

  // Death blends in over its transition, then takes over.
  animator->SetTrigger("Death");
  // Two small steps, 0.05 s together, take the trigger and land inside the transition. The
  // assertions below confirm that the weight lies strictly between 0 and 1, without which the mix
  // would prove nothing.
  animator->Advance(0.01f);
  animator->Advance(0.04f);
  ASSERT_TRUE(animator->IsInTransition());
  const float w = animator->blendWeight();
  ASSERT_GT(w, 0.0f);
  ASSERT_LT(w, 1.0f);
  // The weight belongs to the incoming state: at 0.25 the pose is three quarters run and one
  // quarter death, each at its own time.
  const std::array<MotionSample, 2> mix{MotionSample{Motion::Run, animator->previousNormalizedTime(), 1.0f - w},
                                        MotionSample{Motion::Death, animator->normalizedTime(), w}};
  Pose expected;
  poser.Mix(m, mix, expected);
  poser.Evaluate(m, *animator, p);
  EXPECT_LT(Distance(p, expected), 1e-5f);
  // Long enough to finish both the blend and the fall, so only the last death pose is left.
  animator->Advance(3.0f);
  poser.Evaluate(m, *animator, p);
  EXPECT_LT(Distance(p, At(m, Motion::Death, 1.0f)), 1e-5f);

  // Steering turns the head into the turn: to the right is towards -X.
  animator->Play("Idle");
  animator->SetFloat("Turn", 1.0f);
  // Evaluated without another Advance, so the steering is read from the parameter as it stands
  // now.
  poser.Evaluate(m, *animator, p);
  std::vector<glm::mat4> world;
  BoneTransforms(m.skeleton, &p, world);
  // The head's forward axis is +Z; the 3x3 part turns it into world space and leaves out the
  // head's position. An x of -0.2 is about 11.5 degrees to the right.
  const glm::vec3 nose = glm::mat3(world[static_cast<std::size_t>(m.rig.head)]) * glm::vec3(0.0f, 0.0f, 1.0f);
  EXPECT_LT(nose.x, -0.2f);
}

}  // namespace
}  // namespace wr
