// A one-shot watchdog for an operation: Set arms it with a cue, and if it is not Reset before the
// delay (game time) runs out, it reports the cue to onTimeOut. Re-arming restarts the one timer it
// owns, so the delay is counted once per frame however often it is set.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "framework/Utility/Timer/CountdownTimer.h"

namespace vantry::Commons::Utility::Timer::Timeout {

class TimeoutHandler {
 public:
  // Called from the timer's expiry with the cue of the operation that timed out.
  using TimeoutCallback = std::function<void(const std::string& cue)>;

  // Needs no timer utility yet; Set does.
  TimeoutHandler(float operationTimeoutDelay, TimeoutCallback onTimeOut);
  TimeoutHandler(const TimeoutHandler&) = delete;
  TimeoutHandler& operator=(const TimeoutHandler&) = delete;
  ~TimeoutHandler();

  // Arms (or re-arms) the watchdog for the operation named by `id`.
  void Set(std::string id);
  // Disarms it.
  void Reset();
  bool HasTimedOut() const { return hasTimedout; }

 private:
  void OnTimeout(const std::string& timerId);

  std::shared_ptr<CountdownTimer> timeoutTimer;
  float operationTimeoutDelay;
  bool hasTimedout = false;
  std::string expectedID;
  std::string expectedTimeoutID;
  TimeoutCallback onTimeOut;
};

}  // namespace vantry::Commons::Utility::Timer::Timeout
