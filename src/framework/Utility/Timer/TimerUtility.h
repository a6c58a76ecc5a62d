// The program's countdowns: callers register a duration with an expiry callback (and optionally
// a progress callback) and get a text id to cancel it by. Timers count down in game time (scaled),
// in real time, or persistently across restarts. As a scene component (in "Init") it ticks in the
// frame loop's timers step while enabled; a plain instance can be ticked by hand (tests). Main
// thread only.
#pragma once
#include "engine/core/Component.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/Utility/Timer/CountdownTimer.h"
#include "framework/Utility/Timer/PersistentTimer.h"

namespace vantry::Commons::Utility::Timer {

class TimerUtility : public engine::Component {
 public:
  using TimerPtr = std::shared_ptr<CountdownTimer>;

  // realTimeSinceStartup: the engine's real time now, the origin of the first real-time delta.
  // Made while no Instance is kept, it becomes Instance until it is destroyed.
  explicit TimerUtility(double realTimeSinceStartup = 0.0);
  // As a component: takes the engine's real time as the origin, and ticks in the loop's timers
  // step (before tweens and routines) while enabled; disabling saves the persistent timers.
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("tickPeriod", &TimerUtility::tickPeriod);
  }
  TimerUtility(const TimerUtility&) = delete;
  TimerUtility& operator=(const TimerUtility&) = delete;
  ~TimerUtility();

  // The kept timer utility; when none is kept (or the kept one is destroyed or being destroyed),
  // the first active one in the loaded scenes, which is kept from then on; nullptr when there is
  // none. It never creates one.
  static TimerUtility* Instance();
  // The kept one as it is, without a lookup: for cancelling in clean-up code, which may run while
  // scene objects are being torn down (every timer stands in the one that was kept when it was
  // registered).
  static TimerUtility* KeptInstance();
  // Instance, or a std::logic_error saying that no timer can be registered yet.
  static TimerUtility& RequiredInstance();

  // Editor-set: progress callbacks fire on frames whose count is a multiple of it (<= 1: every frame).
  std::int32_t tickPeriod = 1;

  // A new game-time (scaled) timer with a fresh id; returns the id.
  std::string RegisterTimer(float duration, CountdownScope scope, CountdownTimer::ExpiryCallback callback,
                            CountdownTimer::ProgressCallback percentCallback = {});
  // The same in real time: it runs while the game's time scale is 0.
  std::string RegisterScaleIndependentTimer(float duration, CountdownScope scope,
                                            CountdownTimer::ExpiryCallback callback,
                                            CountdownTimer::ProgressCallback percentCallback = {});
  // Appends the caller's own timer to the game-time list as it is (no reset) and returns its id
  // (empty for none). Registered twice, it stands twice and counts down twice per tick.
  std::string RegisterTimer(TimerPtr timer);
  // Resets the caller's timer and registers it unless it still stands in the game-time list, so
  // a timer restarted before it ran out keeps counting once per tick. Returns its id.
  std::string RestartTimer(const TimerPtr& timer);
  // A persistent (real-time) timer: a fresh start, or restoring one saved before a restart.
  std::string RegisterPersistentTimer(const std::shared_ptr<PersistentTimer>& timer, bool restore);

  // Marks obsolete the first timer with this id in each list (game, real, persistent) and drops
  // its expiry if it ran out in the current tick but has not fired yet. Unknown ids do nothing.
  void CancelTimer(const std::string& id);
  void CancelTimer(CountdownTimer* timer);

  // Level hooks. OnLevelFinished drops every Level-scope game and real timer without callbacks.
  void OnLevelStarted();
  void OnLevelRestarted();
  void OnLevelPaused(bool paused, bool tutorial);
  void OnLevelFinished(bool win);

  // One frame: game timers by scaledDeltaTime, then real and persistent timers by the real time
  // since the last tick, each list from its last timer to its first, then its expiry callbacks in
  // the order the timers ran out. frameCount selects the progress frames (tickPeriod).
  void Tick(float scaledDeltaTime, double realTimeSinceStartup, std::uint64_t frameCount);

  // The owner is being disabled: every persistent timer saves itself.
  void OnDisable();

  float RunDuration() const { return runDuration; }
  float SessionDuration() const { return sessionDuration; }
  float BetweenSaveDuration() const { return betweenSaveDuration; }
  void SetBetweenSaveDuration(float value) { betweenSaveDuration = value; }

 private:
  template <class Ptr>
  void TickList(std::vector<Ptr>& list, float delta, bool progressFrame);
  void FireExpired();
  template <class Ptr>
  static void MarkFirstObsolete(std::vector<Ptr>& list, const std::string& id);
  void DropQueuedExpiry(const CountdownTimer* timer, const std::string* id);
  template <class Call>
  static void Guarded(const CountdownTimer& timer, Call&& call);

  float scaledDeltaTime = 0.0f;
  float realDeltaTime = 0.0f;
  double realTime = 0.0;
  bool levelPaused = false;
  bool levelOn = false;
  bool visiting = false;  // a list's timers are being counted down (its order must not change)
  std::vector<std::shared_ptr<PersistentTimer>> persistentTimers;
  std::vector<TimerPtr> scaledTimers;
  std::vector<TimerPtr> realTimers;
  // Timers that ran out in the list being ticked; nullptr marks one cancelled before it fired.
  std::vector<TimerPtr> callbacks;
  static constexpr std::size_t kNotFiring = static_cast<std::size_t>(-1);
  std::size_t firing = kNotFiring;  // index in callbacks of the expiry being called
  float runDuration = 0.0f;
  float sessionDuration = 0.0f;
  float betweenSaveDuration = 0.0f;
  int hookToken = 0;
};

}  // namespace vantry::Commons::Utility::Timer
