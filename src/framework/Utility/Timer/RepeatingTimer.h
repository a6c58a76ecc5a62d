// A periodic call over TimerUtility: after StartPeriodicFire the callback runs once per period of
// game time until StopFiring. Restarting before a period ends starts that period again; the
// wrapped timer never stands twice in the timer list, so a period never counts down twice.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "framework/Utility/Timer/CountdownTimer.h"

namespace vantry::Game::Utility {

class RepeatingTimer {
 public:
  enum class TimerState { Idle = 0, Running = 1, Stopped = 2 };
  using CountdownScope = Commons::Utility::Timer::CountdownScope;
  using ProgressCallback = Commons::Utility::Timer::CountdownTimer::ProgressCallback;

  RepeatingTimer() = default;
  RepeatingTimer(const RepeatingTimer&) = delete;
  RepeatingTimer& operator=(const RepeatingTimer&) = delete;
  ~RepeatingTimer();

  // Builds the wrapped timer; a timer built earlier is dropped. `callback` runs at the end of
  // every period, from the timer's expiry; it may stop or restart this timer.
  void Setup(std::string timerId, float duration, CountdownScope scope, std::function<void()> callback,
             ProgressCallback percentCallback = {});
  // Starts (or restarts) a full period. Needs Setup first and a timer utility.
  void StartPeriodicFire();
  // No more calls; a period already running ends silently.
  void StopFiring();

  TimerState State() const { return tState; }

 private:
  void OnTimer(const std::string& id);
  void Reclock();

  std::shared_ptr<Commons::Utility::Timer::CountdownTimer> timer;
  TimerState tState = TimerState::Idle;
  std::string expectedTimerId;
  std::function<void()> callback;
  unsigned reclocks = 0;  // tells OnTimer whether its callback already restarted the period
};

}  // namespace vantry::Game::Utility
