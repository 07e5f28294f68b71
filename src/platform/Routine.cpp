/*
 * Passes control between coroutine frames and the scheduler. An awaited child shares its parent's
 * task slot and hands control back at its end, while a frame without a continuation reports the
 * task finished. Each wait gives the scheduler the handle of the frame that is waiting, so a
 * nested child resumes directly.
 */
#include "platform/Routine.hpp"

#include "platform/Engine.hpp"
#include "platform/RoutineScheduler.hpp"

namespace wr {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  // Set before the child runs, because its own waits look up the task here.
  handle_.promise().task = parent.promise().task;
  handle_.promise().continuation = parent;
  return handle_;  // run the child now; it resumes the parent when it ends
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  if (p.continuation) return p.continuation;
  // Only marks the task; RoutineScheduler::Resume destroys the frame after the no-op handle
  // returns control to it.
  Engine::Get().routines().TaskFinished(p.task);
  return std::noop_coroutine();
}

void Wait::await_suspend(Routine::Handle h) const {
  Engine::Get().routines().WaitScaled(h.promise().task, h, seconds);
}
void WaitReal::await_suspend(Routine::Handle h) const {
  Engine::Get().routines().WaitReal(h.promise().task, h, seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const {
  Engine::Get().routines().WaitNextFrame(h.promise().task, h);
}
void EndOfFrame::await_suspend(Routine::Handle h) const {
  Engine::Get().routines().WaitEndOfFrame(h.promise().task, h);
}
void NextFixedStep::await_suspend(Routine::Handle h) const {
  Engine::Get().routines().WaitFixedStep(h.promise().task, h);
}

}  // namespace wr
