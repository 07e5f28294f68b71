#pragma once
// The engine: owns the scenes, dispatches lifecycle hooks, runs the frame, routines and
// deferred destruction. One engine exists at a time; game code reaches it through free
// functions (Destroy, DontDestroyOnLoad) and the classes it owns.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/Object.hpp"
#include "platform/RoutineScheduler.hpp"
#include "platform/Time.hpp"

namespace wr {

class Behaviour;
class Component;
class GameObject;
class Scene;
class SceneManager;

// A service that takes part in the frame (physics, input, audio, UI, rendering, ...). The
// engine calls these at the points the frame contract names.
class EngineSystem {
 public:
  virtual ~EngineSystem();  // leaves the engine it was added to, if that engine still runs
  virtual void BeginFrame() {}         // step 2: sample input
  virtual void DispatchInput() {}      // step 2: UI pointer events
  virtual void FixedStep(double) {}    // step 4: after FixedUpdate, advance by the step length
  virtual void PostUpdate() {}         // after LateUpdate: animation, audio, particles
  virtual void Render() {}             // step 9
  virtual void SceneWillUnload() {}    // before the old scene's objects are destroyed
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();          // the live engine; aborts when there is none
  static bool Exists();

  // Runs one frame of `realSeconds` of real time (clamped to 1/3 s for the game clock).
  void Frame(double realSeconds);

  SceneManager& scenes() { return *scenes_; }
  RoutineScheduler& routines() { return routines_; }

  // Systems are called in the order added; the engine does not own them.
  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);
  const std::vector<EngineSystem*>& systems() const { return systems_; }

  // Deferred destruction: removes the object or component at the end of the frame in which
  // `delay` scaled seconds have passed.
  void Destroy(Object* target, float delay);
  // Frees an object now (scene unload, tests); runs OnDisable and OnDestroy first.
  void DestroyImmediate(GameObject* object);

  std::int64_t behaviourCount() const;

  // State a service keeps for the length of this engine (input, the mixer, live lists, caches):
  // made on first use, destroyed newest first when the engine is torn down, so the next engine
  // starts from a clean slate. T needs a default constructor.
  template <class T>
  T& Service() {
    const int slot = ServiceSlot<T>();
    if (slot < static_cast<int>(services_.size()) && services_[slot]) return static_cast<Held<T>*>(services_[slot].get())->value;
    auto held = std::make_unique<Held<T>>();
    T& value = held->value;
    KeepService(slot, std::move(held));
    return value;
  }
  // The live engine's T, or null when no engine runs or it has none yet.
  template <class T>
  static T* FindService() {
    if (!Exists()) return nullptr;
    Engine& e = Get();
    const int slot = ServiceSlot<T>();
    if (slot >= static_cast<int>(e.services_.size()) || !e.services_[slot]) return nullptr;
    return &static_cast<Held<T>*>(e.services_[slot].get())->value;
  }

 private:
  friend class GameObject;
  friend class Component;
  friend class Behaviour;
  friend class SceneManager;
  friend class BuildScope;
  friend class Time;

  // While a build scope is open, new and activated objects wait to run Awake and OnEnable
  // until the outermost scope closes: a template's tree is whole before its hooks run.
  void OpenBuildScope();
  void CloseBuildScope();

  // Lifecycle plumbing used by GameObject, Component, Behaviour and the scene loader.
  void ActivateTree(GameObject& root);
  void DeactivateTree(GameObject& root);
  void OnComponentAdded(Component& c);
  void OnComponentEnabled(Component& c);
  void OnComponentDisabled(Component& c);
  void RegisterBehaviour(Behaviour& b);
  void UnregisterBehaviour(Behaviour& b);
  void QueueStart(Behaviour& b);

  // The per-frame hooks with a list of their own.
  enum class Hook : int { FixedUpdate = 0, Update = 1, LateUpdate = 2 };
  // `b` keeps the empty default of `hook`: it is no longer called for it.
  void DropHook(Behaviour& b, Hook hook);
  // `b` was activated, deactivated or started: its hooks become due or stop being due, and any
  // sleep it asked for ends.
  void UpdateLive(Behaviour& b);
  // `b`'s `hook` is passed over for the next `passes` passes of it (0: it is due again at once).
  // Ignored while the hook is not due (inactive or not started) or no longer listed.
  void SleepHook(Behaviour& b, Hook hook, std::int64_t passes);

  struct HeldBase {
    virtual ~HeldBase() = default;
  };
  template <class T>
  struct Held final : HeldBase {
    T value{};  // the service's state
  };
  // Slots are numbered once per type for the whole program: a type's number never changes.
  static int NextServiceSlot();
  template <class T>
  static int ServiceSlot() {
    static const int slot = NextServiceSlot();
    return slot;
  }
  void KeepService(int slot, std::unique_ptr<HeldBase> held);
  void DestroyServices();

  void RunStartPass();
  void RunFixedSteps();
  template <class Fn>
  void DispatchAll(Hook list, Fn&& hook);
  void RunDeferredDestruction();
  void CompactDispatchList();
  void DestroyObjectNow(GameObject* object);
  void TearDown(GameObject* object);         // the body of DestroyObjectNow
  void DestroyComponentNow(Component* component);
  void FlushPendingActivation();

  struct PendingDestroy {
    std::shared_ptr<ObjectHandle> target;  // weak: the object may already be gone
    double due;                            // scaled time at which it falls due
  };

  std::unique_ptr<SceneManager> scenes_;      // scenes and loading
  RoutineScheduler routines_;                 // routines and scheduled calls
  std::vector<EngineSystem*> systems_;        // frame participants, in call order
  std::vector<Behaviour*> dispatch_;          // behaviours in creation order; null holes
  bool dispatchHoles_ = false;                // dispatch_ holds nulls to compact
  // One behaviour in a hook's list.
  struct HookEntry {
    Behaviour* behaviour;    // null once it left the list (a hole until the next compaction)
    std::uint64_t wakePass;  // first pass of this hook the behaviour may be called in (0: awake)
  };
  // Per hook, the behaviours that may define it, in creation order: a subset of dispatch_. Most
  // of a level's behaviours sit on inactive objects, so whether each is due is kept apart from
  // the entries, one bit each, kept up to date by the behaviour as it comes and goes: a pass
  // reads the bits, a word for 64 behaviours, and touches only the entries and behaviours due.
  struct HookList {
    std::vector<HookEntry> entries;   // the behaviours, in creation order
    std::vector<std::uint64_t> due;   // bit i of word i / 64: entries[i] is activated and started
    std::uint64_t passes = 0;         // passes of this hook run so far (the one running included)
  };
  HookList hooked_[3];                        // indexed by Hook
  bool hookHoles_ = false;                    // some hook list holds nulls to compact
  std::vector<Behaviour*> startQueue_;        // behaviours waiting for Start
  std::vector<PendingDestroy> destroyQueue_;  // deferred destruction requests
  double nextDue_ = std::numeric_limits<double>::infinity();  // earliest due time in the queue, scaled s
  int buildDepth_ = 0;                        // open build scopes
  int destroyDepth_ = 0;                      // teardowns running (OnDestroy may ask for more)
  std::vector<std::shared_ptr<ObjectHandle>> nestedDestroy_;  // asked for during a teardown
  std::vector<std::shared_ptr<ObjectHandle>> pendingActivation_;  // roots made inside a scope
  TimeState time_;                                   // the game clock Time reads
  std::vector<std::unique_ptr<HeldBase>> services_;  // service state, indexed by slot; null unused
  std::vector<int> serviceOrder_;                    // slots in the order they were made
};

// RAII wrapper for Engine::OpenBuildScope / CloseBuildScope.
class BuildScope {
 public:
  BuildScope();
  ~BuildScope();
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

// Removes `target` after `delay` scaled seconds, at the end of the frame it falls due in.
void Destroy(Object* target, float delay = 0.0f);
// Keeps a root object (or the root of `object`) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace wr
