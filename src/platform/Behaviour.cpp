/*
 * Connects a component's lifecycle to the engine and the routine scheduler. The engine sets the
 * activated state, then calls the Handle methods, which update its due hooks, run the game's hooks
 * and queue Start. Routines are remembered here as index and generation pairs, and the scheduler
 * is asked whether each still runs; named delayed calls go straight to it.
 */
#include "platform/Behaviour.hpp"

#include <algorithm>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"

namespace wr {

Behaviour::~Behaviour() {
  // Objects freed without the engine's destruction path (shutdown) still leave no routine
  // frame pointing at us.
  if (Engine::Exists()) {
    StopAllRoutines();
    CancelInvoke();
    Engine::Get().UnregisterBehaviour(*this);
  }
}

void Behaviour::SetEnabled(bool value) {
  ChangeEnabled(enabled_, value);
}

bool Behaviour::isActiveAndEnabled() const { return Component::isActiveAndEnabled(); }

// The empty default takes this behaviour off the engine's list on its first call. An override that
// calls it loses its own hook for good.
void Behaviour::FixedUpdate() {
  if (Engine::Exists()) Engine::Get().DropHook(*this, Engine::Hook::FixedUpdate);
}

void Behaviour::Update() {
  if (Engine::Exists()) Engine::Get().DropHook(*this, Engine::Hook::Update);
}

void Behaviour::LateUpdate() {
  if (Engine::Exists()) Engine::Get().DropHook(*this, Engine::Hook::LateUpdate);
}

void Behaviour::SleepFixedUpdate(int steps) {
  if (Engine::Exists()) Engine::Get().SleepHook(*this, Engine::Hook::FixedUpdate, steps);
}

void Behaviour::SleepUpdate(int frames) {
  if (Engine::Exists()) Engine::Get().SleepHook(*this, Engine::Hook::Update, frames);
}

void Behaviour::SleepLateUpdate(int frames) {
  if (Engine::Exists()) Engine::Get().SleepHook(*this, Engine::Hook::LateUpdate, frames);
}

void Behaviour::WakeHooks() {
  if (!Engine::Exists()) return;
  for (int k = 0; k < 3; ++k) Engine::Get().SleepHook(*this, static_cast<Engine::Hook>(k), 0);
}

void Behaviour::HandleAwake() { Awake(); }

void Behaviour::HandleActivate() {
  // The due bit must match the state before game code runs. On a first activation it stays clear,
  // as started_ is false, until the start pass sets it just before Start.
  Engine::Get().UpdateLive(*this);
  OnEnable();
  // If OnEnable switches the behaviour off again, the start pass skips it and clears the queued
  // mark, so the next activation queues it anew.
  if (!started_) Engine::Get().QueueStart(*this);
}

void Behaviour::HandleDeactivate() {
  Engine::Get().UpdateLive(*this);
  OnDisable();
}

void Behaviour::HandleDestroy() {
  OnDestroy();
  StopAllRoutines();
  CancelInvoke();
}

void Behaviour::DeliverTriggerEnter(Collider& other) {
  if (isActiveAndEnabled()) OnTriggerEnter(other);
}
void Behaviour::DeliverTriggerExit(Collider& other) {
  if (isActiveAndEnabled()) OnTriggerExit(other);
}
void Behaviour::DeliverCollisionEnter(Collision& c) {
  if (isActiveAndEnabled()) OnCollisionEnter(c);
}

void Behaviour::StartRoutine(Routine routine) {
  if (!gameObject().activeInHierarchy()) {
    Log::Write("Routine not started: object '" + gameObject().name + "' is inactive");
    return;
  }
  auto& scheduler = Engine::Get().routines();
  // Forget routines that have ended so the list stays short; doing it only when the list has
  // doubled keeps a behaviour that starts thousands of routines linear.
  if (tasks_.size() >= pruneAt_) {
    std::erase_if(tasks_, [&](const TaskRef& t) { return !scheduler.IsAlive({t.index, t.generation}); });
    // With 10 of 16 still alive the next pruning comes at 20 entries; with all 16 alive, at 32.
    pruneAt_ = std::max<std::size_t>(16, 2 * tasks_.size());
  }
  RoutineScheduler::TaskId id = scheduler.Prepare(this, std::move(routine));
  if (!scheduler.IsAlive(id)) return;
  // Recorded before Begin, because the body runs at once to its first wait and may itself call
  // StopAllRoutines, which finds tasks only through this list.
  tasks_.push_back({id.index, id.generation});
  scheduler.Begin(id);
}

void Behaviour::StopAllRoutines() {
  if (tasks_.empty()) return;
  auto& scheduler = Engine::Get().routines();
  std::vector<TaskRef> tasks;
  // Emptied before stopping: destroying a frame runs its locals' destructors, and one that reaches
  // back into this behaviour must not change the list being walked.
  tasks.swap(tasks_);
  for (const TaskRef& t : tasks) scheduler.Stop({t.index, t.generation});
}

int Behaviour::runningRoutineCount() const {
  auto& scheduler = Engine::Get().routines();
  return static_cast<int>(std::count_if(tasks_.begin(), tasks_.end(), [&](const TaskRef& t) {
    return scheduler.IsAlive({t.index, t.generation});
  }));
}

void Behaviour::Invoke(std::string name, std::function<void()> fn, float delay) {
  Engine::Get().routines().Invoke(this, std::move(name), std::move(fn), delay, 0.0);
}

void Behaviour::InvokeRepeating(std::string name, std::function<void()> fn, float delay, float repeatRate) {
  // A negative rate becomes 0, the same interval Invoke passes for a single call.
  Engine::Get().routines().Invoke(this, std::move(name), std::move(fn), delay, std::max(0.0f, repeatRate));
}

void Behaviour::CancelInvoke(const std::string& name) { Engine::Get().routines().CancelInvoke(this, &name); }
void Behaviour::CancelInvoke() { Engine::Get().routines().CancelInvoke(this, nullptr); }
bool Behaviour::IsInvoking(const std::string& name) const {
  return Engine::Get().routines().IsInvoking(this, name);
}

}  // namespace wr
