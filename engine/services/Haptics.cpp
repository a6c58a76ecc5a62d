/*
 * Logs each played pulse with its time in one bounded queue, and writes a trace line when tracing
 * is on. The engine reset empties the queue, so one run's pulses do not show up in the next.
 */
#include "engine/services/Haptics.h"

#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/platform/Trace.h"

namespace engine {
namespace {

// Built on first use, so it does not depend on static initialisation order.
std::deque<Haptics::Pulse>& PulseLog() {
  static std::deque<Haptics::Pulse> recorded;
  return recorded;
}

[[maybe_unused]] const bool g_registered = [] {
  AddEngineReset([] { Haptics::ClearRecorded(); });
  return true;
}();

}  // namespace

const char* Haptics::KindName(HapticKind kind) {
  switch (kind) {
    case HapticKind::SelectionChange: return "SelectionChange";
    case HapticKind::ImpactLight: return "ImpactLight";
    case HapticKind::ImpactMedium: return "ImpactMedium";
    case HapticKind::ImpactHeavy: return "ImpactHeavy";
    case HapticKind::Success: return "Success";
    case HapticKind::Warning: return "Warning";
    case HapticKind::Failure: return "Failure";
    case HapticKind::None: return "None";
  }
  return "Unknown";
}

void Haptics::Play(HapticKind kind) {
  auto& recorded = PulseLog();
  // Testing for equality is enough because Play adds one pulse at a time: pulse 4097 pushes out
  // pulse 1.
  if (recorded.size() == kRecordLimit) recorded.pop_front();
  recorded.push_back(Pulse{kind, Time::RealtimeSinceStartup()});
  if (Trace::Enabled()) Trace::Line("haptic", KindName(kind));
}

const std::deque<Haptics::Pulse>& Haptics::Recorded() { return PulseLog(); }

void Haptics::ClearRecorded() { PulseLog().clear(); }

}  // namespace engine
