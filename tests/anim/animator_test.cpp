// The animator's state machine: transitions, triggers, exit time, events, Play, parameters
// and how the AnimationSystem drives it through the frame.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Reflection.hpp"
#include "platform/Time.hpp"
#include "platform/anim/AnimationSystem.hpp"
#include "platform/anim/Animator.hpp"

namespace wr {
namespace {

// Records the animation events it receives, with the state's time at the call.
class EventProbe : public Behaviour {
 public:
  std::vector<std::string> calls;
  // Kept in step with calls: entry i is the state's normalised time when call i arrived, or -1
  // when no animator is linked.
  std::vector<float> times;
  Animator* animator = nullptr;
  // Runs after the call has been recorded, so a test may hide the object here and still find the
  // Step in calls.
  std::function<void()> onStep;

  static void Describe() {
    // These names are what the "function" entries of the state machine's events refer to.
    Reflection::Class<EventProbe>("AnimTestEventProbe").Op("Step", &EventProbe::Step).Op("Roar", &EventProbe::Roar);
  }
  void Step() { Note("Step"); if (onStep) onStep(); }
  void Roar() { Note("Roar"); }

 private:
  void Note(const char* what) {
    calls.emplace_back(what);
    times.push_back(animator ? animator->normalizedTime() : -1.0f);
  }
};

// The machine shared by most tests. Walk lists its events out of time order on purpose, so the
// tests can see them sorted. Jump can leave only at 0.9 of its 0.5 s, that is after 0.45 s, unless
// Death cuts in. Only Idle to Walk has a blend duration.
constexpr const char* kMachine = R"({
  "parameters": [
    {"name": "Walk", "type": "bool"},
    {"name": "Move", "type": "int"},
    {"name": "vertical", "type": "float", "default": 0.5},
    {"name": "Jump", "type": "trigger"},
    {"name": "Death", "type": "trigger"}
  ],
  "states": [
    {"name": "Idle", "length": 2, "loop": true},
    {"name": "Walk", "length": 1, "loop": true,
     "events": [{"time": 0.75, "function": "Roar"}, {"time": 0.25, "function": "Step"}]},
    {"name": "Jump", "length": 0.5},
    {"name": "Death", "length": 1},
    {"name": "Run", "loop": true, "blend": {"parameter": "vertical", "motions": [
      {"clip": "trot", "threshold": 0, "length": 1}, {"clip": "gallop", "threshold": 1, "length": 0.5}]}}
  ],
  "transitions": [
    {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Walk", "equals": true}], "duration": 0.2},
    {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Walk", "equals": false}]},
    {"from": "Idle", "to": "Jump", "conditions": [{"parameter": "Jump"}]},
    {"from": "Jump", "to": "Idle", "exitTime": 0.9},
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Move", "greater": 1}]},
    {"from": "*", "to": "Death", "conditions": [{"parameter": "Death"}]}
  ]
})";

// Most tests step one animator by hand through Advance. Those that check the system's part run
// engine frames instead.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EventProbe::Describe();
    engine.AddSystem(&system);
  }

  // Each call builds a new object and points object and probe at it. Animators made earlier live
  // on in the engine, but their probes can no longer be reached through the fixture.
  Animator& Make(const char* machine = kMachine) {
    AnimatorController::LoadResult loaded = AnimatorController::FromText(machine, "test.json");
    // A machine that does not load is reported with its parse error, which matters for the tests
    // that assemble their text from pieces.
    EXPECT_TRUE(loaded) << loaded.error;
    object = GameObject::Create("Beast");
    probe = object->AddComponent<EventProbe>();
    Animator* a = object->AddComponent<Animator>();
    a->SetController(loaded.controller);
    probe->animator = a;
    return *a;
  }

  AnimationSystem system;  // outlives the engine, as in a game run
  Engine engine;
  GameObject* object = nullptr;
  EventProbe* probe = nullptr;
};

TEST_F(AnimatorTest, TriggerFiresItsTransitionAndIsConsumedByIt) {
  Animator& a = Make();
  // A trigger reads as true through GetBool from the moment it is set until a transition or
  // ResetTrigger clears it.
  a.SetTrigger("Jump");
  EXPECT_TRUE(a.GetBool("Jump"));
  a.Advance(0.1f);
  EXPECT_EQ(a.currentStateName(), "Jump");
  EXPECT_FALSE(a.GetBool("Jump")) << "the transition consumes its trigger";
  // A trigger that no transition out of the current state uses waits until one does.
  a.SetTrigger("Jump");
  // Jump is now at 0.2 of its length, short of its exit time of 0.9, and its only other way out
  // needs Death. The trigger has nothing to fire.
  a.Advance(0.1f);
  EXPECT_EQ(a.currentStateName(), "Jump");
  EXPECT_TRUE(a.GetBool("Jump"));
  a.ResetTrigger("Jump");
  EXPECT_FALSE(a.GetBool("Jump"));
}

TEST_F(AnimatorTest, ExitTimeHoldsANonLoopingStateUntilItsPoint) {
  Animator& a = Make();
  a.Play("Jump");
  a.Advance(0.4f);  // 0.8 of 0.5 s
  EXPECT_EQ(a.currentStateName(), "Jump");
  a.Advance(0.06f);  // 0.92
  EXPECT_EQ(a.currentStateName(), "Idle");
  // The new state starts at zero. The part of the step that lay beyond the exit point is not
  // carried into it.
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.0f);
}

// An exit time on a looping state is a point passed once in each loop, not a threshold that stays
// open. Conditions that become true after it have to wait for the next loop.
TEST_F(AnimatorTest, LoopingExitTimeIsTakenOnlyAtTheCrossingWhileConditionsHold) {
  Animator& a = Make(R"({
    "parameters": [{"name": "Go", "type": "bool"}],
    "states": [{"name": "A", "length": 1, "loop": true}, {"name": "B", "length": 1}],
    "transitions": [{"from": "A", "to": "B", "exitTime": 0.5, "conditions": [{"parameter": "Go", "equals": true}]}]
  })");
  a.Advance(0.6f);  // passes 0.5 with Go clear
  a.SetBool("Go", true);
  a.Advance(0.3f);  // 0.9: no crossing in this advance
  EXPECT_EQ(a.currentStateName(), "A");
  a.Advance(0.65f);  // 1.55 crosses the next loop's 0.5
  EXPECT_EQ(a.currentStateName(), "B");
}

// Death can be reached from any state, even in the middle of a blend, but it is not a way from
// Death to itself. Otherwise a repeated trigger would keep an animal at the start of its death.
TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateButDoesNotRestartItsTarget) {
  Animator& a = Make();
  a.SetBool("Walk", true);
  a.Advance(0.1f);
  ASSERT_EQ(a.currentStateName(), "Walk");
  ASSERT_TRUE(a.IsInTransition());
  a.SetTrigger("Death");
  a.Advance(0.05f);  // cuts into the Idle -> Walk blend
  EXPECT_EQ(a.currentStateName(), "Death");
  a.Advance(0.3f);
  a.SetTrigger("Death");
  a.Advance(0.1f);
  EXPECT_EQ(a.currentStateName(), "Death");
  // The two last steps add up to 0.3 + 0.1 of a 1 s state. A restart would have left the time at
  // or near zero.
  EXPECT_NEAR(a.normalizedTime(), 0.4f, 1e-5f) << "no restart of the state it is already in";
}

TEST_F(AnimatorTest, BlendRunsForItsDurationWithThePreviousStateUnderIt) {
  Animator& a = Make();
  a.SetBool("Walk", true);
  // However long the step is, the state changes at its end and the blend starts at weight 0. The
  // blend lasts 0.2 s, so 0.1 s more gives 0.5 and another 0.1 s completes it.
  a.Advance(0.5f);
  ASSERT_EQ(a.currentStateName(), "Walk");
  ASSERT_NE(a.previousState(), nullptr);
  EXPECT_EQ(a.previousState()->name, "Idle");
  EXPECT_FLOAT_EQ(a.blendWeight(), 0.0f);
  a.Advance(0.1f);
  EXPECT_NEAR(a.blendWeight(), 0.5f, 1e-5f);
  a.Advance(0.1f);
  EXPECT_FALSE(a.IsInTransition());
  EXPECT_FLOAT_EQ(a.blendWeight(), 1.0f);
}

// Greater and less are strict. The row with 0.6f against 0.6 expects no transition, and this needs
// the threshold held as a float: widened to double, 0.6f is slightly more than 0.6 and would count
// as greater.
TEST_F(AnimatorTest, ConditionsCompareParametersByTheirType) {
  struct Case {
    const char* condition;
    int move;
    float vertical;
    bool fires;
  };
  const Case cases[] = {
      {R"({"parameter": "Move", "greater": 1})", 2, 0, true},
      {R"({"parameter": "Move", "greater": 1})", 1, 0, false},
      {R"({"parameter": "Move", "less": 0})", -1, 0, true},
      {R"({"parameter": "Move", "equals": 3})", 3, 0, true},
      {R"({"parameter": "Move", "notEquals": 0})", 0, 0, false},
      {R"({"parameter": "vertical", "greater": 0.6})", 0, 0.6f, false},
      {R"({"parameter": "vertical", "greater": 0.6})", 0, 0.61f, true},
      {R"({"parameter": "vertical", "less": 0.36})", 0, 0.2f, true},
  };
  for (const Case& c : cases) {
    const std::string machine = std::string(R"({"parameters": [{"name": "Move", "type": "int"},
      {"name": "vertical", "type": "float"}],
      "states": [{"name": "A", "length": 1, "loop": true}, {"name": "B", "length": 1}],
      "transitions": [{"from": "A", "to": "B", "conditions": [)") + c.condition + "]}]}";
    Animator& a = Make(machine.c_str());
    // Both parameters are written for every row, though its condition reads only one of them. The
    // other must have no influence.
    a.SetInteger("Move", c.move);
    a.SetFloat("vertical", c.vertical);
    a.Advance(0.01f);
    EXPECT_EQ(a.currentStateName() == "B", c.fires) << c.condition << " move=" << c.move << " vertical=" << c.vertical;
  }
}

// A state that looked and found no transition to take looks again only after a write changes a
// value; every kind of write must count, or the animal would stand in its state for good.
TEST_F(AnimatorTest, AStateThatFoundNothingToTakeSeesEveryKindOfWrite) {
  // The functions in the table refer to these handles by reference, so they are declared before it
  // and have to outlive it.
  AnimatorParam goHandle{"Go", AnimatorParameterType::Bool};
  AnimatorParam cueHandle{"Cue", AnimatorParameterType::Trigger};
  struct Case {
    const char* name;
    const char* condition;
    std::function<void(Animator&)> write;
  };
  // Every condition is false with the starting values: Go, Count and Cue are unset, Pace starts at
  // 1 and Held starts true. The write in each row is therefore the one thing that can open the
  // transition.
  const Case cases[] = {
      {"bool", R"({"parameter": "Go", "equals": true})", [](Animator& a) { a.SetBool("Go", true); }},
      {"bool handle", R"({"parameter": "Go", "equals": true})", [&](Animator& a) { a.SetBool(goHandle, true); }},
      {"int", R"({"parameter": "Count", "greater": 2})", [](Animator& a) { a.SetInteger("Count", 3); }},
      {"float", R"({"parameter": "Pace", "less": 0.5})", [](Animator& a) { a.SetFloat("Pace", 0.25f); }},
      {"trigger", R"({"parameter": "Cue"})", [](Animator& a) { a.SetTrigger("Cue"); }},
      {"trigger handle", R"({"parameter": "Cue"})", [&](Animator& a) { a.SetTrigger(cueHandle); }},
      {"bool to false", R"({"parameter": "Held", "equals": false})", [](Animator& a) { a.SetBool("Held", false); }},
  };
  for (const Case& c : cases) {
    const std::string machine = std::string(R"({"parameters": [{"name": "Go", "type": "bool"},
      {"name": "Count", "type": "int"}, {"name": "Pace", "type": "float", "default": 1},
      {"name": "Cue", "type": "trigger"}, {"name": "Held", "type": "bool", "default": true}],
      "states": [{"name": "A", "length": 1, "loop": true}, {"name": "B", "length": 1}],
      "transitions": [{"from": "A", "to": "B", "conditions": [)") + c.condition + "]}]}";
    Animator& a = Make(machine.c_str());
    // Several advances with nothing to take bring the animator into the state where it no longer
    // evaluates its transitions.
    for (int i = 0; i < 3; ++i) a.Advance(0.1f);  // nothing holds: it stops looking
    // Both values are already held, so neither write may open a transition in any row.
    a.SetBool("Go", false);  // writes that change nothing
    a.SetInteger("Count", 0);
    ASSERT_EQ(a.currentStateName(), "A") << c.name;
    // One single write, then one advance. If that kind of write did not mark the parameters as
    // changed, the state would still be A.
    c.write(a);
    a.Advance(0.1f);
    EXPECT_EQ(a.currentStateName(), "B") << c.name;
  }
}

// The state's own transitions wait while a blend into it runs; one whose conditions already held
// is taken the moment the blend ends, with no write to prompt it.
TEST_F(AnimatorTest, ATransitionHeldBackByABlendIsTakenWhenTheBlendEnds) {
  // Go is true from the beginning and never written again, so the condition from B to C holds
  // during the whole blend from A. Only the end of the blend can let it through.
  Animator& a = Make(R"({
    "parameters": [{"name": "Go", "type": "bool"}],
    "states": [{"name": "A", "length": 1, "loop": true}, {"name": "B", "length": 1, "loop": true},
               {"name": "C", "length": 1, "loop": true}],
    "transitions": [{"from": "A", "to": "B", "duration": 0.3, "conditions": [{"parameter": "Go", "equals": true}]},
                    {"from": "B", "to": "C", "conditions": [{"parameter": "Go", "equals": true}]}]})");
  a.SetBool("Go", true);
  a.Advance(0.1f);
  ASSERT_EQ(a.currentStateName(), "B");
  // These steps bring the 0.3 s blend to 0.2 s. B is still being blended in and must not be left
  // yet.
  for (int i = 0; i < 2; ++i) a.Advance(0.1f);
  EXPECT_EQ(a.currentStateName(), "B") << "still blending";
  a.Advance(0.15f);  // the blend ends in this advance
  // A further short advance, so the check does not depend on whether the transition is taken in
  // the step that ends the blend or in the one after it.
  a.Advance(0.05f);
  EXPECT_EQ(a.currentStateName(), "C");
}

TEST_F(AnimatorTest, EventsFireAtTheirTimesOncePerLoopInTimeOrder) {
  Animator& a = Make();
  // Keeps Walk in place: with the parameter false, the condition of its transition back to Idle
  // would hold.
  a.SetBool("Walk", true);
  a.Play("Walk");
  for (int i = 0; i < 20; ++i) a.Advance(0.1f);  // two loops in small steps
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Step", "Roar", "Step", "Roar"}));
  ASSERT_EQ(probe->times.size(), 4u);
  // An event is delivered in the step that passes its time, and by then the clock shows the end of
  // that step: 0.25 lies between 0.2 and 0.3, so the probe reads 0.3.
  EXPECT_NEAR(probe->times[0], 0.3f, 1e-4f) << "seen in the frame that passes 0.25";
}

TEST_F(AnimatorTest, ALongFrameStillFiresEveryEventItPasses) {
  Animator& a = Make();
  a.Play("Walk");
  a.Advance(2.5f);  // 0 -> 2.5: both events of loops 0 and 1, Step of loop 2
  // Step at 0.25, 1.25 and 2.25, Roar at 0.75 and 1.75. The order follows time and not the order
  // in the file, where Roar stands first.
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Step", "Roar", "Step", "Roar", "Step"}));
  a.Advance(0.2f);  // 2.7: nothing new
  EXPECT_EQ(probe->calls.size(), 5u);
}

// An event at exactly zero lies on the edge of the first step, so the start of a state has to
// count as passed. Play begins the state anew and makes the event due again, even when that state
// is the current one.
TEST_F(AnimatorTest, AnEventAtTimeZeroFiresOnEntryAndPlayRestartsTheState) {
  Animator& a = Make(R"({"states": [{"name": "Roar", "length": 1,
                          "events": [{"time": 0, "function": "Roar"}]}]})");
  a.Advance(0.1f);
  EXPECT_EQ(probe->calls.size(), 1u);
  a.Advance(2.0f);  // non-looping: once only
  EXPECT_EQ(probe->calls.size(), 1u);
  a.Play("Roar");
  a.Advance(0.1f);
  EXPECT_EQ(probe->calls.size(), 2u);
}

TEST_F(AnimatorTest, AnEventThatHidesTheObjectStopsTheRestOfTheFrame) {
  Animator& a = Make();
  // Step comes at 0.25 and Roar at 0.75, and a single step of 0.9 passes both. Once the first has
  // hidden the object, the second must not reach it.
  probe->onStep = [this] { object->SetActive(false); };
  a.Play("Walk");
  a.Advance(0.9f);
  EXPECT_EQ(probe->calls, std::vector<std::string>{"Step"});
}

TEST_F(AnimatorTest, AnEventWithoutAReceiverIsLoggedOnce) {
  Animator& a = Make(R"({"states": [{"name": "A", "length": 1, "loop": true,
                          "events": [{"time": 0.5, "function": "Nobody"}]}]})");
  // Passes the event at 0.5, 1.5 and 2.5, three misses that may leave only one line in the log.
  a.Advance(3.0f);
  int lines = 0;
  // The comparison adds 1 for each line that holds the quoted name and 0 for the others.
  for (const std::string& l : Log::Lines()) lines += l.find("'Nobody'") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(AnimatorTest, PlayByNameJumpsAtOnceAndIgnoresUnknownNames) {
  Animator& a = Make();
  // The second argument is a normalised time, not seconds. Play takes effect during the call,
  // without an advance and without a blend.
  a.Play("Death", 0.5f);
  EXPECT_EQ(a.currentStateName(), "Death");
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
  EXPECT_FALSE(a.IsInTransition());
  // An unknown name leaves the current state as it is.
  a.Play("Flying");
  a.Play("Flying");
  EXPECT_EQ(a.currentStateName(), "Death");
  EXPECT_TRUE(Log::Contains("no state 'Flying'"));
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreIgnoredWithOneLineEach) {
  Animator& a = Make();
  a.SetBool("Fly", true);
  a.SetBool("Fly", false);
  // A write of the wrong type is dropped and not converted, so Move still reads 0 below.
  a.SetFloat("Move", 2.0f);  // Move is an int
  EXPECT_FALSE(a.GetBool("Fly"));
  EXPECT_EQ(a.GetInteger("Move"), 0);
  EXPECT_FLOAT_EQ(a.GetFloat("vertical"), 0.5f) << "the file's default";
  // Fly is written twice and also read, yet it gets one line. Each kind of mistake is counted
  // separately, as one must not hide the other.
  int fly = 0, move = 0;
  for (const std::string& l : Log::Lines()) {
    fly += l.find("no parameter 'Fly'") != std::string::npos;
    move += l.find("'Move' is a int, not a float") != std::string::npos;
  }
  EXPECT_EQ(fly, 1);
  EXPECT_EQ(move, 1);
}

TEST_F(AnimatorTest, ABlendedStateMixesItsMotionsByTheParameter) {
  Animator& a = Make();
  a.Play("Run");
  // The motions stand at thresholds 0 and 1, so 0.25 weighs them 0.75 and 0.25. The length is
  // mixed in the same way: 0.75 * 1 + 0.25 * 0.5 = 0.875 s.
  a.SetFloat("vertical", 0.25f);
  AnimatorMix mix = a.currentMix();
  ASSERT_EQ(mix.count, 2);
  EXPECT_EQ(mix.clips[0].clip, "trot");
  EXPECT_FLOAT_EQ(mix.clips[0].weight, 0.75f);
  EXPECT_FLOAT_EQ(mix.clips[1].weight, 0.25f);
  a.Advance(0.875f);  // mixed length 0.875 s: one loop
  EXPECT_NEAR(a.normalizedTime(), 1.0f, 1e-5f);
  // Beyond the last threshold the value is held at the end of the range, which leaves one motion,
  // where an unclamped mix would give trot a negative weight.
  a.SetFloat("vertical", 3.0f);
  mix = a.currentMix();
  ASSERT_EQ(mix.count, 1);
  EXPECT_EQ(mix.clips[0].clip, "gallop");
}

// Normalised time equals seconds here, because Walk is 1 s long. After the first frame the time
// must stay at 0.25, first under a time scale of zero and then with the component disabled.
TEST_F(AnimatorTest, TheSystemAdvancesActiveAnimatorsByTheScaledFrameTime) {
  Animator& a = Make();
  // Without this the transition from Walk back to Idle would be open, and the time read below
  // could belong to another state.
  a.SetBool("Walk", true);
  a.Play("Walk");
  engine.Frame(0.25);
  EXPECT_NEAR(a.normalizedTime(), 0.25f, 1e-5f);
  Time::SetTimeScale(0.0f);
  engine.Frame(0.25);
  EXPECT_NEAR(a.normalizedTime(), 0.25f, 1e-5f) << "paused";
  Time::SetTimeScale(1.0f);
  a.SetEnabled(false);
  engine.Frame(0.25);
  EXPECT_NEAR(a.normalizedTime(), 0.25f, 1e-5f) << "disabled";
  // A disabled animator is taken out of the system altogether, not merely passed over.
  EXPECT_EQ(system.animatorCount(), 0u);
}

// A handle remembers the slot its name was found in. That slot is only valid for the machine it
// was looked up in, so a change of controller has to make it look again.
TEST_F(AnimatorTest, AParameterHandleWritesItsSlotAndFollowsASwappedStateMachine) {
  Animator& a = Make();
  AnimatorParam walk{"Walk", AnimatorParameterType::Bool};
  AnimatorParam jump{"Jump", AnimatorParameterType::Trigger};
  AnimatorParam fly{"Fly", AnimatorParameterType::Bool};
  a.SetBool(walk, true);
  a.SetTrigger(jump);
  // The handle is written twice because a failed lookup has to be remembered too, otherwise each
  // write would log the name again.
  a.SetBool(fly, true);
  a.SetBool(fly, false);
  EXPECT_TRUE(a.GetBool("Walk"));
  EXPECT_TRUE(a.GetBool("Jump"));
  // The same names in other slots: a handle resolved against the first machine must look again.
  AnimatorController::LoadResult other = AnimatorController::FromText(R"({
    "parameters": [{"name": "Jump", "type": "trigger"}, {"name": "Run", "type": "bool"}, {"name": "Walk", "type": "bool"}],
    "states": [{"name": "Idle", "length": 1, "loop": true}]})", "other.json");
  ASSERT_TRUE(other) << other.error;
  a.SetController(other.controller);
  // In the first machine Walk is the first parameter, in the second it is the third, behind Jump
  // and Run. A handle that kept its old slot would write to Jump, which the checks on the other
  // two parameters would reveal.
  a.SetBool(walk, true);
  EXPECT_TRUE(a.GetBool("Walk"));
  EXPECT_FALSE(a.GetBool("Run"));
  EXPECT_FALSE(a.GetBool("Jump"));
  int misses = 0;
  for (const std::string& l : Log::Lines()) misses += l.find("no parameter 'Fly'") != std::string::npos;
  EXPECT_EQ(misses, 1) << "a missing name is logged once, not on every write";
}

// A frame of 0.1 s is 0.05 of the 2 s state. After 5 frames an animator that is kept current
// stands at 0.25, while a resting one may show anything from 0.10 to that value.
TEST_F(AnimatorTest, ARestingAnimatorKeepsUpInCoarseStepsAndIsCurrentOnceWoken) {
  Animator& a = Make(R"({
    "parameters": [{"name": "Go", "type": "bool"}],
    "states": [{"name": "Idle", "length": 2, "loop": true}, {"name": "Walk", "length": 1, "loop": true}],
    "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Go", "equals": true}]}]})");
  a.SetResting(true);
  ASSERT_TRUE(a.resting());
  bool lagged = false;
  for (int frame = 1; frame <= 5; ++frame) {
    engine.Frame(0.1);
    EXPECT_LE(a.normalizedTime(), 0.05f * static_cast<float>(frame) + 1e-5f);
    EXPECT_GE(a.normalizedTime(), 0.05f * static_cast<float>(frame - 3) - 1e-5f) << "at most three frames behind";
    // Remembers whether the clock was behind in at least one frame. Without it the test would also
    // pass for an animator that never rested.
    lagged = lagged || a.normalizedTime() < 0.05f * static_cast<float>(frame) - 1e-5f;
  }
  EXPECT_TRUE(lagged) << "a resting animator skips frames";
  a.SetBool("Go", true);
  engine.Frame(0.1);
  // Waking settles the time still owed, transitions included, so the state can be read at once
  // without another frame.
  a.SetResting(false);
  EXPECT_EQ(a.currentStateName(), "Walk") << "woken, it has taken the transition it was owed";
  EXPECT_FALSE(a.resting());

  Animator& withEvents = Make();  // events are game logic: that machine never rests
  withEvents.SetResting(true);
  EXPECT_FALSE(withEvents.resting());
}

// A resting animator with nothing to decide is left alone for many frames; whatever could change
// that (a write, a read of its time, waking) first brings its clock to where frame-by-frame
// advances would have, so an exit time is met on the same loop as ever.
TEST_F(AnimatorTest, ALongRestEndsWhereFrameByFrameAdvancesWouldHaveLeftIt) {
  const char* machine = R"({
    "parameters": [{"name": "Go", "type": "bool"}],
    "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Walk", "length": 1, "loop": true}],
    "transitions": [{"from": "Idle", "to": "Walk", "exitTime": 0.5, "conditions": [{"parameter": "Go", "equals": true}]}]})";
  // Two animators with the same machine go through the same frames. The one that never rests gives
  // the values that the resting one is measured against.
  Animator& awake = Make(machine);
  Animator& rests = Make(machine);
  rests.SetResting(true);
  for (int frame = 0; frame < 40; ++frame) engine.Frame(0.1);  // 4 s: the state is at loop 4
  // Go is set at loop 4.0, so the next exit point is 4.5. If the four owed seconds were only added
  // after this write, they would pass an earlier exit point with Go already true and leave Idle
  // too soon.
  for (Animator* a : {&awake, &rests}) a->SetBool("Go", true);
  engine.Frame(0.1);
  engine.Frame(0.1);
  EXPECT_EQ(rests.currentStateName(), "Idle") << "the rest did not carry it past the next exit point";
  // These frames pass 4.5, so both change to Walk. A lag of three frames is 0.3 of its 1 s loop.
  // Two such lags make 0.6, and the limit of 0.61 leaves room for rounding.
  for (int frame = 0; frame < 20; ++frame) engine.Frame(0.1);  // in Walk now: another long rest
  // Its transition came on a stride and its clock is read between strides: each lags by three frames at most.
  EXPECT_NEAR(rests.normalizedTime(), awake.normalizedTime(), 0.61f) << "its banked time was kept";
  EXPECT_EQ(rests.currentStateName(), "Walk");
}

// The owner says "rest" once, when its view changes: the word holds through the animator being
// hidden and shown again, and the time owed while it rested comes along; only a state machine
// with events refuses it.
TEST_F(AnimatorTest, TheWordToRestHoldsUntilTheOwnerChangesIt) {
  Animator& a = Make(R"({"states": [{"name": "Idle", "length": 2, "loop": true}]})");
  // Hiding an animator normally returns it to its default state. This keeps the clock, so the time
  // from before the hiding can be checked at the end.
  a.keepStateOnDisable = true;
  a.SetResting(true);
  engine.Frame(0.1);
  engine.Frame(0.1);
  object->SetActive(false);
  engine.Frame(0.1);  // hidden: it stands still and owes nothing
  object->SetActive(true);
  EXPECT_TRUE(a.resting());
  engine.Frame(0.1);
  a.SetResting(false);
  // Two frames before the hiding and one after it make 0.3 s, which is 0.15 of the 2 s loop. The
  // hidden frame would have raised it to 0.2.
  EXPECT_NEAR(a.normalizedTime(), 0.15f, 1e-5f) << "three active frames of a 2 s loop";

  // The same without keepStateOnDisable: the restart resets the state machine but must not clear
  // the wish to rest.
  Animator& b = Make(R"({"states": [{"name": "Idle", "length": 2, "loop": true}]})");
  b.SetResting(true);
  object->SetActive(false);
  object->SetActive(true);  // restarts from its default state
  EXPECT_TRUE(b.resting());
  // The refusal also applies to a machine that arrives after the wish was made, since events must
  // not be delivered late.
  b.SetController(AnimatorController::FromText(kMachine, "test.json").controller);  // has events
  EXPECT_FALSE(b.resting());
}

TEST_F(AnimatorTest, ShownAgainItRestartsFromTheDefaultState) {
  Animator& a = Make();
  // No frame runs in this test, so this value opens no transition. It is there to show that
  // parameters return to their defaults together with the state.
  a.SetInteger("Move", 5);
  a.Play("Walk");
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(a.currentStateName(), "Idle");
  EXPECT_EQ(a.GetInteger("Move"), 0);
  // With the flag set, the same hiding and showing leaves the animator in Walk.
  a.keepStateOnDisable = true;
  a.Play("Walk");
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(a.currentStateName(), "Walk");
}

TEST_F(AnimatorTest, DestroyedAnimatorLeavesTheSystem) {
  Make();
  EXPECT_EQ(system.animatorCount(), 1u);
  // The object is removed in the course of the next frame and not during this call, so the count
  // is read after a frame.
  Destroy(object);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(system.animatorCount(), 0u);
  // One more frame, to show that the system runs on with its only animator gone.
  engine.Frame(1.0 / 60);
}

}  // namespace
}  // namespace wr
