// Routines: C++20 coroutines that a component runs over several frames.
//
//   engine::Routine Blink() {
//     co_await engine::WaitSeconds{0.5f};   // scaled game time
//     co_await engine::NextFrame{};         // resumes in the next frame's routine phase
//     co_await engine::EndOfFrame{};        // resumes after this frame's render
//     co_await engine::WaitRealSeconds{1};  // real time, ignores the time scale
//     co_await other;                       // a RoutineHandle: resumes when that routine ends
//   }
//   handle = StartRoutine(Blink());
//
// A started routine runs at once until its first co_await. Waiting routines resume in the
// "routines" phase of the frame (see Loop.h), EndOfFrame ones after render. A routine stops when
// its component's object is deactivated or destroyed, or on StopRoutine/StopAllRoutines; an
// exception inside it is logged with the component's type and object name and ends it.
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Component;

class Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    std::exception_ptr error;
    uint64_t id = 0;
  };

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

// Names one started routine; stale once it has ended or been stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(uint64_t id) : id_(id) {}
  uint64_t Id() const { return id_; }
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  bool await_ready() const { return !IsRunning(); }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const {}

 private:
  uint64_t id_ = 0;
};

namespace routine_detail {
enum class Wait { NextFrame, EndOfFrame, ScaledUntil, RealUntil, Routine };
void Suspend(std::coroutine_handle<Routine::promise_type> h, Wait wait, double until, uint64_t other);
double ScaledNow();
double RealNow();
}  // namespace routine_detail

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    routine_detail::Suspend(h, routine_detail::Wait::NextFrame, 0, 0);
  }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    routine_detail::Suspend(h, routine_detail::Wait::EndOfFrame, 0, 0);
  }
  void await_resume() const noexcept {}
};

// Waits scaled game time (a time scale of 0 waits for ever). The wait is checked once per frame.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    routine_detail::Suspend(h, routine_detail::Wait::ScaledUntil, routine_detail::ScaledNow() + seconds, 0);
  }
  void await_resume() const noexcept {}
};

// Waits real time (the engine's real-time clock; virtual in headless runs).
struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    routine_detail::Suspend(h, routine_detail::Wait::RealUntil, routine_detail::RealNow() + seconds, 0);
  }
  void await_resume() const noexcept {}
};

// The scheduler, driven by the loop.
class Routines {
 public:
  static RoutineHandle Start(Component& owner, Routine routine);
  static void Stop(uint64_t id);
  static void StopAllOf(const Component& owner);
  // Resumes every routine whose wait is over (NextFrame from an earlier frame, time reached,
  // awaited routine ended). Called once per frame.
  static void RunFramePhase();
  static void RunEndOfFramePhase();
  static size_t Count();
  static void Reset();
};

}  // namespace engine
