// Spaces the game's haptic pulses: at most one per frame, at least LeastConsecutiveTimeToTrigger
// apart, and requests that waited GreatestLatency or longer are dropped. The player can switch
// haptics off (stored as "HapticDisabled"). Requests before Setup are ignored. Main thread.
#pragma once
#include <deque>
#include <functional>

#include "engine/services/Haptics.h"
#include "framework/Utility/Singleton/GenericSingleton.h"

using HapticKind = engine::HapticKind;

class SelectiveHapticTrigger : public vantry::Commons::Utility::Singleton::GenericSingleton<SelectiveHapticTrigger> {
 public:
  static constexpr const char* kHapticDisabledKey = "HapticDisabled";

  struct Settings {
    float leastConsecutiveTimeToTrigger = 0.03f;
    float greatestLatency = 0.1f;
    float LeastConsecutiveTimeToTrigger() const { return leastConsecutiveTimeToTrigger; }
    float GreatestLatency() const { return greatestLatency; }
  };
  struct HapticContainer {
    HapticKind type;
    double time;  // game time when the pulse was asked for
  };
  // Game time in seconds; by default the engine's scaled time since start.
  using Clock = std::function<double()>;

  // Keeps the settings, empties the queue, reads "HapticDisabled" (absent or 0: on).
  void Setup(Settings settings);
  void Trigger(HapticKind type);
  // Once per frame: sends at most one queued pulse.
  void UpdateFrame();
  // Flips the switch and stores it at once (1 off, 0 on). Already queued pulses still go out.
  void ToggleHaptic();
  // Empties the queue.
  void Kill();

  bool HapticDisabled() const { return hapticDisabled; }
  bool IsInitialized() const { return isInitialized; }
  size_t QueuedCount() const { return queuedTriggers.size(); }
  void SetClock(Clock clock);

 private:
  void Play(const HapticContainer& nextTrigger);
  double Now() const;
  // The spacing and age limits are inclusive: times are compared with a tolerance far below a
  // frame so a gap of exactly the limit counts as the limit whatever the float rounding.
  static constexpr double kTolerance = 1e-6;

  std::deque<HapticContainer> queuedTriggers;
  Settings settings;
  double mostRecentTrigger = 0.0;
  bool isInitialized = false;
  bool hapticDisabled = false;
  Clock clock;
};
