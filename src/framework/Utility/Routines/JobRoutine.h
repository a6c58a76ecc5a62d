// The work a Job wraps: a coroutine that co_yields what to wait for before its next step
// (JobRoutine::Frame(), Seconds(s), RealSeconds(s)); the job advances it one step at a time so
// that it can be paused between steps. Returning ends the work.
//
//   JobRoutine Count(int n) { for (int i = 0; i < n; ++i) { Log(i); co_yield JobRoutine::Seconds(1); } }
#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace vantry::Commons::Utility::Routines {

class JobRoutine {
 public:
  struct Wait {
    enum class Kind { Frame, Seconds, RealSeconds } kind = Kind::Frame;
    float seconds = 0.0f;
  };
  static Wait Frame() { return {}; }
  static Wait Seconds(float s) { return {Wait::Kind::Seconds, s}; }
  static Wait RealSeconds(float s) { return {Wait::Kind::RealSeconds, s}; }

  struct promise_type {
    Wait current;
    std::exception_ptr error;
    JobRoutine get_return_object() { return JobRoutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(Wait wait) noexcept {
      current = wait;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  JobRoutine() = default;
  JobRoutine(JobRoutine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  JobRoutine& operator=(JobRoutine&& other) noexcept {
    if (this != &other) {
      if (handle) handle.destroy();
      handle = std::exchange(other.handle, {});
    }
    return *this;
  }
  JobRoutine(const JobRoutine&) = delete;
  JobRoutine& operator=(const JobRoutine&) = delete;
  ~JobRoutine() {
    if (handle) handle.destroy();
  }

  // Runs to the next co_yield: true when it yielded, false when it has ended (or is empty). An
  // exception thrown by the work is rethrown here.
  bool MoveNext() {
    if (!handle || handle.done()) return false;
    handle.resume();
    if (handle.promise().error) std::rethrow_exception(std::exchange(handle.promise().error, nullptr));
    return !handle.done();
  }
  Wait Current() const { return handle ? handle.promise().current : Wait{}; }

 private:
  explicit JobRoutine(std::coroutine_handle<promise_type> h) : handle(h) {}
  std::coroutine_handle<promise_type> handle;
};

}  // namespace vantry::Commons::Utility::Routines
