#include "framework/Utility/Timer/Timeout/TimeoutHandler.h"

#include "framework/Utility/Timer/TimerUtility.h"
#include "framework/Utility/VtUtility.h"

namespace vantry::Commons::Utility::Timer::Timeout {

TimeoutHandler::TimeoutHandler(float operationTimeoutDelay, TimeoutCallback onTimeOut)
    : timeoutTimer(std::make_shared<CountdownTimer>(VtUtility::GenerateId(), operationTimeoutDelay,
                                                    CountdownScope::Game, true,
                                                    [this](const std::string& id) { OnTimeout(id); })),
      operationTimeoutDelay(operationTimeoutDelay),
      onTimeOut(std::move(onTimeOut)) {}

TimeoutHandler::~TimeoutHandler() {
  // The timer may still be listed, or have run out in the tick that is firing (an earlier expiry
  // may be what destroys this handler): both are cancelled, so it never calls back into it.
  timeoutTimer->SetObsolete(true);
  if (TimerUtility* timers = TimerUtility::KeptInstance()) timers->CancelTimer(timeoutTimer.get());
}

void TimeoutHandler::Set(std::string id) {
  expectedTimeoutID = std::move(id);
  hasTimedout = false;
  timeoutTimer->SetDuration(operationTimeoutDelay);
  expectedID = TimerUtility::RequiredInstance().RestartTimer(timeoutTimer);
}

void TimeoutHandler::Reset() {
  hasTimedout = false;
  expectedTimeoutID.clear();
  if (TimerUtility* timers = TimerUtility::KeptInstance()) {
    timers->CancelTimer(expectedID);
  }
  expectedID.clear();
}

void TimeoutHandler::OnTimeout(const std::string& timerId) {
  if (timerId != expectedID) {
    return;
  }
  hasTimedout = true;
  if (onTimeOut) {
    onTimeOut(expectedTimeoutID);
  }
}

}  // namespace vantry::Commons::Utility::Timer::Timeout
