#pragma once
// Keeps every running routine and scheduled call, and resumes them at the frame's points.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Object.hpp"
#include "platform/Routine.hpp"

namespace wr {

class Behaviour;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  struct TaskId {
    std::uint32_t index = 0;       // slot in tasks_
    std::uint32_t generation = 0;  // the slot's generation when the task began
  };

  // Takes the routine's frame, runs it to its first wait and returns its id.
  TaskId Start(Behaviour* owner, Routine routine);
  // Start in two halves, so the owner can list the task before its body runs (a body that
  // stops its owner's routines must stop itself too).
  TaskId Prepare(Behaviour* owner, Routine routine);
  void Begin(TaskId id);
  // Ends the task now, or as soon as it yields when it is the one running.
  void Stop(TaskId id);
  bool IsAlive(TaskId id) const;
  int liveTaskCount() const { return liveTasks_; }

  // Called by the awaitables: the leaf frame `h` of task `task` waits.
  void WaitScaled(std::uint32_t task, std::coroutine_handle<> h, double seconds);
  void WaitReal(std::uint32_t task, std::coroutine_handle<> h, double seconds);
  void WaitNextFrame(std::uint32_t task, std::coroutine_handle<> h);
  void WaitEndOfFrame(std::uint32_t task, std::coroutine_handle<> h);
  void WaitFixedStep(std::uint32_t task, std::coroutine_handle<> h);
  void TaskFinished(std::uint32_t task);  // the top-level frame reached its end

  // Scheduled calls: `owner` is weak, a destroyed owner's calls are dropped.
  void Invoke(Behaviour* owner, std::string name, std::function<void()> fn, double delay, double repeat);
  void CancelInvoke(const Behaviour* owner, const std::string* name);  // null name: all of them
  bool IsInvoking(const Behaviour* owner, const std::string& name) const;

  // Frame points.
  void RunRoutinePass(std::int64_t frame);  // timed waits, next-frame waits, then scheduled calls
  void RunEndOfFrame(std::int64_t frame);
  void RunFixedStep();

  void Clear();  // destroys every task (engine shutdown)

 private:
  struct Task {
    std::coroutine_handle<> root;   // top-level frame, owned
    std::coroutine_handle<> leaf;   // the frame that is suspended on a wait
    std::uint32_t generation = 0;   // bumped when the slot is freed
    bool inUse = false;             // slot holds a live task
    bool running = false;           // being resumed right now (stack depth > 0)
    bool stopRequested = false;     // Stop was called while running
    bool finished = false;          // reached its end while running
  };
  static constexpr double kNever = 1e300;       // a clock reading no run reaches, s
  static constexpr std::size_t kSweepMin = 64;  // waits
  enum class WaitKind { Scaled, Real, Frame };
  struct PassWait {
    TaskId task;          // who waits
    std::int64_t frame;   // frame in which the wait began
    double start;         // clock reading when it began (Scaled, Real)
    double seconds;       // how long (Scaled, Real)
    WaitKind kind;        // which clock, or the next frame
  };
  struct FrameWait {
    TaskId task;          // who waits
    std::int64_t frame;   // frame in which the wait began
  };
  struct Call {
    std::shared_ptr<ObjectHandle> owner;  // the behaviour, weakly
    std::string name;                     // for CancelInvoke / IsInvoking
    std::function<void()> fn;             // what to run
    double due;                           // scaled time
    double repeat;                        // > 0: run again every `repeat` seconds
    std::uint64_t order;                  // creation order, for ties
    bool cancelled = false;               // dropped by CancelInvoke
  };

  TaskId CurrentId(std::uint32_t task) const { return {task, tasks_[task].generation}; }
  void Resume(TaskId id);
  void Free(std::uint32_t index);
  void RunCalls();
  static bool IsDue(const PassWait& w, std::int64_t frame, bool paused);
  void NoteWait(const PassWait& w);  // folds a wait into the soonest-due marks below
  bool AnyMayBeDue(bool paused) const;

  std::vector<Task> tasks_;               // slots; freed slots are reused
  std::vector<std::uint32_t> freeSlots_;  // indices of unused slots
  int liveTasks_ = 0;                     // slots in use
  std::vector<PassWait> waits_;           // routine-pass waits of every kind, in the order they began
  // Most frames no wait is due: a herd's long waits sit in the queue for a minute and more. The
  // soonest a wait could fall due on each clock (a hair early, so no rounding can make a due
  // wait look early) lets such a pass leave the queue unread.
  double soonestScaled_ = kNever;         // scaled s: no Scaled wait is due before it
  double soonestReal_ = kNever;           // real s: no Real wait is due before it
  bool frameWaiting_ = false;             // a next-frame wait is in the queue
  std::size_t sweepAt_ = kSweepMin;       // queue length at which it is walked anyway, dropping
                                          // the waits of routines that were stopped
  std::vector<FrameWait> endOfFrame_;     // end-of-frame waits
  std::vector<TaskId> fixedStep_;         // next-fixed-step waits
  std::vector<Call> calls_;               // scheduled calls
  std::uint64_t callOrder_ = 0;           // next Call::order
  std::vector<Call>* runningCalls_ = nullptr;  // the calls of the pass now running, if any
};

}  // namespace wr
