#pragma once
// Timed sequences as C++20 coroutines. A behaviour starts `Routine Foo()` with StartRoutine; the
// body runs at once up to its first co_await. See RoutineScheduler for when each wait resumes.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace wr {

class Behaviour;

class Routine {
 public:
  struct promise_type {
    std::uint32_t task = 0;                 // slot of the top-level routine this frame belongs to
    std::coroutine_handle<> continuation;   // the routine awaiting us, if we were awaited

    Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  Handle release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it as a child of the awaiting one and resumes the parent when the
  // child finishes. Stopping the parent ends the child too.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() noexcept {}

 private:
  Handle handle_;  // owned frame; destroyed with us unless released to a behaviour
};

// Resumes in the first routine pass where scaled game time has advanced by `seconds`.
struct Wait {
  double seconds = 0;  // scaled seconds
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Like Wait, on real time: runs on while the game is paused.
struct WaitReal {
  double seconds = 0;  // unscaled seconds
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes in the next frame's routine pass.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes after this frame's rendering, before deferred destruction.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes right after the next physics step.
struct NextFixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace wr
