/*
 * Counts three lists of timers down in each Tick and calls back those that ran out. Every list
 * goes through the same steps: count and report, erase the obsolete timers, then fire the queued
 * expiries. The queue and its firing index are shared by the lists, and the queue is emptied
 * before the next list starts. Registering appends to a list, while cancelling only sets a flag
 * and empties a queued slot, so callbacks can do both in the middle of a pass. Callers reach the
 * one kept object through the static lookups.
 */
#include "framework/Utility/Timer/TimerUtility.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "framework/Utility/VtUtility.h"

namespace vantry::Commons::Utility::Timer {
namespace {

// Guards the instance pointer alone; the timer lists are not locked and rely on main-thread use.
std::mutex syncLock;
TimerUtility* instance = nullptr;

bool IsListed(const std::vector<TimerUtility::TimerPtr>& list, const CountdownTimer* timer) {
  return std::any_of(list.begin(), list.end(), [timer](const auto& listed) { return listed.get() == timer; });
}

}  // namespace

// A failing callback must not leave the lists half ticked: log it and go on with the others.
template <class Call>
void TimerUtility::Guarded(const CountdownTimer& timer, Call&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    engine::Log::Error("[TimerUtility] A callback of timer " + timer.id + " failed: " + error.what());
  } catch (...) {
    engine::Log::Error("[TimerUtility] A callback of timer " + timer.id + " failed with an unknown exception");
  }
}

TimerUtility::TimerUtility(double realTimeSinceStartup) : realTime(realTimeSinceStartup) {
  std::lock_guard lock(syncLock);
  if (instance == nullptr) {
    instance = this;
  }
}

ENGINE_REGISTER_COMPONENT(TimerUtility, "vantry.Commons.Utility.Timer.TimerUtility");

// Replaces the constructor's default origin of 0, with which the first real-time delta would span
// the whole time since startup.
void TimerUtility::OnCreated() { realTime = engine::Time::RealtimeSinceStartup(); }

void TimerUtility::OnEnabled() {
  hookToken = engine::Loop::AddFrameHook(
      [this](float scaledDelta, float) {
        Tick(scaledDelta, engine::Time::RealtimeSinceStartup(), static_cast<std::uint64_t>(engine::Time::FrameCount()));
      },
      engine::Loop::kTimersHook);
}

void TimerUtility::OnDisabled() {
  engine::Loop::RemoveFrameHook(hookToken);
  // Zero stands for no hook, so the destructor does not remove it a second time.
  hookToken = 0;
  OnDisable();
}

TimerUtility::~TimerUtility() {
  // The hook captures this object, so it must not outlive it.
  if (hookToken != 0) engine::Loop::RemoveFrameHook(hookToken);
  std::lock_guard lock(syncLock);
  if (instance == this) {
    instance = nullptr;
  }
}

TimerUtility* TimerUtility::Instance() {
  std::lock_guard lock(syncLock);
  // A scene component being destroyed no longer counts: the next one in the loaded scenes takes
  // its place (a plain instance, ticked by hand, has no object).
  const auto beingDestroyed = [](const TimerUtility* timers) {
    return timers->HasOwner() && timers->GetGameObject().IsDestroyPending();
  };
  if (instance != nullptr && !beingDestroyed(instance)) return instance;
  instance = nullptr;
  for (TimerUtility* found : engine::FindObjectsOfType<TimerUtility>()) {
    if (!beingDestroyed(found)) {
      instance = found;
      break;
    }
  }
  return instance;
}

TimerUtility* TimerUtility::KeptInstance() {
  std::lock_guard lock(syncLock);
  return instance;
}

TimerUtility& TimerUtility::RequiredInstance() {
  TimerUtility* current = Instance();
  if (current == nullptr) {
    throw std::logic_error("[TimerUtility] No TimerUtility exists yet; no timer can be registered before it");
  }
  return *current;
}

std::string TimerUtility::RegisterTimer(float duration, CountdownScope scope, CountdownTimer::ExpiryCallback callback,
                                        CountdownTimer::ProgressCallback percentCallback) {
  auto timer = std::make_shared<CountdownTimer>(VtUtility::GenerateId(), duration, scope, false, std::move(callback),
                                                std::move(percentCallback));
  scaledTimers.push_back(timer);
  return timer->Id();
}

std::string TimerUtility::RegisterScaleIndependentTimer(float duration, CountdownScope scope,
                                                        CountdownTimer::ExpiryCallback callback,
                                                        CountdownTimer::ProgressCallback percentCallback) {
  auto timer = std::make_shared<CountdownTimer>(VtUtility::GenerateId(), duration, scope, false, std::move(callback),
                                                std::move(percentCallback));
  realTimers.push_back(timer);
  return timer->Id();
}

std::string TimerUtility::RegisterTimer(TimerPtr timer) {
  if (!timer) {
    return {};
  }
  std::string id = timer->Id();
  scaledTimers.push_back(std::move(timer));
  return id;
}

std::string TimerUtility::RestartTimer(const TimerPtr& timer) {
  if (!timer) {
    return {};
  }
  // In its own expiry callback the timer has already been erased from the list, so it is appended
  // below. One that was cancelled but is still listed is revived in place by the reset.
  timer->Reset();
  if (!IsListed(scaledTimers, timer.get())) {
    scaledTimers.push_back(timer);
  }
  return timer->Id();
}

std::string TimerUtility::RegisterPersistentTimer(const std::shared_ptr<PersistentTimer>& timer, bool restore) {
  if (!timer) {
    return {};
  }
  // This must come before SetConditions, which marks the timer obsolete again when its pause time
  // lies ahead of now. Such a timer is still listed, and the next tick removes it without an
  // expiry.
  timer->SetObsolete(false);
  timer->SetConditions(restore);
  persistentTimers.push_back(timer);
  return timer->Id();
}

// A marked timer stays listed until its list's next pass ends. The queued expiry has to be dropped
// as well, because FireExpired does not look at the obsolete flag.
void TimerUtility::CancelTimer(const std::string& id) {
  MarkFirstObsolete(scaledTimers, id);
  MarkFirstObsolete(realTimers, id);
  MarkFirstObsolete(persistentTimers, id);
  DropQueuedExpiry(nullptr, &id);
}

void TimerUtility::CancelTimer(CountdownTimer* timer) {
  if (timer == nullptr) {
    return;
  }
  timer->SetObsolete(true);
  DropQueuedExpiry(timer, nullptr);
}

template <class Ptr>
void TimerUtility::MarkFirstObsolete(std::vector<Ptr>& list, const std::string& id) {
  const auto found = std::find_if(list.begin(), list.end(), [&id](const auto& timer) { return timer->Id() == id; });
  if (found != list.end()) {
    (*found)->SetObsolete(true);
  }
}

void TimerUtility::DropQueuedExpiry(const CountdownTimer* timer, const std::string* id) {
  // Only expiries that have not fired yet: while a pass counts down, all of them.
  for (std::size_t i = firing == kNotFiring ? 0 : firing + 1; i < callbacks.size(); ++i) {
    // The first test skips slots already emptied; without it, a null timer argument would match
    // them when cancelling by id.
    if (callbacks[i] && (callbacks[i].get() == timer || (id != nullptr && callbacks[i]->Id() == *id))) {
      // The slot is emptied, not erased, so the firing index in FireExpired still points at the
      // right entry.
      callbacks[i] = nullptr;
      return;
    }
  }
}

void TimerUtility::OnLevelStarted() {
  runDuration = 0.0f;
  levelOn = true;
}

// Unlike a level start, a restart lets the run duration go on from its old value.
void TimerUtility::OnLevelRestarted() { levelOn = true; }

void TimerUtility::OnLevelPaused(bool paused, bool) {
  levelOn = !paused;
  levelPaused = paused;
}

void TimerUtility::OnLevelFinished(bool) {
  levelPaused = false;
  levelOn = false;
  for (auto* list : {&scaledTimers, &realTimers}) {
    if (visiting) {
      // Removing now would shift the list being counted down; obsolete timers are removed at the
      // end of their list's pass and never fire.
      for (const auto& timer : *list) {
        if (timer->Scope() == CountdownScope::Level) timer->SetObsolete(true);
      }
    } else {
      std::erase_if(*list, [](const auto& timer) { return timer->Scope() == CountdownScope::Level; });
    }
  }
}

void TimerUtility::Tick(float scaledDelta, double realTimeSinceStartup, std::uint64_t frameCount) {
  scaledDeltaTime = scaledDelta;
  // Subtracting in double before narrowing keeps a small delta exact enough even when the time
  // since startup is large.
  realDeltaTime = static_cast<float>(realTimeSinceStartup - realTime);
  realTime = realTimeSinceStartup;
  // With a tickPeriod of 3, frames 0, 3 and 6 report progress. The first test also keeps a period
  // of 0 from reaching the modulo.
  const bool progressFrame = tickPeriod <= 1 || frameCount % static_cast<std::uint64_t>(tickPeriod) == 0;

  // Each list fires its expiries before the next one counts. A real-time timer registered by a
  // game timer's expiry therefore already loses this frame's real delta.
  TickList(scaledTimers, scaledDeltaTime, progressFrame);
  TickList(realTimers, realDeltaTime, progressFrame);
  TickList(persistentTimers, realDeltaTime, progressFrame);

  // The expiries above may have changed levelOn: a level finished by one of them adds nothing for
  // this frame.
  if (levelOn) {
    runDuration += scaledDeltaTime;
  }
  sessionDuration += scaledDeltaTime;
  betweenSaveDuration += scaledDeltaTime;
}

template <class Ptr>
void TimerUtility::TickList(std::vector<Ptr>& list, float delta, bool progressFrame) {
  if (list.empty()) {
    return;
  }
  visiting = true;
  // Back to front; timers appended by callbacks during this pass are counted from the next tick.
  for (std::size_t i = list.size(); i-- > 0;) {
    // This refers to the timer object, not to the list slot, so it stays valid when a callback
    // appends and the vector reallocates.
    CountdownTimer& timer = *list[i];
    if (timer.scope == CountdownScope::Level && levelPaused) {
      continue;
    }
    // Obsolete timers still listed are counted and can still report progress; the flag only stops
    // the expiry below.
    timer.remaining -= delta;
    if (timer.percentCallback && (timer.remaining <= 0.0f || progressFrame)) {
      Guarded(timer, [&] { timer.percentCallback(timer.id, timer.ElapsedFraction()); });
    }
    Guarded(timer, [&] { timer.OnCountedDown(); });
    // Tested after the callbacks, so a progress callback can still prevent the expiry by
    // cancelling the timer or giving it more time.
    if (timer.remaining <= 0.0f && !timer.obsolete) {
      timer.obsolete = true;
      callbacks.push_back(list[i]);
    }
  }
  visiting = false;
  // Erasing comes before firing, so an expiry callback can register the same timer again without
  // it standing in the list twice.
  std::erase_if(list, [](const Ptr& timer) { return timer->obsolete; });
  FireExpired();
}

void TimerUtility::FireExpired() {
  for (firing = 0; firing < callbacks.size(); ++firing) {
    // Held while it fires: the callback may drop the owner's last reference to the timer.
    const TimerPtr timer = callbacks[firing];
    if (!timer || !timer->callback) {
      continue;
    }
    // A copy, so a callback that replaces its timer's callbacks does not destroy itself.
    const CountdownTimer::ExpiryCallback callback = timer->callback;
    Guarded(*timer, [&] { callback(timer->id); });
  }
  callbacks.clear();
  firing = kNotFiring;
}

void TimerUtility::OnDisable() {
  for (const auto& timer : persistentTimers) {
    // Save runs the owner's callback inside this loop, so that callback must not register a
    // persistent timer: the append could invalidate the iteration.
    timer->Save();
  }
}

}  // namespace vantry::Commons::Utility::Timer
