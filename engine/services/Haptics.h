// Haptic feedback: one call per pulse. The desktop back end has no motor; it records each pulse
// (kind, time) for tests and writes a "haptic" trace line.
#pragma once
#include <cstddef>
#include <deque>
#include <functional>

namespace engine {

// The pulse kinds a phone's haptic engine offers.
enum class HapticKind : int {
  SelectionChange = 0,
  ImpactLight = 1,
  ImpactMedium = 2,
  ImpactHeavy = 3,
  Success = 4,
  Warning = 5,
  Failure = 6,
  None = 7,
};

class Haptics {
 public:
  struct Pulse {
    HapticKind kind;
    double time;  // seconds on the haptics clock when the pulse was played
  };
  // Seconds; defaults to a monotonic clock from the first use.
  using Clock = std::function<double()>;
  // The most recent pulses kept; older ones are dropped so a long session does not grow.
  static constexpr std::size_t kRecordLimit = 4096;

  // Plays one pulse. Main thread.
  static void Play(HapticKind kind);

  static const std::deque<Pulse>& Recorded();
  static void ClearRecorded();
  // nullptr restores the monotonic clock.
  static void SetClock(Clock clock);

  // "ImpactLight" and so on; "Unknown" for a value outside the enum.
  static const char* KindName(HapticKind kind);
};

}  // namespace engine
