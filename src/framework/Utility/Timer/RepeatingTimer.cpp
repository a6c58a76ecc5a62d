#include "framework/Utility/Timer/RepeatingTimer.h"

#include <stdexcept>

#include "framework/Utility/Timer/TimerUtility.h"

namespace vantry::Game::Utility {

using Commons::Utility::Timer::CountdownTimer;
using Commons::Utility::Timer::TimerUtility;

RepeatingTimer::~RepeatingTimer() {
  // A listed timer must not call back into this destroyed object, nor an expiry already queued in
  // the tick that is firing (an earlier expiry may be what destroys this object).
  if (!timer) return;
  timer->SetObsolete(true);
  if (TimerUtility* timers = TimerUtility::KeptInstance()) timers->CancelTimer(timer.get());
}

void RepeatingTimer::Setup(std::string timerId, float duration, CountdownScope scope, std::function<void()> newCallback,
                           ProgressCallback percentCallback) {
  if (timer) {
    timer->SetObsolete(true);
  }
  callback = std::move(newCallback);
  timer = std::make_shared<CountdownTimer>(std::move(timerId), duration, scope, false,
                                           [this](const std::string& id) { OnTimer(id); }, std::move(percentCallback));
}

void RepeatingTimer::StartPeriodicFire() {
  if (!timer) {
    throw std::logic_error("RepeatingTimer: StartPeriodicFire before Setup");
  }
  tState = TimerState::Running;
  Reclock();
}

void RepeatingTimer::StopFiring() {
  tState = TimerState::Stopped;
  expectedTimerId.clear();
}

void RepeatingTimer::OnTimer(const std::string& id) {
  if (id != expectedTimerId || tState != TimerState::Running) {
    return;
  }
  const unsigned reclocksBefore = reclocks;
  if (callback) {
    callback();
  }
  // The callback may have stopped this timer, or restarted it (which already re-clocked).
  if (tState == TimerState::Running && reclocks == reclocksBefore) {
    Reclock();
  }
}

void RepeatingTimer::Reclock() {
  ++reclocks;
  expectedTimerId = TimerUtility::RequiredInstance().RestartTimer(timer);
}

}  // namespace vantry::Game::Utility
