/*
 * Plays a haptic request at once when nothing is queued and the gap since the last pulse has
 * passed; otherwise queues it with its request time for UpdateFrame to play later. Both paths
 * share mostRecentTrigger, so direct and queued pulses keep the same spacing.
 */
#include "framework/Gameplay/Fx/SelectiveHapticTrigger.h"

#include "engine/core/Time.h"
#include "engine/platform/KeyValueStore.h"

void SelectiveHapticTrigger::Setup(Settings newSettings) {
  settings = newSettings;
  queuedTriggers.clear();
  hapticDisabled = engine::KeyValueStore::GetInt(kHapticDisabledKey, 0) != 0;
  isInitialized = true;
}

double SelectiveHapticTrigger::Now() const { return clock ? clock() : engine::Time::TimeSinceStart(); }

void SelectiveHapticTrigger::SetClock(Clock newClock) { clock = std::move(newClock); }

void SelectiveHapticTrigger::Trigger(HapticKind type) {
  if (!isInitialized || hapticDisabled) return;
  const double now = Now();
  // A waiting queue sends new requests behind it even when the gap has passed, which keeps them in
  // order. With a gap of 0.03, a request at 1.02 after a pulse at 1.00 is queued.
  if (!queuedTriggers.empty() || now - mostRecentTrigger <= settings.leastConsecutiveTimeToTrigger + kTolerance) {
    queuedTriggers.push_back(HapticContainer{type, now});
    return;
  }
  Play(HapticContainer{type, now});
  mostRecentTrigger = now;
}

void SelectiveHapticTrigger::UpdateFrame() {
  if (!isInitialized) return;
  const double now = Now();
  while (!queuedTriggers.empty()) {
    if (now - mostRecentTrigger <= settings.leastConsecutiveTimeToTrigger + kTolerance) return;
    const HapticContainer next = queuedTriggers.front();
    queuedTriggers.pop_front();
    // A stale request is dropped without using up the frame's pulse, and the loop tries the next
    // one. With a limit of 0.1, a request made at 2.00 is dropped at 2.10.
    if (now - next.time >= settings.greatestLatency - kTolerance) continue;
    mostRecentTrigger = now;
    Play(next);
    return;
  }
}

void SelectiveHapticTrigger::Play(const HapticContainer& nextTrigger) {
  if (isInitialized) engine::Haptics::Play(nextTrigger.type);
}

void SelectiveHapticTrigger::ToggleHaptic() {
  hapticDisabled = !hapticDisabled;
  engine::KeyValueStore::SetInt(kHapticDisabledKey, hapticDisabled ? 1 : 0);
}

void SelectiveHapticTrigger::Kill() { queuedTriggers.clear(); }
