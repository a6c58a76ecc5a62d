/*
 * Keeps the state a countdown starts from, returns to and reports; TimerUtility lowers remaining
 * itself, as a friend, and Reset makes the same object usable again.
 */
#include "framework/Utility/Timer/CountdownTimer.h"

#include <algorithm>

namespace vantry::Commons::Utility::Timer {

CountdownTimer::CountdownTimer(std::string id, float duration, CountdownScope scope, bool obsolete,
                               ExpiryCallback callback, ProgressCallback percentCallback)
    : id(std::move(id)),
      callback(std::move(callback)),
      percentCallback(std::move(percentCallback)),
      duration(duration),
      remaining(duration),
      scope(scope),
      obsolete(obsolete) {}

void CountdownTimer::Reset() {
  obsolete = false;
  remaining = duration;
}

float CountdownTimer::ElapsedFraction() const {
  // A zero-length timer is done at once; dividing would give 0/0.
  if (duration <= 0.0f) {
    return 1.0f;
  }
  // The clamp absorbs overshoot: with duration 2 and remaining -0.1, the elapsed 2.1 is cut to 2
  // and gives 1. A remaining above the duration gives 0.
  return std::clamp(duration - remaining, 0.0f, duration) / duration;
}

void CountdownTimer::SetCallbacks(ExpiryCallback newCallback, ProgressCallback newPercentCallback) {
  callback = std::move(newCallback);
  percentCallback = std::move(newPercentCallback);
}

}  // namespace vantry::Commons::Utility::Timer
