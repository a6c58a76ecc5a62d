// The few services every part of the rider reaches: the effects bus, haptic pulses, the session's
// A/B parameters and the "rider" trace lines. One place, so the parts stay free of registry
// look-ups and a test without an effects bus or haptics runs the same code.
#pragma once
#include <string>
#include <string_view>

#include "engine/platform/Trace.h"
#include "framework/Analytics/AnalyticsParameter.h"
#include "engine/services/Haptics.h"
#include "framework/Gameplay/Fx/FxArguments.h"
#include "framework/Gameplay/Fx/FxEventTypes.h"
#include "gameplay/Utility/ABParameter.h"

namespace vantry::Game::Gameplay::Player {

class RiderServices {
 public:
  RiderServices() = delete;

  // Raises an effect event on the bus; nothing before the bus exists.
  static void InvokeFx(Fx::FxEventTypes type, const Fx::FxArguments::FxEventArgs* args = nullptr);
  // A haptic pulse through the game's spacing trigger.
  static void Haptic(engine::HapticKind kind);

  // The current level's number (index + 1; 1 without a level system).
  static int LevelNumber();
  // An analytics event of class 0; nothing without the analytics system.
  static void LogAnalytics(const std::string& eventId, const Commons::Analytics::AnalyticsParameters& parameters);

  template <class T>
  static T AB(std::string_view name) {
    return Utility::ABParameter<T>(name);
  }

  // "[trace] rider <text>" with --trace. Callers build the text only when TraceOn().
  static bool TraceOn() { return engine::Trace::Enabled(); }
  static void Trace(std::string_view text) { engine::Trace::Line("rider", text); }
};

}  // namespace vantry::Game::Gameplay::Player
