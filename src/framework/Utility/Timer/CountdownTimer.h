// One countdown kept by TimerUtility: a duration, what is left of it, its callbacks and whether
// it is obsolete (expired or cancelled: it never fires again until reset). Owners that re-use a
// timer hold it by shared_ptr and register the same object again.
#pragma once
#include <functional>
#include <string>

#include "framework/Utility/Timer/CountdownScope.h"

namespace vantry::Commons::Utility::Timer {

class TimerUtility;

class CountdownTimer {
 public:
  // Called once when the timer runs out, after the tick has counted every timer of its list, with
  // the timer's id. It may register, cancel and re-register timers; what it adds is counted from
  // the next tick of that list. An exception is logged and the other callbacks still run.
  using ExpiryCallback = std::function<void(const std::string& id)>;
  // Called during the tick with the id and the elapsed fraction (0..1) on the frames the timer
  // utility's tickPeriod selects, and always in the tick the timer runs out (with 1, before the
  // expiry callback). It may cancel or register timers but must not destroy this timer's owner.
  using ProgressCallback = std::function<void(const std::string& id, float fraction)>;

  CountdownTimer(std::string id, float duration, CountdownScope scope, bool obsolete, ExpiryCallback callback,
                 ProgressCallback percentCallback = {});
  CountdownTimer(const CountdownTimer&) = delete;
  CountdownTimer& operator=(const CountdownTimer&) = delete;
  virtual ~CountdownTimer() = default;

  const std::string& Id() const { return id; }
  float Duration() const { return duration; }
  void SetDuration(float value) { duration = value; }
  float Remaining() const { return remaining; }
  void SetRemaining(float value) { remaining = value; }
  CountdownScope Scope() const { return scope; }
  bool Obsolete() const { return obsolete; }
  void SetObsolete(bool value) { obsolete = value; }
  const ExpiryCallback& Callback() const { return callback; }
  const ProgressCallback& PercentCallback() const { return percentCallback; }

  // Pending again from the full duration.
  void Reset();

  // The elapsed fraction the progress callback reports: 1 for a timer without duration.
  float ElapsedFraction() const;

 protected:
  // Runs in each tick right after the countdown and the progress report.
  virtual void OnCountedDown() {}

  void SetCallbacks(ExpiryCallback newCallback, ProgressCallback newPercentCallback);

 private:
  friend class TimerUtility;

  std::string id;
  ExpiryCallback callback;
  ProgressCallback percentCallback;
  float duration;
  float remaining;
  CountdownScope scope;
  bool obsolete;
};

}  // namespace vantry::Commons::Utility::Timer
