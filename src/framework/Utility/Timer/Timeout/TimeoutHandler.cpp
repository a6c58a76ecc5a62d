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
  // The timer may still be listed; obsolete, it never calls back into this destroyed handler.
  timeoutTimer->SetObsolete(true);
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
  if (TimerUtility* timers = TimerUtility::Instance()) {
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
