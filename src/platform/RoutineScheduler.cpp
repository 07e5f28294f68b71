#include "platform/RoutineScheduler.hpp"

#include <algorithm>

#include "platform/Behaviour.hpp"
#include "platform/Time.hpp"

namespace wr {

namespace {
// Waits compare accumulated time against their length; a frame of 1/60 s summed sixty times
// falls short of 1 by a few ulps, and a delay given as a float (0.2f) lies a hair above its
// decimal value. Both must still count as due, so the margin is a microsecond.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineScheduler::TaskId RoutineScheduler::Start(Behaviour* owner, Routine routine) {
  TaskId id = Prepare(owner, std::move(routine));
  Begin(id);
  return id;
}

RoutineScheduler::TaskId RoutineScheduler::Prepare(Behaviour*, Routine routine) {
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
  return TaskId{index, t.generation};
}

void RoutineScheduler::Begin(TaskId id) { Resume(id); }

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
  waits_.push_back({CurrentId(task), Time::frameCount(), Time::timeExact(), seconds, WaitKind::Scaled});
  NoteWait(waits_.back());
}

void RoutineScheduler::WaitReal(std::uint32_t task, std::coroutine_handle<> h, double seconds) {
  tasks_[task].leaf = h;
  waits_.push_back({CurrentId(task), Time::frameCount(), Time::realtimeExact(), seconds, WaitKind::Real});
  NoteWait(waits_.back());
}

void RoutineScheduler::WaitNextFrame(std::uint32_t task, std::coroutine_handle<> h) {
  tasks_[task].leaf = h;
  waits_.push_back({CurrentId(task), Time::frameCount(), 0.0, 0.0, WaitKind::Frame});
  NoteWait(waits_.back());
}

void RoutineScheduler::WaitEndOfFrame(std::uint32_t task, std::coroutine_handle<> h) {
  tasks_[task].leaf = h;
  endOfFrame_.push_back({CurrentId(task), Time::frameCount()});
}

void RoutineScheduler::WaitFixedStep(std::uint32_t task, std::coroutine_handle<> h) {
  tasks_[task].leaf = h;
  fixedStep_.push_back(CurrentId(task));
}

bool RoutineScheduler::IsDue(const PassWait& w, std::int64_t frame, bool paused) {
  if (w.frame >= frame) return false;  // nothing resumes in the frame its wait began
  switch (w.kind) {
    case WaitKind::Frame: return true;
    case WaitKind::Scaled: return !paused && Time::timeExact() - w.start + kTimeEpsilon >= w.seconds;
    case WaitKind::Real: return Time::realtimeExact() - w.start + kTimeEpsilon >= w.seconds;
  }
  return false;
}

void RoutineScheduler::NoteWait(const PassWait& w) {
  // IsDue's test, solved for the clock and moved earlier by another margin.
  const double soonest = w.start + w.seconds - 2 * kTimeEpsilon;
  switch (w.kind) {
    case WaitKind::Frame: frameWaiting_ = true; break;
    case WaitKind::Scaled: soonestScaled_ = std::min(soonestScaled_, soonest); break;
    case WaitKind::Real: soonestReal_ = std::min(soonestReal_, soonest); break;
  }
}

bool RoutineScheduler::AnyMayBeDue(bool paused) const {
  return frameWaiting_ || waits_.size() >= sweepAt_ || (!paused && Time::timeExact() >= soonestScaled_) ||
         Time::realtimeExact() >= soonestReal_;
}

void RoutineScheduler::RunRoutinePass(std::int64_t frame) {
  // One queue for every kind of wait, in the order the waits began. Waits begun while this pass
  // resumes routines land behind every older one and are looked at in a later frame.
  // The queue is compacted in place, so a pass allocates nothing: the waits kept move to the
  // front, and those begun during the pass (appended behind the first `n`) follow them.
  const std::size_t n = waits_.size();
  const bool paused = Time::timeScale() == 0.0f;
  if (n == 0 || !AnyMayBeDue(paused)) {
    RunCalls();
    return;
  }
  // The marks are made again from the waits kept, and from those begun while the pass runs.
  soonestScaled_ = soonestReal_ = kNever;
  frameWaiting_ = false;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const PassWait w = waits_[i];  // a copy: the routine resumed may grow the queue
    if (!IsAlive(w.task)) continue;
    if (IsDue(w, frame, paused)) {
      Resume(w.task);
    } else {
      waits_[kept++] = w;
      NoteWait(w);
    }
  }
  waits_.erase(waits_.begin() + static_cast<std::ptrdiff_t>(kept), waits_.begin() + static_cast<std::ptrdiff_t>(n));
  sweepAt_ = std::max(kSweepMin, 2 * waits_.size());
  RunCalls();
}

void RoutineScheduler::RunEndOfFrame(std::int64_t frame) {
  // In place as in the routine pass: kept waits first, then those begun while it ran.
  const std::size_t n = endOfFrame_.size();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const FrameWait w = endOfFrame_[i];
    if (!IsAlive(w.task)) continue;
    if (w.frame <= frame)
      Resume(w.task);
    else
      endOfFrame_[kept++] = w;
  }
  endOfFrame_.erase(endOfFrame_.begin() + static_cast<std::ptrdiff_t>(kept),
                    endOfFrame_.begin() + static_cast<std::ptrdiff_t>(n));
}

void RoutineScheduler::RunFixedStep() {
  // Every wait present is due; those begun while they resume wait for the next step.
  const std::size_t n = fixedStep_.size();
  if (n == 0) return;
  for (std::size_t i = 0; i < n; ++i) {
    const TaskId id = fixedStep_[i];
    Resume(id);
  }
  fixedStep_.erase(fixedStep_.begin(), fixedStep_.begin() + static_cast<std::ptrdiff_t>(n));
}

void RoutineScheduler::Invoke(Behaviour* owner, std::string name, std::function<void()> fn,
                              double delay, double repeat) {
  calls_.push_back({owner ? owner->handle() : nullptr, std::move(name), std::move(fn),
                    Time::timeExact() + std::max(0.0, delay), repeat, callOrder_++});
}

void RoutineScheduler::CancelInvoke(const Behaviour* owner, const std::string* name) {
  auto cancel = [&](Call& c) {
    if (c.owner && c.owner->target == owner && (!name || c.name == *name)) c.cancelled = true;
  };
  for (Call& c : calls_) cancel(c);
  if (runningCalls_)  // a callback cancelling calls that fall due in the same pass
    for (Call& c : *runningCalls_) cancel(c);
}

bool RoutineScheduler::IsInvoking(const Behaviour* owner, const std::string& name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.owner && c.owner->target == owner && c.name == name;
  });
}

void RoutineScheduler::RunCalls() {
  if (calls_.empty()) return;
  const double now = Time::timeExact();
  // Most frames nothing falls due and nothing was dropped: the list stays as it is, unmoved.
  const bool anyToTake = std::any_of(calls_.begin(), calls_.end(), [now](const Call& c) {
    return c.cancelled || !c.owner || !c.owner->target || c.due <= now + kTimeEpsilon;
  });
  if (!anyToTake) return;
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
  runningCalls_ = &due;
  for (std::size_t i = 0; i < due.size(); ++i) {
    if (due[i].cancelled || !due[i].owner->target) continue;
    due[i].fn();
    Call& c = due[i];
    if (c.repeat > 0 && !c.cancelled && c.owner->target) {
      c.due += c.repeat;
      c.order = callOrder_++;
      calls_.push_back(std::move(c));
    }
  }
  runningCalls_ = nullptr;
}

void RoutineScheduler::Clear() {
  for (std::uint32_t i = 0; i < tasks_.size(); ++i)
    if (tasks_[i].inUse) Free(i);
  waits_.clear();
  soonestScaled_ = soonestReal_ = kNever;
  frameWaiting_ = false;
  sweepAt_ = kSweepMin;
  endOfFrame_.clear();
  fixedStep_.clear();
  calls_.clear();
}

}  // namespace wr
