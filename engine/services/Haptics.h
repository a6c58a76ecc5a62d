// Haptic feedback: one call per pulse. The desktop back end has no motor; it records each pulse
// (kind, time) for tests and writes a "haptic" trace line.
#pragma once
#include <cstddef>
#include <deque>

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
    double time;  // Time::RealtimeSinceStartup() when the pulse was played
  };
  // The most recent pulses kept; older ones are dropped so a long session does not grow.
  static constexpr std::size_t kRecordLimit = 4096;

  // Plays one pulse. Main thread.
  static void Play(HapticKind kind);

  // The pulses played since the last ClearRecorded (the engine's test reset clears them too).
  static const std::deque<Pulse>& Recorded();
  static void ClearRecorded();

  // "ImpactLight" and so on; "Unknown" for a value outside the enum.
  static const char* KindName(HapticKind kind);
};

}  // namespace engine
