/*
 * Passes the rider's effect, analytics, level and haptic requests on to the game's systems, which
 * are looked up at the time of the call, so a system set up later is picked up without any step
 * here.
 */
#include "gameplay/Player/RiderServices.h"

#include "framework/Gameplay/Fx/SelectiveHapticTrigger.h"
#include "framework/Init/GameSystems.h"

namespace vantry::Game::Gameplay::Player {

void RiderServices::InvokeFx(Fx::FxEventTypes type, const Fx::FxArguments::FxEventArgs* args) {
  if (const auto& fx = ProjectInitializer::Init::GameSystems::FxSystem) fx->Invoke(type, args);
}

int RiderServices::LevelNumber() {
  const auto& levels = ProjectInitializer::Init::GameSystems::LevelSystem;
  // A first level at index 0 and a missing level system both give 1.
  return (levels ? levels->LevelIndex() : 0) + 1;
}

void RiderServices::LogAnalytics(const std::string& eventId, const Commons::Analytics::AnalyticsParameters& parameters) {
  if (const auto& analytics = ProjectInitializer::Init::GameSystems::AnalyticsSystem) analytics->LogEvent(eventId, 0, parameters);
}

void RiderServices::Haptic(engine::HapticKind kind) { SelectiveHapticTrigger::Instance().Trigger(kind); }

}  // namespace vantry::Game::Gameplay::Player
