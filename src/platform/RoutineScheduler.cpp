#include "platform/RoutineScheduler.hpp"

#include <algorithm>

#include "platform/Behaviour.hpp"
#include "platform/Time.hpp"

namespace wr {

namespace {
// Waits compare accumulated double time against their length; a frame of 1/60 s summed sixty
// times falls short of 1 by a few ulps, which must still count as one second.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineScheduler::TaskId RoutineScheduler::Start(Behaviour*, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(tasks_.size());
    tasks_.emplace_back();
  }
  Task& t = tasks_[index];
  t.root = h;
  t.leaf = h;
  t.inUse = true;
  t.running = false;
  t.stopRequested = false;
  t.finished = false;
  h.promise().task = index;
  ++liveTasks_;
  TaskId id{index, t.generation};
  Resume(id);
  return id;
}

bool RoutineScheduler::IsAlive(TaskId id) const {
  return id.index < tasks_.size() && tasks_[id.index].inUse &&
         tasks_[id.index].generation == id.generation;
}

void RoutineScheduler::Stop(TaskId id) {
  if (!IsAlive(id)) return;
  Task& t = tasks_[id.index];
  if (t.running) {
    t.stopRequested = true;  // destroyed as soon as control comes back to Resume
    return;
  }
  Free(id.index);
}

void RoutineScheduler::Free(std::uint32_t index) {
  Task& t = tasks_[index];
  std::coroutine_handle<> root = t.root;
  t.root = {};
  t.leaf = {};
  t.inUse = false;
  ++t.generation;  // every wait entry of this task is now stale
  freeSlots_.push_back(index);
  --liveTasks_;
  if (root) root.destroy();  // child frames go with their parents' temporaries
}

void RoutineScheduler::Resume(TaskId id) {
  if (!IsAlive(id)) return;
  Task& t = tasks_[id.index];
  std::coroutine_handle<> leaf = t.leaf;
  t.running = true;
  leaf.resume();
  Task& after = tasks_[id.index];  // tasks_ may have grown while the routine ran
  after.running = false;
  if (after.finished || after.stopRequested) Free(id.index);
}

void RoutineScheduler::TaskFinished(std::uint32_t task) {
  if (task < tasks_.size()) tasks_[task].finished = true;
}

void RoutineScheduler::WaitScaled(std::uint32_t task, std::coroutine_handle<> h, double seconds) {
  tasks_[task].leaf = h;
  timed_.push_back({CurrentId(task), Time::frameCount(), Time::timeExact(), seconds, Clock::Scaled});
}

void RoutineScheduler::WaitReal(std::uint32_t task, std::coroutine_handle<> h, double seconds) {
  tasks_[task].leaf = h;
  timed_.push_back({CurrentId(task), Time::frameCount(), Time::realtimeExact(), seconds, Clock::Real});
}

void RoutineScheduler::WaitNextFrame(std::uint32_t task, std::coroutine_handle<> h) {
  tasks_[task].leaf = h;
  nextFrame_.push_back({CurrentId(task), Time::frameCount()});
}

void RoutineScheduler::WaitEndOfFrame(std::uint32_t task, std::coroutine_handle<> h) {
  tasks_[task].leaf = h;
  endOfFrame_.push_back({CurrentId(task), Time::frameCount()});
}

void RoutineScheduler::WaitFixedStep(std::uint32_t task, std::coroutine_handle<> h) {
  tasks_[task].leaf = h;
  fixedStep_.push_back(CurrentId(task));
}

void RoutineScheduler::RunRoutinePass(std::int64_t frame) {
  // Timed waits resume in the order they began; waits begun during this pass wait for later.
  std::vector<TimedWait> pending;
  pending.swap(timed_);  // waits begun while resuming land in timed_, behind the older ones
  std::vector<TimedWait> kept;
  const bool paused = Time::timeScale() == 0.0f;
  for (const TimedWait& w : pending) {
    if (!IsAlive(w.task)) continue;
    bool due = false;
    if (w.frame < frame) {
      if (w.clock == Clock::Scaled)
        due = !paused && Time::timeExact() - w.start + kTimeEpsilon >= w.seconds;
      else
        due = Time::realtimeExact() - w.start + kTimeEpsilon >= w.seconds;
    }
    if (due)
      Resume(w.task);
    else
      kept.push_back(w);
  }
  kept.insert(kept.end(), timed_.begin(), timed_.end());
  timed_.swap(kept);

  std::vector<FrameWait> frames;
  frames.swap(nextFrame_);
  for (const FrameWait& w : frames) {
    if (!IsAlive(w.task)) continue;
    if (w.frame < frame)
      Resume(w.task);
    else
      nextFrame_.push_back(w);
  }
  RunCalls();
}

void RoutineScheduler::RunEndOfFrame(std::int64_t frame) {
  std::vector<FrameWait> waits;
  waits.swap(endOfFrame_);
  for (const FrameWait& w : waits) {
    if (!IsAlive(w.task)) continue;
    if (w.frame <= frame)
      Resume(w.task);
    else
      endOfFrame_.push_back(w);
  }
}

void RoutineScheduler::RunFixedStep() {
  std::vector<TaskId> waits;
  waits.swap(fixedStep_);
  for (TaskId id : waits) Resume(id);
}

void RoutineScheduler::Invoke(Behaviour* owner, std::string name, std::function<void()> fn,
                              double delay, double repeat) {
  calls_.push_back({owner ? owner->handle() : nullptr, std::move(name), std::move(fn),
                    Time::timeExact() + std::max(0.0, delay), repeat, callOrder_++});
}

void RoutineScheduler::CancelInvoke(const Behaviour* owner, const std::string* name) {
  for (Call& c : calls_) {
    if (c.owner && c.owner->target == owner && (!name || c.name == *name)) c.cancelled = true;
  }
}

bool RoutineScheduler::IsInvoking(const Behaviour* owner, const std::string& name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.owner && c.owner->target == owner && c.name == name;
  });
}

void RoutineScheduler::RunCalls() {
  if (calls_.empty()) return;
  const double now = Time::timeExact();
  std::vector<Call> due;
  std::vector<Call> later;
  for (Call& c : calls_) {
    if (c.cancelled || !c.owner || !c.owner->target) continue;
    (c.due <= now + kTimeEpsilon ? due : later).push_back(std::move(c));
  }
  calls_ = std::move(later);
  std::stable_sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (Call& c : due) {
    if (!c.owner->target) continue;
    c.fn();
    if (c.repeat > 0) {
      c.due += c.repeat;
      c.order = callOrder_++;
      calls_.push_back(std::move(c));
    }
  }
}

void RoutineScheduler::Clear() {
  for (std::uint32_t i = 0; i < tasks_.size(); ++i)
    if (tasks_[i].inUse) Free(i);
  timed_.clear();
  nextFrame_.clear();
  endOfFrame_.clear();
  fixedStep_.clear();
  calls_.clear();
}

}  // namespace wr
