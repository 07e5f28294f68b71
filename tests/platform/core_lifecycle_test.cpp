// Object lifecycle, frame order, the clock, deferred destruction, Ref and repeatability.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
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

// Writes "Name.Hook" for every hook; optional callbacks let a test act from inside a hook.
class Probe : public Behaviour {
 public:
  // The probe keeps a reference to the caller's log, not a copy, so the log must outlive the
  // probe, including the OnDestroy line written while the engine shuts down.
  Probe(std::string name, Lines& log) : name_(std::move(name)), log_(log) {}

  // An empty callback is skipped. A set one runs after its hook's line has been logged, so
  // whatever it triggers appears later in the log.
  std::function<void()> onAwake, onStart, onUpdate, onLateUpdate, onDestroy;
  bool logFrames = true;        // false: leave per-frame hooks out of the log
  bool logFixed = false;        // FixedUpdate lines too (frames of 1/60 s hold a step in most frames)
  int fixedUpdates = 0;         // FixedUpdate calls
  std::vector<float> fixedDeltas;  // Time::deltaTime() read in FixedUpdate
  std::vector<float> frameDeltas;  // Time::deltaTime() read in Update

  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable", nullptr); }
  void Start() override { Note("Start", onStart); }
  void FixedUpdate() override {
    // Counted and sampled before the flags are looked at, so a probe with logging off still gives
    // the clock tests their step count and deltas. A log line needs both logFrames and logFixed.
    ++fixedUpdates;
    fixedDeltas.push_back(Time::deltaTime());
    if (logFrames && logFixed) Note("FixedUpdate", nullptr);
  }
  void Update() override {
    frameDeltas.push_back(Time::deltaTime());
    if (logFrames) Note("Update", nullptr);
    // Kept outside the logFrames check: a quiet probe still runs its callback, which the destroy
    // test relies on after it has silenced its watcher.
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override {
    if (logFrames) Note("LateUpdate", nullptr);
    if (onLateUpdate) onLateUpdate();
  }
  void OnDisable() override { Note("OnDisable", nullptr); }
  void OnDestroy() override { Note("OnDestroy", onDestroy); }

  // A routine that counts frames, to see whether the behaviour's routines still run.
  int ticks = 0;
  // Waits before it counts, so a routine started between frames reads 3 after three more frames.
  // It has no end of its own and runs until something stops it, such as its object being
  // deactivated.
  Routine Tick() {
    for (;;) {
      co_await NextFrame{};
      ++ticks;
    }
  }

 private:
  // Logs first and calls back second. A callback can therefore find its own hook's line already in
  // the log, and lines from a destroy it sets off follow that line. Hooks without a callback pass
  // nullptr, which becomes an empty function.
  void Note(const char* hook, const std::function<void()>& then) {
    log_.push_back(name_ + "." + hook);
    if (then) then();
  }
  std::string name_;
  Lines& log_;
};

class CoreLifecycle : public ::testing::Test {
 protected:
  // An object built as a template builds it: whole before any hook runs.
  GameObject* MakeWithProbes(const std::string& name, std::initializer_list<const char*> probes) {
    // Without the scope, the first probe would awake and enable before the second was added. The
    // scope closes as the function returns, so on an active object the Awake and OnEnable lines
    // are already in the log when the caller gets the pointer.
    BuildScope scope;
    GameObject* o = GameObject::Create(name);
    for (const char* p : probes) o->AddComponent<Probe>(p, log);
    return o;
  }
  // Empties the log as it reads it, so an expectation covers just the lines since the previous
  // Take. Tests also call it bare to drop setup lines they don't check.
  Lines Take() { return std::exchange(log, {}); }
  void Frames(int n, double seconds = 1.0 / 60) {
    for (int i = 0; i < n; ++i) engine.Frame(seconds);
  }

  Lines log;     // before the engine: its shutdown still writes OnDestroy lines
  Engine engine;
};

TEST_F(CoreLifecycle, NewObjectAwakesAllThenEnablesAllThenStartsBeforeFirstStep) {
  GameObject* o = MakeWithProbes("O", {"A", "B"});
  // The unchecked cast holds because MakeWithProbes puts nothing but probes on the object.
  for (const auto& c : o->components()) static_cast<Probe*>(c.get())->logFixed = true;
  EXPECT_EQ(Take(), (Lines{"A.Awake", "B.Awake", "A.OnEnable", "B.OnEnable"}));
  engine.Frame(0.04);  // two fixed steps
  EXPECT_EQ(Take(), (Lines{"A.Start", "B.Start", "A.FixedUpdate", "B.FixedUpdate", "A.FixedUpdate",
                           "B.FixedUpdate", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
  // The 0.04 s frame used up two whole steps of 0.02 s. This 0.01 s is less than a step, so Update
  // and LateUpdate run with no FixedUpdate before them.
  engine.Frame(0.01);
  EXPECT_EQ(Take(), (Lines{"A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(CoreLifecycle, AddingToALiveObjectOutsideAScopeWakesTheBehaviourAtOnce) {
  GameObject* o = GameObject::Create("O");
  o->AddComponent<Probe>("A", log);
  EXPECT_EQ(Take(), (Lines{"A.Awake", "A.OnEnable"}));
}

TEST_F(CoreLifecycle, BuildScopeHoldsHooksUntilItClosesAndAwakesParentsFirst) {
  Probe* parentProbe = nullptr;
  bool childSawAwakeParent = false;
  {
    BuildScope scope;
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent);
    auto* c = child->AddComponent<Probe>("C", log);
    // Set while the scope still holds Awake back; set later, it would miss the hook. It captures
    // parentProbe by reference because that pointer is still null here and is filled in below,
    // before the hook runs.
    c->onAwake = [&] {
      auto* p = c->gameObject().parent()->GetComponent<Probe>();
      childSawAwakeParent = p && p == parentProbe && !log.empty() && log.front() == "P.Awake";
    };
    {
      BuildScope nested;
      parentProbe = parent->AddComponent<Probe>("P", log);  // added after the child's
    }
    EXPECT_TRUE(log.empty()) << "a nested scope closing must not run hooks";
  }
  // The parent finishes both Awake and OnEnable before the child begins. Two behaviours on one
  // object differ: there both awake before either is enabled.
  EXPECT_EQ(Take(), (Lines{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));
  EXPECT_TRUE(childSawAwakeParent);
}

TEST_F(CoreLifecycle, DeactivateAndReactivate) {
  GameObject* o = MakeWithProbes("O", {"A", "B"});
  auto* a = o->GetComponent<Probe>();
  auto* b = static_cast<Probe*>(o->components()[1].get());
  GameObject* child;
  {
    BuildScope scope;
    child = GameObject::Create("C", o);
    child->AddComponent<Probe>("C", log);
  }
  // B stays disabled for the rest of the test, so switching the object off and on must bring no
  // OnDisable or OnEnable line from it.
  b->SetEnabled(false);
  engine.Frame(1.0 / 60);
  a->StartRoutine(a->Tick());
  for (auto* p : {a, b}) p->logFrames = false;
  child->GetComponent<Probe>()->logFrames = false;
  Take();

  o->SetActive(false);
  EXPECT_EQ(Take(), (Lines{"A.OnDisable", "C.OnDisable"}));
  // Deactivating the object ends its routines, and the tick count stays at 0 over the next three
  // frames. Disabling just the behaviour, tested below, leaves them running.
  EXPECT_EQ(a->runningRoutineCount(), 0);
  // The child keeps its own flag and is inactive only through its parent, which is why
  // reactivating the parent alone brings it back.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  Frames(3);
  EXPECT_EQ(a->ticks, 0);
  EXPECT_TRUE(Take().empty());

  o->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"A.OnEnable", "C.OnEnable"}));
  a->logFrames = true;
  engine.Frame(1.0 / 60);
  EXPECT_EQ(Take(), (Lines{"A.Update", "A.LateUpdate"}));  // no Awake, no Start again
}

TEST_F(CoreLifecycle, DisablingABehaviourStopsItsHooksButNotItsRoutines) {
  GameObject* o = MakeWithProbes("O", {"A"});
  auto* a = o->GetComponent<Probe>();
  engine.Frame(1.0 / 60);
  a->StartRoutine(a->Tick());
  Take();
  a->SetEnabled(false);
  EXPECT_EQ(Take(), (Lines{"A.OnDisable"}));
  EXPECT_FALSE(a->isActiveAndEnabled());
  Frames(3);
  EXPECT_TRUE(Take().empty());
  // One tick for each of the three frames spent disabled; the frame after enabling makes it four.
  EXPECT_EQ(a->ticks, 3);
  a->SetEnabled(true);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(Take(), (Lines{"A.OnEnable", "A.Update", "A.LateUpdate"}));
  EXPECT_EQ(a->ticks, 4);
}

TEST_F(CoreLifecycle, StartWaitsForTheFirstEnableOfADisabledBehaviour) {
  GameObject* o;
  Probe* a;
  {
    BuildScope scope;
    o = GameObject::Create("O");
    a = o->AddComponent<Probe>("A", log);
    a->SetEnabled(false);
  }
  EXPECT_EQ(Take(), (Lines{"A.Awake"}));  // Awake runs on an active object even when disabled
  engine.Frame(1.0 / 60);
  EXPECT_TRUE(Take().empty());
  // OnEnable runs at once, inside this call, while Start waits for the next frame and comes before
  // that frame's Update.
  a->SetEnabled(true);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(Take(), (Lines{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(CoreLifecycle, BehaviourOnAnInactiveObjectAwakesWhenItFirstBecomesActive) {
  GameObject* parent = GameObject::Create("P");
  parent->SetActive(false);
  GameObject* o = GameObject::Create("O", parent);
  o->AddComponent<Probe>("A", log);
  // Turns off the object's own flag while its parent is off too. Activating the parent then does
  // not make this object active, so its behaviour has still not awoken after a full frame.
  o->SetActive(false);
  parent->SetActive(true);
  engine.Frame(1.0 / 60);
  EXPECT_TRUE(Take().empty());
  o->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"A.Awake", "A.OnEnable"}));
  // A second round trip shows that Awake belongs to the first activation only.
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"A.OnDisable", "A.OnEnable"}));
}

TEST_F(CoreLifecycle, HooksRunInCreationOrderOfTheBehaviours) {
  GameObject* x;
  {
    BuildScope scope;
    x = GameObject::Create("X");
    x->AddComponent<Probe>("X1", log);
    x->SetActive(false);  // awakes after Y1 but was made first
  }
  GameObject* y = MakeWithProbes("Y", {"Y1", "Y2"});
  x->SetActive(true);
  // X2 is made last, after Y1 and Y2, so it runs after them although it shares an object with X1.
  // Order follows the creation of the behaviours, not their objects or the time they awoke.
  x->AddComponent<Probe>("X2", log);
  Take();
  engine.Frame(1.0 / 60);
  EXPECT_EQ(Take(), (Lines{"X1.Start", "Y1.Start", "Y2.Start", "X2.Start", "X1.Update", "Y1.Update",
                           "Y2.Update", "X2.Update", "X1.LateUpdate", "Y1.LateUpdate", "Y2.LateUpdate",
                           "X2.LateUpdate"}));
  // Removes a behaviour from the middle of the order. Y2 must keep its place, and Z1, made
  // afterwards, must come after it.
  Destroy(y->components()[0].get());
  engine.Frame(1.0 / 60);
  MakeWithProbes("Z", {"Z1"});
  for (const auto& c : x->components()) static_cast<Probe*>(c.get())->logFrames = false;
  Take();
  engine.Frame(1.0 / 60);
  EXPECT_EQ(Take(), (Lines{"Z1.Start", "Y2.Update", "Z1.Update", "Y2.LateUpdate", "Z1.LateUpdate"}));
}

// Defines only Update; its other per-frame hooks keep the empty defaults.
class UpdateOnly : public Behaviour {
 public:
  UpdateOnly(std::string name, Lines& log) : name_(std::move(name)), log_(log) {}
  void Update() override { log_.push_back(name_ + ".Update"); }

 private:
  std::string name_;
  Lines& log_;
};

TEST_F(CoreLifecycle, BehavioursWithoutAHookLeaveTheOthersInCreationOrderAndDyingOnesOut) {
  MakeWithProbes("A", {"A1"});
  GameObject* u;
  {
    BuildScope scope;
    u = GameObject::Create("U");
    u->AddComponent<UpdateOnly>("U1", log);
    u->AddComponent<UpdateOnly>("U2", log);
  }
  MakeWithProbes("B", {"B1"});
  Frames(3);  // the defaults have been met and dropped by now
  Take();
  engine.Frame(1.0 / 60);
  EXPECT_EQ(Take(), (Lines{"A1.Update", "U1.Update", "U2.Update", "B1.Update", "A1.LateUpdate", "B1.LateUpdate"}));
  Destroy(u->components()[0].get());
  // Destroy is deferred, so this frame carries it out and its lines are dropped. The frame after
  // it shows the order without U1.
  engine.Frame(1.0 / 60);
  Take();
  engine.Frame(1.0 / 60);
  EXPECT_EQ(Take(), (Lines{"A1.Update", "U2.Update", "B1.Update", "A1.LateUpdate", "B1.LateUpdate"}));
  EXPECT_EQ(engine.behaviourCount(), 3);
}

TEST_F(CoreLifecycle, DestroyRunsDisableThenDestroyAndEmptiesRefsAtTheEndOfTheFrame) {
  GameObject* o = MakeWithProbes("O", {"A"});
  GameObject* child = MakeWithProbes("C", {"C"});
  child->SetParent(o);
  GameObject* watcher = MakeWithProbes("W", {"W"});
  Ref<GameObject> ref(o);
  Ref<Probe> childProbe(child->GetComponent<Probe>());
  bool seenInLateUpdate = false;
  auto* w = watcher->GetComponent<Probe>();
  // Frame 1 only starts the probes. In frame 2 Update asks for the destroy and LateUpdate still
  // finds the Ref filled, since the object goes at the end of the frame.
  w->onUpdate = [&] { if (Time::frameCount() == 2) Destroy(ref.get()); };
  w->onLateUpdate = [&] { if (Time::frameCount() == 2) seenInLateUpdate = static_cast<bool>(ref); };
  engine.Frame(1.0 / 60);
  for (GameObject* g : {o, child, watcher}) g->GetComponent<Probe>()->logFrames = false;
  Take();
  engine.Frame(1.0 / 60);
  EXPECT_TRUE(seenInLateUpdate);
  // The child goes with its parent. OnDisable runs through both objects before the first
  // OnDestroy, so neither is destroyed while the other is still enabled.
  EXPECT_EQ(Take(), (Lines{"A.OnDisable", "C.OnDisable", "A.OnDestroy", "C.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childProbe);
  EXPECT_EQ(engine.behaviourCount(), 1);
}

TEST_F(CoreLifecycle, DelayedDestroyFallsDueAtTheFrameThatReachesTheDelay) {
  GameObject* o = MakeWithProbes("O", {"A"});
  o->GetComponent<Probe>()->logFrames = false;
  GameObject* later = MakeWithProbes("Later", {"L"});
  later->GetComponent<Probe>()->logFrames = false;
  Ref<GameObject> ref(o), laterRef(later);
  // The two requests are made in the opposite order to their due times, so handling them in order
  // of request would fail the checks below.
  Destroy(later, 3.0f);  // asked for first, due last
  Destroy(o, 1.5f);
  Frames(84);  // 1.4 s
  EXPECT_TRUE(ref);
  Frames(5);
  EXPECT_TRUE(ref);
  engine.Frame(1.0 / 60);  // frame 90: time reaches 1.5 s
  EXPECT_FALSE(ref);
  EXPECT_EQ(log.back(), "A.OnDestroy");
  // 90 + 89 = 179 frames, about 2.98 s, is still short of the 3 s delay.
  Frames(89);
  EXPECT_TRUE(laterRef);
  engine.Frame(1.0 / 60);  // frame 180: 3 s
  EXPECT_FALSE(laterRef);
}

TEST_F(CoreLifecycle, DestroyingAComponentLeavesTheObject) {
  GameObject* o = MakeWithProbes("O", {"A", "B"});
  engine.Frame(1.0 / 60);
  Ref<Probe> b(static_cast<Probe*>(o->components()[1].get()));
  Take();
  Destroy(b.get());
  o->GetComponent<Probe>()->logFrames = false;
  // The component can still be reached after Destroy, because it is removed only during the next
  // frame. Both probes are silenced so that just the teardown lines remain.
  b->logFrames = false;
  engine.Frame(1.0 / 60);
  EXPECT_EQ(Take(), (Lines{"B.OnDisable", "B.OnDestroy"}));
  EXPECT_FALSE(b);
  ASSERT_EQ(o->components().size(), 1u);
  // One Update from the frame before the destroy and one from the frame that carried it out: the
  // surviving probe missed neither.
  EXPECT_EQ(o->GetComponent<Probe>()->frameDeltas.size(), 2u);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(o->GetComponent<Probe>()->frameDeltas.size(), 3u);
}

TEST_F(CoreLifecycle, OnDestroyCanDestroyAnotherObjectInTheSameFrame) {
  GameObject* a = MakeWithProbes("A", {"A"});
  GameObject* b = MakeWithProbes("B", {"B"});
  Ref<GameObject> refB(b);
  // This request arrives while the frame's destructions are already being carried out, and must
  // still be met before the frame ends.
  a->GetComponent<Probe>()->onDestroy = [&] { Destroy(refB.get()); };
  a->GetComponent<Probe>()->logFrames = b->GetComponent<Probe>()->logFrames = false;
  Destroy(a);
  engine.Frame(1.0 / 60);
  EXPECT_FALSE(refB);
  // A.Start is there although Destroy was called before the first frame: an object waiting to be
  // destroyed still takes part in the frame.
  EXPECT_EQ(Take(), (Lines{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start",
                           "A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy"}));
}

TEST_F(CoreLifecycle, OnDestroyThatDestroysItsOwnParentAtOnceIsSafe) {
  GameObject* parent = MakeWithProbes("P", {"P"});
  GameObject* child = MakeWithProbes("C", {"C"});
  child->SetParent(parent);
  Ref<GameObject> refParent(parent);
  // Destroys the parent while its child is in the middle of its own OnDestroy. The child belongs
  // to the parent's subtree, so the counts below check that neither object gets its hook twice.
  child->GetComponent<Probe>()->onDestroy = [&] { engine.DestroyImmediate(refParent.get()); };
  Take();
  Destroy(child);
  engine.Frame(1.0 / 60);
  EXPECT_FALSE(refParent);
  Lines got = Take();
  EXPECT_EQ(std::count(got.begin(), got.end(), "C.OnDestroy"), 1);
  EXPECT_EQ(std::count(got.begin(), got.end(), "P.OnDestroy"), 1);
}

// ---- the clock ----

struct ClockCase {
  double frame;          // real seconds per frame
  int frames;            // how many
  float timeScale;
  int fixedSteps;        // FixedUpdate calls expected
  double time;           // scaled time after the run
  double realtime;       // unclamped real time after the run
  float unscaledDelta;   // of the last frame
};

// GoogleTest finds this overload by argument type and uses it to describe the case in its
// messages.
void PrintTo(const ClockCase& c, std::ostream* os) {
  *os << c.frames << " frames of " << c.frame << " s at time scale " << c.timeScale;
}

class CoreClock : public CoreLifecycle, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(CoreClock, FixedStepsAndTimesFollowTheFrame) {
  const ClockCase& c = GetParam();
  auto* p = MakeWithProbes("O", {"A"})->GetComponent<Probe>();
  p->logFrames = false;
  // Passes no time, so the expected times are unaffected, but it does count as a frame, hence the
  // + 1 in the frame count below.
  engine.Frame(0);  // run Start so every counted frame may step
  Time::SetTimeScale(c.timeScale);
  Frames(c.frames, c.frame);
  EXPECT_EQ(p->fixedUpdates, c.fixedSteps);
  EXPECT_NEAR(Time::timeExact(), c.time, 1e-9);
  EXPECT_NEAR(Time::realtimeExact(), c.realtime, 1e-9);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), c.unscaledDelta);
  // A frame's delta is scaled, while the one read inside FixedUpdate stays at 0.02 s. The time
  // scale changes how many steps run, not how long a step is.
  EXPECT_FLOAT_EQ(Time::deltaTime(), c.unscaledDelta * c.timeScale);
  for (float d : p->fixedDeltas) EXPECT_FLOAT_EQ(d, 0.02f);
  EXPECT_EQ(Time::frameCount(), c.frames + 1);
}

// At 1/60 s, 60 frames make 1 s, or 50 steps of 0.02 s; at half scale it takes 120 frames. A 2 s
// frame is cut to 1/3 s, which holds 16 whole steps (0.32 s). The remainder carries over, so three
// such frames make 1 s and 50 steps, not 48. Real time is not cut and reads 6 s.
INSTANTIATE_TEST_SUITE_P(Frames, CoreClock,
                         ::testing::Values(ClockCase{1.0 / 60, 60, 1.0f, 50, 1.0, 1.0, 1.0f / 60},
                                           ClockCase{1.0 / 60, 60, 0.0f, 0, 0.0, 1.0, 1.0f / 60},
                                           ClockCase{1.0 / 60, 120, 0.5f, 50, 1.0, 2.0, 1.0f / 60},
                                           ClockCase{2.0, 1, 1.0f, 16, 1.0 / 3, 2.0, 1.0f / 3},
                                           ClockCase{2.0, 3, 1.0f, 50, 1.0, 6.0, 1.0f / 3}));

// ---- Ref ----

TEST_F(CoreLifecycle, RefIsEmptyByDefaultEmptiesOnDestructionAndConvertsToABase) {
  Ref<GameObject> none;
  EXPECT_FALSE(none);
  EXPECT_TRUE(none == nullptr);
  GameObject* o = MakeWithProbes("O", {"A"});
  Ref<Probe> probe(o->GetComponent<Probe>());
  Ref<Behaviour> asBehaviour = probe;
  Ref<Component> asComponent = asBehaviour;
  EXPECT_EQ(asComponent.get(), static_cast<Component*>(probe.get()));
  EXPECT_TRUE(asBehaviour == probe.get());
  // Takes effect within the call, so the Refs must read empty with no frame run in between,
  // including those converted to a base type.
  engine.DestroyImmediate(o);
  EXPECT_FALSE(probe);
  EXPECT_FALSE(asBehaviour);
  EXPECT_FALSE(asComponent);
}

TEST(CoreRef, AClassWideRefOutlivesTheEngineAndReadsEmpty) {
  // Being static, it lives until the program exits, long after the engine below. The test uses no
  // fixture because the engine has to be gone before the last check.
  static Ref<GameObject> instance;
  {
    Engine engine;
    instance = GameObject::Create("GameManager");
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(instance);
  }
  EXPECT_FALSE(instance);
}

}  // namespace
}  // namespace wr
