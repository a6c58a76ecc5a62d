/*
 * Ties a countdown to UTC instants: Save stamps the pause, and a later SetConditions(true) takes
 * the time since that stamp off what remains. While the timer is listed, each tick reaches
 * OnCountedDown, which passes on only changes of the whole second.
 */
#include "framework/Utility/Timer/PersistentTimer.h"

#include <chrono>
#include <cmath>

#include "engine/platform/Clock.h"

namespace vantry::Commons::Utility::Timer {
PersistentTimer::PersistentTimer(std::string id, float duration, CountdownScope scope, bool obsolete,
                                 ExpiryCallback callback, ProgressCallback percentCallback,
                                 SecondCallback secondCallback, FoulPlayCallback onFaulplayDetection)
    : CountdownTimer(std::move(id), duration, scope, obsolete, std::move(callback), std::move(percentCallback)),
      secondCallback(std::move(secondCallback)),
      onFaulplayDetected(std::move(onFaulplayDetection)),
      remainingWholeSecs(static_cast<std::int32_t>(std::ceil(duration))) {}

void PersistentTimer::SetConditions(bool isRestoring) {
  const auto now = engine::Clock::UtcNow();
  if (!isRestoring) {
    start.SetValue(now);
    return;
  }
  if (pause.Value() > now) {
    SetObsolete(true);
    if (onFaulplayDetected) {
      onFaulplayDetected(Id());
    }
  }
  const float away = std::chrono::duration<float>(now - pause.Value()).count();
  // With 100 left and 30.5 seconds away, 69.5 remain and the whole seconds become 69. A result at
  // or below zero is kept as it is, and the next tick then expires the timer unless it is
  // obsolete.
  SetRemaining(Remaining() - away);
  remainingWholeSecs = static_cast<std::int32_t>(std::floor(Remaining()));
}

void PersistentTimer::Save() {
  pause.SetValue(engine::Clock::UtcNow());
  if (onSave) {
    onSave(*this);
  }
}

const std::string& PersistentTimer::Reconnect(ExpiryCallback newCallback, ProgressCallback newPercentCallback,
                                              SecondCallback newSecondCallback,
                                              FoulPlayCallback newOnFaulplayDetection) {
  SetCallbacks(std::move(newCallback), std::move(newPercentCallback));
  secondCallback = std::move(newSecondCallback);
  onFaulplayDetected = std::move(newOnFaulplayDetection);
  return Id();
}

void PersistentTimer::OnCountedDown() {
  if (!secondCallback) {
    return;
  }
  // An overshoot of -0.2 floors to -1, which fmax lifts to 0.
  const auto whole = static_cast<std::int32_t>(std::fmax(std::floor(Remaining()), 0.0f));
  if (whole != remainingWholeSecs) {
    remainingWholeSecs = whole;
    secondCallback(Id(), static_cast<float>(whole));
  }
}

}  // namespace vantry::Commons::Utility::Timer
