#include "engine/services/Haptics.h"

#include <chrono>

#include "engine/platform/Trace.h"

namespace engine {
namespace {

struct State {
  std::deque<Haptics::Pulse> recorded;
  Haptics::Clock clock;
};

State& Current() {
  static State state;
  return state;
}

double MonotonicSeconds() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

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
  State& state = Current();
  const double time = state.clock ? state.clock() : MonotonicSeconds();
  if (state.recorded.size() == kRecordLimit) state.recorded.pop_front();
  state.recorded.push_back(Pulse{kind, time});
  if (Trace::Enabled()) Trace::Line("haptic", KindName(kind));
}

const std::deque<Haptics::Pulse>& Haptics::Recorded() { return Current().recorded; }

void Haptics::ClearRecorded() { Current().recorded.clear(); }

void Haptics::SetClock(Clock clock) { Current().clock = std::move(clock); }

}  // namespace engine
