#include "gameplay/Player/RiderServices.h"

#include "framework/Gameplay/Fx/SelectiveHapticTrigger.h"
#include "framework/Init/GameSystems.h"

namespace vantry::Game::Gameplay::Player {

void RiderServices::InvokeFx(Fx::FxEventTypes type, const Fx::FxArguments::FxEventArgs* args) {
  if (const auto& fx = ProjectInitializer::Init::GameSystems::FxSystem) fx->Invoke(type, args);
}

void RiderServices::Haptic(engine::HapticKind kind) { SelectiveHapticTrigger::Instance().Trigger(kind); }

}  // namespace vantry::Game::Gameplay::Player
