#include "platform/Engine.hpp"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Reflection.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Time.hpp"
#include "platform/WallClock.hpp"

namespace wr {

namespace {
Engine* g_engine = nullptr;
constexpr double kStepEpsilon = 1e-9;  // see the scheduler: summed frame times fall a hair short
constexpr double kDueEpsilon = 1e-6;   // delays given as floats lie a hair above their decimal value
}  // namespace

EngineSystem::~EngineSystem() {
  if (g_engine) g_engine->RemoveSystem(this);
}

Engine::Engine() {
  if (g_engine) {
    std::fprintf(stderr, "wildroar: a second engine was created\n");
    std::abort();
  }
  g_engine = this;
  // The log is the process's (worker threads write to it and it outlives engines, so a test
  // can read it after its run), but each run starts reading from a clean page. Echo and tell
  // stay as the command line set them.
  Log::Clear();
  Log::SetCapacity(Log::kDefaultCapacity);
  StartValues::RestoreAll();  // class-wide values as a fresh program has them
  scenes_ = std::make_unique<SceneManager>();
}

Engine::~Engine() {
  // Services drop their ties to the objects first, so a shutdown reports nothing to anyone.
  for (EngineSystem* s : systems_) s->SceneWillUnload();
  scenes_->Shutdown();
  RunDeferredDestruction();
  routines_.Clear();
  scenes_.reset();
  DestroyServices();
  StartValues::RestoreAll();  // after the objects, which may still write theirs as they go
  g_engine = nullptr;
}

int Engine::NextServiceSlot() {
  static std::atomic<int> next{0};
  return next++;
}

void Engine::KeepService(int slot, std::unique_ptr<HeldBase> held) {
  if (slot >= static_cast<int>(services_.size())) services_.resize(static_cast<std::size_t>(slot) + 1);
  services_[static_cast<std::size_t>(slot)] = std::move(held);
  serviceOrder_.push_back(slot);
}

// Newest first, one at a time: a service that reaches for another while it goes makes that one
// anew, and it is destroyed in a later turn of the loop.
void Engine::DestroyServices() {
  while (!serviceOrder_.empty()) {
    const auto slot = static_cast<std::size_t>(serviceOrder_.back());
    serviceOrder_.pop_back();
    std::unique_ptr<HeldBase> held = std::move(services_[slot]);
    held.reset();
  }
  services_.clear();
}

const TimeState& Time::S() {
  static const TimeState stopped{};
  return g_engine ? g_engine->time_ : stopped;
}

void Time::SetTimeScale(float scale) {
  if (g_engine) g_engine->time_.timeScale = scale < 0 ? 0.0 : scale;
}

Engine& Engine::Get() {
  if (!g_engine) {
    std::fprintf(stderr, "wildroar: the engine was used before it was created\n");
    std::abort();
  }
  return *g_engine;
}

bool Engine::Exists() { return g_engine != nullptr; }

void Engine::AddSystem(EngineSystem* system) {
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

// ---- the frame ----

void Engine::Frame(double realSeconds) {
  TimeState& t = time_;
  realSeconds = std::max(0.0, realSeconds);
  ++t.frameCount;
  t.unscaledDeltaTime = std::min(realSeconds, Time::kMaxFrameTime);
  t.deltaTime = t.unscaledDeltaTime * t.timeScale;
  t.time += t.deltaTime;
  t.unscaledTime += t.unscaledDeltaTime;
  t.realtime += realSeconds;
  WallClock::Current().Advance(realSeconds);

  for (EngineSystem* s : systems_) s->BeginFrame();
  for (EngineSystem* s : systems_) s->DispatchInput();
  RunStartPass();
  RunFixedSteps();
  DispatchAll(Hook::Update, [](Behaviour& b) { b.Update(); });
  routines_.RunRoutinePass(t.frameCount);
  DispatchAll(Hook::LateUpdate, [](Behaviour& b) { b.LateUpdate(); });
  for (EngineSystem* s : systems_) s->PostUpdate();
  scenes_->Advance();
  for (EngineSystem* s : systems_) s->Render();
  routines_.RunEndOfFrame(t.frameCount);
  RunDeferredDestruction();
  CompactDispatchList();
}

void Engine::RunFixedSteps() {
  TimeState& t = time_;
  t.fixedAccumulator += t.deltaTime;
  const double frameDelta = t.deltaTime;
  while (t.fixedAccumulator + kStepEpsilon >= Time::kFixedDeltaTime) {
    t.fixedAccumulator -= Time::kFixedDeltaTime;
    t.inFixedStep = true;
    t.deltaTime = Time::kFixedDeltaTime;
    DispatchAll(Hook::FixedUpdate, [](Behaviour& b) { b.FixedUpdate(); });
    for (EngineSystem* s : systems_) s->FixedStep(Time::kFixedDeltaTime);
    routines_.RunFixedStep();
    t.inFixedStep = false;
    t.deltaTime = frameDelta;
    RunStartPass();
  }
  if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;
}

namespace {
// A list's due bits: entry i is bit i % 64 of word i / 64.
void SetDueBit(std::vector<std::uint64_t>& due, std::size_t i, bool value) {
  const std::uint64_t bit = std::uint64_t{1} << (i % 64);
  if (value)
    due[i / 64] |= bit;
  else
    due[i / 64] &= ~bit;
}
}  // namespace

template <class Fn>
void Engine::DispatchAll(Hook which, Fn&& hook) {
  HookList& list = hooked_[static_cast<int>(which)];
  const std::uint64_t pass = ++list.passes;
  // Behaviours added during the pass are not started yet, so the size taken here is enough.
  // A hook may switch later behaviours on or off, or add some and so move the lists' storage:
  // the word of bits is read afresh after every call, and the lists indexed afresh.
  const std::size_t n = list.entries.size();
#ifndef NDEBUG
  for (std::size_t i = 0; i < n; ++i) {
    const Behaviour* b = list.entries[i].behaviour;
    const bool due = (list.due[i / 64] >> (i % 64)) & 1;
    if (due != (b && b->activated_ && b->started_)) {
      std::fprintf(stderr, "wildroar: a behaviour's due bit disagrees with its state\n");
      std::abort();
    }
  }
#endif
  for (std::size_t word = 0; word * 64 < n; ++word) {
    const std::size_t inWord = std::min<std::size_t>(64, n - word * 64);
    std::uint64_t left = inWord == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << inWord) - 1;
    while (std::uint64_t bits = list.due[word] & left) {
      const int j = std::countr_zero(bits);
      const std::size_t i = word * 64 + static_cast<std::size_t>(j);
      left &= ~std::uint64_t{0} << j << 1;  // what follows entry i in this word
      // The behaviour's own memory is the cost of a call: fetch the next one's while this runs.
      if (const std::uint64_t next = bits & left)
        __builtin_prefetch(list.entries[word * 64 + static_cast<std::size_t>(std::countr_zero(next))].behaviour);
      const HookEntry& e = list.entries[i];
      if (e.wakePass <= pass) hook(*e.behaviour);
    }
  }
}

void Engine::UpdateLive(Behaviour& b) {
  const bool live = b.activated_ && b.started_;
  for (int k = 0; k < 3; ++k) {
    if (b.hookSlot_[k] < 0) continue;
    const auto i = static_cast<std::size_t>(b.hookSlot_[k]);
    SetDueBit(hooked_[k].due, i, live);
    hooked_[k].entries[i].wakePass = 0;
  }
}

void Engine::SleepHook(Behaviour& b, Hook hook, std::int64_t passes) {
  const int k = static_cast<int>(hook);
  if (b.hookSlot_[k] < 0 || !b.activated_ || !b.started_) return;
  HookList& list = hooked_[k];
  // Outside a pass the next one is passes + 1; inside one, the one running is `passes`: either
  // way the following `passes` passes are skipped.
  list.entries[static_cast<std::size_t>(b.hookSlot_[k])].wakePass =
      passes > 0 ? list.passes + static_cast<std::uint64_t>(passes) + 1 : 0;
}

void Engine::RunStartPass() {
  if (startQueue_.empty()) return;
  // Start is a hook like the others: it runs in creation order, not in the order of waking.
  std::stable_sort(startQueue_.begin(), startQueue_.end(), [](const Behaviour* a, const Behaviour* b) {
    return (a ? a->dispatchSlot_ : -1) < (b ? b->dispatchSlot_ : -1);
  });
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Behaviour* b = startQueue_[i];
    if (!b) continue;
    b->startQueued_ = false;
    if (b->activated_ && !b->started_) {
      b->started_ = true;
      UpdateLive(*b);
      b->Start();
    }
  }
  startQueue_.clear();
}

void Engine::QueueStart(Behaviour& b) {
  if (b.startQueued_) return;
  b.startQueued_ = true;
  startQueue_.push_back(&b);
}

// ---- registration ----

void Engine::RegisterBehaviour(Behaviour& b) {
  if (b.dispatchSlot_ >= 0) return;
  b.dispatchSlot_ = static_cast<std::int64_t>(dispatch_.size());
  dispatch_.push_back(&b);
  for (int k = 0; k < 3; ++k) {
    HookList& list = hooked_[k];
    const std::size_t i = list.entries.size();
    b.hookSlot_[k] = static_cast<std::int64_t>(i);
    list.entries.push_back({&b, 0});
    if (i % 64 == 0) list.due.push_back(0);
    SetDueBit(list.due, i, b.activated_ && b.started_);
  }
}

void Engine::DropHook(Behaviour& b, Hook hook) {
  const int k = static_cast<int>(hook);
  std::int64_t& slot = b.hookSlot_[k];
  if (slot < 0) return;
  const auto i = static_cast<std::size_t>(slot);
  hooked_[k].entries[i] = {nullptr, 0};
  SetDueBit(hooked_[k].due, i, false);
  slot = -1;
  hookHoles_ = true;
}

void Engine::UnregisterBehaviour(Behaviour& b) {
  if (b.dispatchSlot_ >= 0) {
    dispatch_[static_cast<std::size_t>(b.dispatchSlot_)] = nullptr;
    b.dispatchSlot_ = -1;
    dispatchHoles_ = true;
  }
  for (int k = 0; k < 3; ++k) DropHook(b, static_cast<Hook>(k));
  if (b.startQueued_) {
    std::replace(startQueue_.begin(), startQueue_.end(), &b, static_cast<Behaviour*>(nullptr));
    b.startQueued_ = false;
  }
}

void Engine::CompactDispatchList() {
  if (hookHoles_) {
    for (int k = 0; k < 3; ++k) {
      HookList& list = hooked_[k];
      std::size_t out = 0;
      for (std::size_t i = 0; i < list.entries.size(); ++i) {
        const HookEntry e = list.entries[i];
        if (!e.behaviour) continue;
        const bool due = (list.due[i / 64] >> (i % 64)) & 1;
        e.behaviour->hookSlot_[k] = static_cast<std::int64_t>(out);
        list.entries[out] = e;
        SetDueBit(list.due, out++, due);  // out <= i: the bit is written after it was read
      }
      list.entries.resize(out);
      list.due.resize((out + 63) / 64);
      if (!list.due.empty() && out % 64 != 0) list.due.back() &= (std::uint64_t{1} << (out % 64)) - 1;
    }
    hookHoles_ = false;
  }
  if (!dispatchHoles_) return;
  std::size_t out = 0;
  for (std::size_t i = 0; i < dispatch_.size(); ++i) {
    if (Behaviour* b = dispatch_[i]) {
      b->dispatchSlot_ = static_cast<std::int64_t>(out);
      dispatch_[out++] = b;
    }
  }
  dispatch_.resize(out);
  dispatchHoles_ = false;
}

std::int64_t Engine::behaviourCount() const {
  return std::count_if(dispatch_.begin(), dispatch_.end(), [](Behaviour* b) { return b != nullptr; });
}

// ---- lifecycle ----

void Engine::OnComponentAdded(Component& c) {
  if (auto* b = dynamic_cast<Behaviour*>(&c)) RegisterBehaviour(*b);
  GameObject& o = c.gameObject();
  if (buildDepth_ > 0) {
    pendingActivation_.push_back(o.handle());
    return;
  }
  if (!o.activeInHierarchy()) return;
  c.awoken_ = true;
  c.HandleAwake();
  if (!c.activated_ && c.WantsActivation() && o.activeInHierarchy()) {
    c.activated_ = true;
    c.HandleActivate();
  }
}

void Engine::OnComponentEnabled(Component& c) {
  if (c.activated_ || !c.awoken_ || !c.gameObject().activeInHierarchy()) return;
  c.activated_ = true;
  c.HandleActivate();
}

void Engine::OnComponentDisabled(Component& c) {
  if (!c.activated_) return;
  c.activated_ = false;
  c.HandleDeactivate();
}

void Engine::ActivateTree(GameObject& root) {
  if (buildDepth_ > 0) {
    pendingActivation_.push_back(root.handle());
    return;
  }
  if (!root.activeInHierarchy()) return;
  auto& comps = root.components_;
  for (std::size_t i = 0; i < comps.size(); ++i) {
    Component& c = *comps[i];
    if (!c.awoken_) {
      c.awoken_ = true;
      c.HandleAwake();
      if (!root.activeInHierarchy()) return;  // Awake switched us off again
    }
  }
  for (std::size_t i = 0; i < comps.size(); ++i) {
    Component& c = *comps[i];
    if (c.awoken_ && !c.activated_ && c.WantsActivation()) {
      c.activated_ = true;
      c.HandleActivate();
      if (!root.activeInHierarchy()) return;
    }
  }
  for (std::size_t i = 0; i < root.children_.size(); ++i) {
    GameObject& child = *root.children_[i];
    if (child.activeSelf_) ActivateTree(child);
  }
}

void Engine::DeactivateTree(GameObject& root) {
  for (auto& c : root.components_) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->StopAllRoutines();
    if (c->activated_) {
      c->activated_ = false;
      c->HandleDeactivate();
    }
  }
  for (std::size_t i = 0; i < root.children_.size(); ++i) {
    GameObject& child = *root.children_[i];
    if (child.activeSelf_) DeactivateTree(child);
  }
}

void Engine::OpenBuildScope() { ++buildDepth_; }

void Engine::CloseBuildScope() {
  if (--buildDepth_ > 0) return;
  FlushPendingActivation();
}

void Engine::FlushPendingActivation() {
  std::vector<std::shared_ptr<ObjectHandle>> pending;
  pending.swap(pendingActivation_);
  // A template is woken from its top down, whatever order its parts were added in: a child's
  // Awake may rely on its parent's, never the other way round.
  auto depth = [](const std::shared_ptr<ObjectHandle>& h) {
    int d = 0;
    for (auto* o = static_cast<GameObject*>(h->target); o && o->parent(); o = o->parent()) ++d;
    return d;
  };
  std::vector<std::pair<int, std::shared_ptr<ObjectHandle>>> ordered;
  ordered.reserve(pending.size());
  for (auto& h : pending) ordered.emplace_back(depth(h), std::move(h));
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [d, h] : ordered) {
    auto* o = static_cast<GameObject*>(h->target);
    if (o && o->activeInHierarchy()) ActivateTree(*o);
  }
}

BuildScope::BuildScope() { Engine::Get().OpenBuildScope(); }
BuildScope::~BuildScope() { Engine::Get().CloseBuildScope(); }

// ---- destruction ----

void Engine::Destroy(Object* target, float delay) {
  if (!target) return;
  const double due = Time::timeExact() + std::max(0.0f, delay);
  destroyQueue_.push_back({target->handle(), due});
  nextDue_ = std::min(nextDue_, due);
}

void Engine::RunDeferredDestruction() {
  // Destroying can queue more (OnDestroy destroying others); run until nothing due remains.
  // Most frames nothing falls due, though requests with a delay wait in the queue: those frames
  // end here without walking it.
  for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
    const double now = Time::timeExact();
    if (nextDue_ > now + kDueEpsilon) break;
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    nextDue_ = std::numeric_limits<double>::infinity();
    for (auto& p : destroyQueue_) {
      if (!p.target->target) continue;
      const bool falls = p.due <= now + kDueEpsilon;
      if (!falls) nextDue_ = std::min(nextDue_, p.due);
      (falls ? due : later).push_back(std::move(p));
    }
    destroyQueue_ = std::move(later);
    if (due.empty()) break;
    for (auto& p : due) {
      Object* o = p.target->target;
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o))
        DestroyObjectNow(go);
      else if (auto* c = dynamic_cast<Component*>(o))
        DestroyComponentNow(c);
    }
  }
}

void Engine::DestroyImmediate(GameObject* object) {
  if (object) DestroyObjectNow(object);
}

namespace {
void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (const auto& c : root.children()) CollectTree(*c, out);
}
}  // namespace

void Engine::DestroyObjectNow(GameObject* object) {
  // An OnDestroy that destroys at once (its own parent, say) would free objects the running
  // teardown still walks; such requests wait until the running one has finished.
  if (destroyDepth_ > 0) {
    if (!object->destroying_) nestedDestroy_.push_back(object->handle());
    return;
  }
  ++destroyDepth_;
  TearDown(object);
  --destroyDepth_;
  while (!nestedDestroy_.empty()) {
    std::shared_ptr<ObjectHandle> next = nestedDestroy_.front();
    nestedDestroy_.erase(nestedDestroy_.begin());
    if (auto* o = static_cast<GameObject*>(next->target)) DestroyObjectNow(o);
  }
}

void Engine::TearDown(GameObject* object) {
  if (object->destroying_) return;
  std::vector<GameObject*> tree;
  CollectTree(*object, tree);
  for (GameObject* o : tree) o->destroying_ = true;
  if (object->activeInHierarchy()) DeactivateTree(*object);
  for (GameObject* o : tree) {
    for (auto& c : o->components_) {
      if (c->awoken_) c->HandleDestroy();
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
        b->StopAllRoutines();
        UnregisterBehaviour(*b);
      }
    }
  }
  // Detach and free.
  if (GameObject* parent = object->parent_) {
    auto& siblings = parent->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == object; });
    if (it != siblings.end()) {
      std::unique_ptr<GameObject> owned = std::move(*it);
      siblings.erase(it);
    }
  } else if (Scene* s = object->scene_) {
    std::unique_ptr<GameObject> owned = s->TakeRoot(object);
  }
}

void Engine::DestroyComponentNow(Component* component) {
  GameObject& o = component->gameObject();
  if (component->activated_) {
    component->activated_ = false;
    component->HandleDeactivate();
  }
  if (component->awoken_) component->HandleDestroy();
  if (auto* b = dynamic_cast<Behaviour*>(component)) {
    b->StopAllRoutines();
    UnregisterBehaviour(*b);
  }
  auto& comps = o.components_;
  auto it = std::find_if(comps.begin(), comps.end(), [&](const auto& c) { return c.get() == component; });
  if (it != comps.end()) {
    std::unique_ptr<Component> owned = std::move(*it);
    comps.erase(it);
  }
}

void Destroy(Object* target, float delay) { Engine::Get().Destroy(target, delay); }

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object;
  while (root->parent()) root = root->parent();
  Engine::Get().scenes().KeepAcrossLoads(root);
}

}  // namespace wr
