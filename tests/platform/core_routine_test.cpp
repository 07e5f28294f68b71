// Routines (timed sequences) and scheduled calls.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Time.hpp"

namespace wr {
namespace {

using Lines = std::vector<std::string>;

// Records "what@frame" lines; routines are written as members so they can use the log.
class Host : public Behaviour {
 public:
  explicit Host(Lines& log) : log_(log) {}
  std::function<void()> onUpdate, onFixedUpdate;

  void FixedUpdate() override {
    if (logFrames) Note("FixedUpdate");
    if (onFixedUpdate) onFixedUpdate();
  }
  void Update() override {
    if (logFrames) Note("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override {
    if (logFrames) Note("LateUpdate");
  }

  // The frame number is read when the note is made, so a line pins down when a routine got that
  // far as well as that it did.
  void Note(const std::string& what) { log_.push_back(what + "@" + std::to_string(Time::frameCount())); }

  // Both arguments are taken by value because a coroutine keeps its parameters in its own frame. A
  // reference to the caller's temporary string would dangle once the first wait suspends.
  template <class Awaitable>
  Routine WaitThenNote(Awaitable a, std::string what) {
    co_await a;
    Note(what);
  }

  // Off by default, so expected lists hold routine lines alone. Tests that check a place within
  // the frame turn it on to get the callbacks as landmarks.
  bool logFrames = false;

 private:
  Lines& log_;
};

// Counts its own destruction, so a test can see a routine frame being torn down.
struct Guard {
  int* destroyed;
  ~Guard() { ++*destroyed; }
};

// Each test starts in frame 1 at time 0 with an empty log, so a wait of n running frames begun
// straight away shows up as "@" followed by n + 1.
class CoreRoutine : public ::testing::Test {
 protected:
  void SetUp() override {
    object = GameObject::Create("Host");
    host = object->AddComponent<Host>(log);
    engine.Frame(0);  // Start has run; frame 1 of time 0
    log.clear();
  }
  // Leaves the log empty, so each call returns just the lines written since the previous one.
  Lines Take() { return std::exchange(log, {}); }
  void Frames(int n, double seconds = 1.0 / 60) {
    for (int i = 0; i < n; ++i) engine.Frame(seconds);
  }
  // Frame in which `line` first appeared ("what@frame"), or -1.
  static int FrameOf(const Lines& lines, const std::string& what) {
    // Searching backwards from position 0 makes this a prefix test, and the "@" keeps a name from
    // matching a longer one. For "resumed@61" the number starts at index 8, giving 61.
    for (const auto& l : lines)
      if (l.rfind(what + "@", 0) == 0) return std::stoi(l.substr(what.size() + 1));
    return -1;
  }

  Lines log;     // before the engine: its shutdown still writes OnDestroy lines
  Engine engine;
  GameObject* object = nullptr;
  Host* host = nullptr;
};

TEST_F(CoreRoutine, BodyRunsAtOnceUpToItsFirstWait) {
  // The host comes in as a parameter, not a capture: parameters are copied into the coroutine
  // frame, while captures stay in the lambda object and are only valid as long as it is.
  auto body = [](Host* h) -> Routine {
    h->Note("begin");
    co_await NextFrame{};
    h->Note("after");
  };
  // The body runs inside this call up to its first co_await, which is why "begin" carries frame 1
  // although no further frame has been run.
  host->StartRoutine(body(host));
  EXPECT_EQ(Take(), (Lines{"begin@1"}));
  EXPECT_EQ(host->runningRoutineCount(), 1);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(Take(), (Lines{"after@2"}));
  EXPECT_EQ(host->runningRoutineCount(), 0);
}

TEST_F(CoreRoutine, OneSecondWaitResumesInTheRoutinePassOfTheSixtiethFrame) {
  host->logFrames = true;
  float timeAtResume = 0;
  auto body = [](Host* h, float* at) -> Routine {
    co_await Wait{1};
    *at = Time::time();
    h->Note("resumed");
  };
  host->StartRoutine(body(host, &timeAtResume));
  // Runs frames 2 to 62, one more than needed, so a late resume would show up as frame 62 and not
  // as a missing line.
  Frames(61);
  const Lines got = Take();
  ASSERT_EQ(FrameOf(got, "resumed"), 61);  // frame 1 was the start frame at time 0: 60 frames later
  // The neighbours in the log place the routine pass between Update and LateUpdate. The assertion
  // above makes sure the line exists before its neighbours are read.
  auto at = std::find(got.begin(), got.end(), "resumed@61");
  EXPECT_EQ(*(at - 1), "Update@61");
  EXPECT_EQ(*(at + 1), "LateUpdate@61");
  EXPECT_NEAR(timeAtResume, 1.0f, 1e-5);
}

struct WaitCase {
  const char* name;
  bool real;         // WaitReal rather than Wait
  double seconds;
  float timeScale;
  int frame;         // frame it resumes in (counted from the frame it began), -1 for never
};

// GoogleTest finds this overload by argument lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class CoreRoutineWait : public CoreRoutine, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(CoreRoutineWait, ResumesOnItsOwnClock) {
  const WaitCase& c = GetParam();
  Time::SetTimeScale(c.timeScale);
  if (c.real)
    host->StartRoutine(host->WaitThenNote(WaitReal{c.seconds}, "resumed"));
  else
    host->StartRoutine(host->WaitThenNote(Wait{c.seconds}, "resumed"));
  Frames(200);
  const int got = FrameOf(Take(), "resumed");
  // The routine began in frame 1, so "resumed@31" counts as 30 frames. A missing line stays -1 and
  // is not shifted to -2.
  EXPECT_EQ(got < 0 ? -1 : got - 1, c.frame);
}

// At half speed a frame adds 1/120 s of scaled time, so 0.5 s takes 60 frames, while the real
// clock still needs 30. A zero wait does not continue at once but in the next frame's pass.
INSTANTIATE_TEST_SUITE_P(Clocks, CoreRoutineWait,
                         ::testing::Values(WaitCase{"scaled", false, 0.5, 1.0f, 30},
                                           WaitCase{"scaledHalfSpeed", false, 0.5, 0.5f, 60},
                                           WaitCase{"scaledPaused", false, 0.5, 0.0f, -1},
                                           WaitCase{"realPaused", true, 0.5, 0.0f, 30},
                                           WaitCase{"realHalfSpeed", true, 0.5, 0.5f, 30},
                                           WaitCase{"zeroWaitsAFrame", false, 0.0, 1.0f, 1}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(CoreRoutine, FrameAndStepAwaitablesResumeAtTheirPointsOfTheFrame) {
  host->logFrames = true;
  host->StartRoutine(host->WaitThenNote(NextFrame{}, "nextFrame"));
  host->StartRoutine(host->WaitThenNote(EndOfFrame{}, "endOfFrame"));
  host->StartRoutine(host->WaitThenNote(NextFixedStep{}, "fixedStep"));
  // After 1/60 s no fixed step has come due, and after 2/60 s one has. That step, and the routine
  // waiting for it, run ahead of Update in frame 3.
  engine.Frame(1.0 / 60);  // no fixed step yet
  engine.Frame(1.0 / 60);  // one fixed step
  EXPECT_EQ(Take(), (Lines{"Update@2", "nextFrame@2", "LateUpdate@2", "endOfFrame@2", "FixedUpdate@3",
                           "fixedStep@3", "Update@3", "LateUpdate@3"}));
  // Begun from Update, NextFrame waits for the next frame's pass, EndOfFrame for this frame's end.
  host->onUpdate = [&] {
    host->StartRoutine(host->WaitThenNote(NextFrame{}, "nextFrame"));
    host->StartRoutine(host->WaitThenNote(EndOfFrame{}, "endOfFrame"));
    host->onUpdate = nullptr;
  };
  host->logFrames = false;
  Frames(2);
  EXPECT_EQ(Take(), (Lines{"endOfFrame@4", "nextFrame@5"}));
}

TEST_F(CoreRoutine, NextFixedStepIsNeverReachedWhilePaused) {
  Time::SetTimeScale(0);
  host->StartRoutine(host->WaitThenNote(NextFixedStep{}, "fixedStep"));
  Frames(30);
  EXPECT_TRUE(Take().empty());
  Time::SetTimeScale(1);
  // The paused frames 2 to 31 add nothing towards a fixed step, so it again takes two running
  // frames, 32 and 33, to reach one.
  Frames(2);
  EXPECT_EQ(FrameOf(Take(), "fixedStep"), 33);
}

TEST_F(CoreRoutine, AwaitingAChildResumesTheParentWhenTheChildEnds) {
  auto grandchild = [](Host* h) -> Routine {
    h->Note("grandchild");
    co_return;  // ends without waiting
  };
  // The captured grandchild is read from the lambda object after the 0.1 s wait, so that object
  // must outlive the routine; here it lives until the test ends.
  auto child = [grandchild](Host* h) -> Routine {
    h->Note("child begins");
    co_await Wait{0.1};
    co_await grandchild(h);
    h->Note("child ends");
  };
  auto parent = [child](Host* h) -> Routine {
    h->Note("parent begins");
    co_await child(h);
    h->Note("parent resumed");
    co_await NextFrame{};
    h->Note("parent ends");
  };
  host->StartRoutine(parent(host));
  // The 0.1 s wait is six frames, so the child resumes in frame 7. The grandchild, the child's end
  // and the parent's resumption all follow in that same pass, and only the parent's own NextFrame
  // moves on to frame 8.
  Frames(8);
  EXPECT_EQ(Take(), (Lines{"parent begins@1", "child begins@1", "grandchild@7", "child ends@7",
                           "parent resumed@7", "parent ends@8"}));
  EXPECT_EQ(engine.routines().liveTaskCount(), 0);
}

TEST_F(CoreRoutine, StopAllRoutinesDestroysEveryFrameAtOnce) {
  int destroyed = 0;
  auto child = [](int* count) -> Routine {
    Guard g{count};
    co_await Wait{10};
  };
  auto parent = [child](int* count, Host* h) -> Routine {
    Guard g{count};
    co_await child(count);
    h->Note("never");
  };
  host->StartRoutine(parent(&destroyed, host));
  host->StartRoutine(host->WaitThenNote(NextFrame{}, "never"));
  // The first "never" routine finishes in this frame and its line is thrown away by the Take
  // below. A fresh one is then started so that a simple wait is also pending when the stop comes.
  Frames(2 - 1);
  Take();
  host->StartRoutine(host->WaitThenNote(NextFrame{}, "never"));
  // Two are counted, the parent and the single wait: the awaited child does not count as a routine
  // of its own.
  EXPECT_EQ(host->runningRoutineCount(), 2);
  host->StopAllRoutines();
  // One guard sits in the parent and one in the child it awaits. Checking before another frame
  // runs shows that both frames are destroyed within the stop call.
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(host->runningRoutineCount(), 0);
  EXPECT_EQ(engine.routines().liveTaskCount(), 0);
  // 700 frames are about 11.7 s, past the child's 10 s wait, so a leftover timer would have had
  // time to fire.
  Frames(700);
  EXPECT_TRUE(Take().empty());
}

TEST_F(CoreRoutine, ARoutineThatSwitchesItsObjectOffEndsCleanly) {
  int destroyed = 0;
  auto midway = [](Host* h, int* count) -> Routine {
    Guard g{count};
    co_await NextFrame{};
    // Switching the object off stops the routine while it is executing. The body carries on to its
    // next co_await, so "still running" is logged, and its frame is destroyed after that.
    h->gameObject().SetActive(false);
    h->Note("still running");
    co_await NextFrame{};
    h->Note("never");
  };
  auto atOnce = [](Host* h, int* count) -> Routine {
    Guard g{count};
    h->StopAllRoutines();  // stops itself before its first wait
    co_await NextFrame{};
    h->Note("never");
  };
  host->StartRoutine(atOnce(host, &destroyed));
  host->StartRoutine(midway(host, &destroyed));
  Frames(3);
  EXPECT_EQ(Take(), (Lines{"still running@2"}));
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(engine.routines().liveTaskCount(), 0);
  // Switching the object back on does not revive stopped routines, but new ones can start: only
  // "restarted" appears.
  object->SetActive(true);
  host->StartRoutine(host->WaitThenNote(NextFrame{}, "restarted"));
  engine.Frame(1.0 / 60);
  EXPECT_EQ(Take(), (Lines{"restarted@5"}));
}

TEST_F(CoreRoutine, DeactivatingBeforeTheFirstWaitStopsTheRoutine) {
  auto body = [](Host* h) -> Routine {
    h->gameObject().SetActive(false);
    co_await NextFrame{};
    h->Note("never");
  };
  host->StartRoutine(body(host));
  // The object is active again before a frame passes, so the routine stays silent because it was
  // really stopped, not because an inactive object was skipped at resume time.
  object->SetActive(true);
  Frames(2);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(engine.routines().liveTaskCount(), 0);
}

TEST_F(CoreRoutine, RoutinesCannotStartOnAnInactiveObject) {
  object->SetActive(false);
  host->StartRoutine(host->WaitThenNote(NextFrame{}, "never"));
  EXPECT_TRUE(Log::Contains("Routine not started"));
  EXPECT_EQ(engine.routines().liveTaskCount(), 0);
  EXPECT_TRUE(Take().empty());
}

TEST_F(CoreRoutine, DueRoutinesResumeInTheOrderTheyBeganWaiting) {
  // Kinds mixed on purpose: the pass keeps one order across clocks.
  host->StartRoutine(host->WaitThenNote(NextFrame{}, "a"));
  host->StartRoutine(host->WaitThenNote(Wait{0.01}, "b"));
  host->StartRoutine(host->WaitThenNote(WaitReal{0.01}, "c"));
  host->StartRoutine(host->WaitThenNote(NextFrame{}, "d"));
  // Both 0.01 s waits are shorter than one frame of about 0.0167 s, so all four are due in frame 2
  // and only their starting order decides.
  engine.Frame(1.0 / 60);
  EXPECT_EQ(Take(), (Lines{"a@2", "b@2", "c@2", "d@2"}));

  // Waits begun in Update come before waits begun later in the routine pass itself.
  auto again = [](Host* h) -> Routine {
    co_await NextFrame{};
    co_await NextFrame{};
    h->Note("second");
  };
  // Its first wait ends in the routine pass of frame 3, after that frame's Update has started
  // "first". Its second wait is therefore queued behind, although this routine was started
  // earlier.
  host->StartRoutine(again(host));
  host->onUpdate = [&] {
    host->StartRoutine(host->WaitThenNote(NextFrame{}, "first"));
    host->onUpdate = nullptr;
  };
  Frames(2);
  EXPECT_EQ(Take(), (Lines{"first@4", "second@4"}));
}

// Most passes find no wait due and leave the queue unread: a pause, a wait on the other clock
// and a long wait beside a short one must still each resume in their own frame.
TEST_F(CoreRoutine, WaitsOnBothClocksAcrossAPauseResumeOnTheirFrames) {
  host->StartRoutine(host->WaitThenNote(Wait{2.0}, "long"));
  Frames(10);
  host->StartRoutine(host->WaitThenNote(Wait{0.25}, "short"));
  Time::SetTimeScale(0);
  host->StartRoutine(host->WaitThenNote(WaitReal{0.1}, "real"));
  Frames(30);
  Time::SetTimeScale(1);
  // "real" needs 6 frames from frame 11, pause or not: 17. "short" needs 15 running frames after
  // the pause ends at frame 41: 56. "long" needs 120, of which 10 had run before the pause: 41 +
  // 110 = 151.
  Frames(120);
  EXPECT_EQ(Take(), (Lines{"real@17", "short@56", "long@151"}));
}

TEST_F(CoreRoutine, TenThousandRoutinesAllResume) {
  int resumed = 0;
  auto body = [](int* n, double s) -> Routine {
    co_await Wait{s};
    co_await NextFrame{};
    ++*n;
  };
  // Delays run from 0 to 29 frames, and the extra NextFrame makes the longest 30, which fits in
  // the 40 frames run below.
  for (int i = 0; i < 10000; ++i) host->StartRoutine(body(&resumed, (i % 30) / 60.0));
  Frames(40);
  EXPECT_EQ(resumed, 10000);
  EXPECT_EQ(engine.routines().liveTaskCount(), 0);
}

// ---- scheduled calls ----

TEST_F(CoreRoutine, InvokeRunsAfterItsScaledDelayAndCanBeCancelled) {
  host->Invoke("fire", [&] { host->Note("fire"); }, 0.5f);
  host->Invoke("cancelled", [&] { host->Note("cancelled"); }, 0.25f);
  EXPECT_TRUE(host->IsInvoking("fire"));
  host->CancelInvoke("cancelled");
  EXPECT_FALSE(host->IsInvoking("cancelled"));
  Frames(10);
  Time::SetTimeScale(0);
  Frames(100);
  EXPECT_TRUE(Take().empty());
  Time::SetTimeScale(1);
  // The cancelled call would have come due after 15 running frames, in frame 116, so its absence
  // from the list below is what proves the cancellation.
  Frames(30);
  EXPECT_EQ(Take(), (Lines{"fire@131"}));  // 10 running frames, 100 paused, then 20 more
  EXPECT_FALSE(host->IsInvoking("fire"));
}

TEST_F(CoreRoutine, CancelInvokeFromACallbackHoldsForCallsDueInTheSamePass) {
  int repeats = 0;
  host->InvokeRepeating("repeat", [&] {
    // The third run, at 0.3 s, cancels the repeat from inside its own callback. The 2 s run below
    // would otherwise leave time for many more.
    if (++repeats == 3) host->CancelInvoke("repeat");
  }, 0.1f, 0.1f);
  // Both calls fall due after 12 frames, in frame 13. "first" was scheduled earlier and runs
  // first, so its cancellation must still stop "second" within the pass already under way.
  host->Invoke("first", [&] { host->Note("first"); host->CancelInvoke("second"); }, 0.2f);
  host->Invoke("second", [&] { host->Note("second"); }, 0.2f);
  Frames(120);
  EXPECT_EQ(repeats, 3);
  EXPECT_FALSE(host->IsInvoking("repeat"));
  EXPECT_EQ(Take(), (Lines{"first@13"}));
}

TEST_F(CoreRoutine, InvokeOfADestroyedBehaviourNeverRuns) {
  bool ran = false;
  host->Invoke("late", [&] { ran = true; }, 0.1f);
  Destroy(object);
  // 20 frames are well past the 0.1 s delay, which would have come due after six.
  Frames(20);
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace wr
