#pragma once
// A component with an enabled flag and the game's lifecycle hooks.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Routine.hpp"

namespace wr {

class Collider;
class Collider2D;
struct Collision;

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const override;

  // Lifecycle hooks, in the order the engine calls them (see the frame contract).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The per-frame hooks. A behaviour that keeps the empty default stops being called for it
  // after the first time: the engine only walks behaviours with something to do.
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();

  // A behaviour that knows it has nothing to do for a while can sleep a per-frame hook: the
  // engine passes it over for the next `steps` fixed steps (FixedUpdate) or `frames` frames
  // (Update, LateUpdate) without calling it or reading the behaviour, so the skipped passes cost
  // nothing. Asked for from inside the hook, the hook runs again on the pass after the last one
  // skipped. The hooks keep their order; the sleep changes only whether one is called. It ends
  // early with WakeHooks, and whenever the behaviour is deactivated or activated: it comes back
  // with every hook awake. Asked for while the behaviour is inactive or not yet started, it is
  // ignored. A count below 1 wakes that hook; kUntilWoken sleeps it until WakeHooks.
  static constexpr int kUntilWoken = 1 << 30;  // passes: over half a year of frames
  void SleepFixedUpdate(int steps);
  void SleepUpdate(int frames);
  void SleepLateUpdate(int frames);
  // Every hook asleep is called again from its next pass, or later in the pass now running when
  // the behaviour's turn in it is still to come.
  void WakeHooks();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(Collision&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}  // a 2D overlap began (Physics2DWorld)

  // Starts a timed sequence owned by this behaviour; its body runs at once to its first wait.
  // Does nothing (and logs) when the object is inactive.
  void StartRoutine(Routine routine);
  // Ends every routine of this behaviour at once, destroying their frames.
  void StopAllRoutines();
  int runningRoutineCount() const;

  // Calls `fn` after `delay` scaled seconds; `name` lets CancelInvoke and IsInvoking find it.
  void Invoke(std::string name, std::function<void()> fn, float delay);
  void InvokeRepeating(std::string name, std::function<void()> fn, float delay, float repeatRate);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

 protected:
  Behaviour() = default;

 private:
  friend class Engine;
  friend class RoutineScheduler;
  void HandleAwake() override;
  // Final: they keep the engine's list of due hooks in step with the activation.
  void HandleActivate() final;
  void HandleDeactivate() final;
  void HandleDestroy() override;
  bool WantsActivation() const override { return enabled_; }
  void DeliverTriggerEnter(Collider& other) override;
  void DeliverTriggerExit(Collider& other) override;
  void DeliverCollisionEnter(Collision& c) override;

  struct TaskRef {
    std::uint32_t index;       // slot in the routine scheduler
    std::uint32_t generation;  // the slot's generation when the routine began
  };

  bool enabled_ = true;            // the behaviour's own flag
  bool started_ = false;           // Start has run
  bool startQueued_ = false;       // waiting in the engine's start pass
  std::int64_t dispatchSlot_ = -1; // index in the engine's dispatch list, -1 when not listed
  std::int64_t hookSlot_[3] = {-1, -1, -1};  // index in the engine's FixedUpdate, Update and
                                             // LateUpdate lists; -1 when not listed
  std::vector<TaskRef> tasks_;     // routines begun by this behaviour (some may have ended)
  std::size_t pruneAt_ = 16;       // tasks_ size at which ended routines are next forgotten
};

}  // namespace wr
