// Per-frame hook dispatch: sleeping hooks, and long lists where most behaviours are inactive and
// others switch on and off in the middle of a pass.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Time.hpp"

namespace wr {
namespace {

using Lines = std::vector<std::string>;

enum class Which { Fixed, Frame, Late };

// Logs "name" for the hook it watches and counts every hook; `onHook` acts from inside it.
class Sleeper : public Behaviour {
 public:
  Sleeper(std::string name, Lines& log, Which watched = Which::Frame)
      : name_(std::move(name)), log_(log), watched_(watched) {}

  int calls[3] = {0, 0, 0};             // FixedUpdate, Update, LateUpdate calls
  int sleepAfterEachCall = 0;           // > 0: the watched hook sleeps this long after each call
  std::function<void()> onHook;         // runs in the watched hook

  void FixedUpdate() override { Hook(Which::Fixed); }
  void Update() override { Hook(Which::Frame); }
  void LateUpdate() override { Hook(Which::Late); }

  void Sleep(Which which, int passes) {
    if (which == Which::Fixed) SleepFixedUpdate(passes);
    if (which == Which::Frame) SleepUpdate(passes);
    if (which == Which::Late) SleepLateUpdate(passes);
  }

 private:
  void Hook(Which which) {
    ++calls[static_cast<int>(which)];
    if (which != watched_) return;
    log_.push_back(name_);
    if (sleepAfterEachCall > 0) Sleep(which, sleepAfterEachCall);
    if (onHook) onHook();
  }
  std::string name_;
  Lines& log_;
  Which watched_;
};

class CoreDispatch : public ::testing::Test {
 protected:
  Sleeper* Make(const std::string& name, Which watched = Which::Frame) {
    return GameObject::Create(name)->AddComponent<Sleeper>(name, log, watched);
  }
  Lines Take() { return std::exchange(log, {}); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(Time::kFixedDeltaTime);  // one step a frame
  }

  Lines log;
  Engine engine;
};

struct SleepCase {
  const char* name;
  Which hook;
  int sleep;  // passes skipped after every call
  int calls;  // calls in 12 passes
};

void PrintTo(const SleepCase& c, std::ostream* os) { *os << c.name; }

class CoreDispatchSleep : public CoreDispatch, public ::testing::WithParamInterface<SleepCase> {};

// A hook that sleeps n passes after each call runs on one pass in n + 1, between neighbours that
// run on every pass and keep their places around it; its other hooks run on.
TEST_P(CoreDispatchSleep, SkipsExactlyItsCountAndKeepsItsPlace) {
  const SleepCase& c = GetParam();
  Make("A", c.hook);
  Sleeper* s = Make("S", c.hook);
  Make("B", c.hook);
  s->sleepAfterEachCall = c.sleep;
  Frames(12);
  Lines want;
  for (int pass = 0; pass < 12; ++pass) {
    want.push_back("A");
    if (pass % (c.sleep + 1) == 0) want.push_back("S");
    want.push_back("B");
  }
  EXPECT_EQ(Take(), want);
  EXPECT_EQ(s->calls[static_cast<int>(c.hook)], c.calls);
  for (int k = 0; k < 3; ++k)
    if (k != static_cast<int>(c.hook)) {
      EXPECT_EQ(s->calls[k], 12) << "hook " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Hooks, CoreDispatchSleep,
                         ::testing::Values(SleepCase{"fixedOne", Which::Fixed, 1, 6},
                                           SleepCase{"fixedThree", Which::Fixed, 3, 3},
                                           SleepCase{"updateTwo", Which::Frame, 2, 4},
                                           SleepCase{"lateFive", Which::Late, 5, 2},
                                           SleepCase{"zeroSleepsNot", Which::Frame, 0, 12}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(CoreDispatch, FixedUpdateSleepsInStepsWhateverTheFrameLength) {
  Sleeper* s = Make("S", Which::Fixed);
  Frames(1);
  s->SleepFixedUpdate(4);
  engine.Frame(3 * Time::kFixedDeltaTime);  // three steps in one frame, all skipped
  EXPECT_EQ(s->calls[0], 1);
  EXPECT_EQ(s->calls[1], 2);
  engine.Frame(2 * Time::kFixedDeltaTime);  // the fourth skipped, the fifth runs
  EXPECT_EQ(s->calls[0], 2);
}

TEST_F(CoreDispatch, ASleepEndsWhenWokenOrSwitchedAndIsIgnoredBeforeStartOrWhileOff) {
  Sleeper* s = Make("S");
  s->SleepUpdate(Behaviour::kUntilWoken);  // not started yet: ignored
  Frames(1);
  EXPECT_EQ(Take(), (Lines{"S"}));

  s->SleepUpdate(Behaviour::kUntilWoken);
  Frames(5);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(s->calls[2], 6) << "only the hook asked for sleeps";
  s->WakeHooks();
  Frames(1);
  EXPECT_EQ(Take(), (Lines{"S"}));

  s->SleepUpdate(Behaviour::kUntilWoken);
  s->SetEnabled(false);
  s->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Take(), (Lines{"S"})) << "an activation wakes every hook";

  s->SetEnabled(false);
  s->SleepUpdate(Behaviour::kUntilWoken);  // inactive: ignored
  s->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Take(), (Lines{"S"}));

  s->SleepUpdate(3);
  s->SleepUpdate(0);  // a count below 1 wakes it
  Frames(1);
  EXPECT_EQ(Take(), (Lines{"S"}));
}

// Two hundred behaviours, most on inactive objects, so the ones that run sit far apart in the
// hook lists. The first one's Update switches later ones on and off, wakes one and puts an
// earlier one to sleep: the pass sees each change at that behaviour's turn.
TEST_F(CoreDispatch, ChangesMadeDuringAPassCountFromTheNextTurnInIt) {
  std::vector<Sleeper*> all;
  for (int i = 0; i < 200; ++i) all.push_back(Make(std::to_string(i)));
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->SetActive(false);
  Sleeper* off = hidden->AddComponent<Sleeper>("off", log);  // never active
  auto runs = [](int i) { return i == 5 || i == 6 || i == 63 || i == 64 || i == 130 || i == 199; };
  for (int i = 1; i < 200; ++i)
    if (!runs(i)) all[static_cast<std::size_t>(i)]->gameObject().SetActive(false);
  Frames(1);
  all[6]->SetEnabled(false);
  all[199]->SetEnabled(false);
  all[130]->SleepUpdate(Behaviour::kUntilWoken);
  Frames(1);
  EXPECT_EQ(Take(), (Lines{"0", "5", "6", "63", "64", "130", "199", "0", "5", "63", "64"}));

  bool switched = false;
  all[0]->onHook = [&] {
    if (switched) return;
    switched = true;
    all[5]->SetEnabled(false);  // later in the same word of the lists
    all[6]->SetEnabled(true);   // started before it was switched off: due at once
    all[64]->SetEnabled(false);  // the next word
    all[130]->WakeHooks();
    all[199]->SetEnabled(true);
  };
  all[63]->onHook = [&] { all[0]->SleepUpdate(1); };  // its turn in this pass is over
  Frames(2);
  EXPECT_EQ(Take(), (Lines{"0", "6", "63", "130", "199", "6", "63", "130", "199"}));
  EXPECT_EQ(off->calls[1], 0);
}

// Leaving behaviours close the holes in the lists; the ones that stay keep their order and
// their sleeps, wherever in the lists they move to.
TEST_F(CoreDispatch, BehavioursThatLeaveKeepTheRestInOrderAndAsleep) {
  std::vector<Sleeper*> all;
  for (int i = 0; i < 140; ++i) all.push_back(Make(std::to_string(i)));
  Frames(1);
  Take();
  for (int i = 0; i < 140; ++i)
    if (i % 3 != 2) Destroy(&all[static_cast<std::size_t>(i)]->gameObject());
  all[137]->gameObject().SetActive(false);
  all[134]->SleepUpdate(2);
  Frames(1);  // the last pass with the holes in place
  Take();
  Frames(2);
  Lines want;
  for (int frame = 0; frame < 2; ++frame)
    for (int i = 2; i < 140; i += 3)
      if (i != 137 && !(i == 134 && frame == 0)) want.push_back(std::to_string(i));
  EXPECT_EQ(Take(), want);
  all[137]->gameObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(Take().back(), "137");
  EXPECT_EQ(engine.behaviourCount(), 46);
}

}  // namespace
}  // namespace wr
