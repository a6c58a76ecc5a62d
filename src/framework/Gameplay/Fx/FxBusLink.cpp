/*
 * Looks the bus up in the registry on each call and keeps no copy, so a bus registered later is
 * found; the warned flag limits the log to one line per link.
 */
#include "framework/Gameplay/Fx/FxBusLink.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "framework/Init/GameSystems.h"

namespace vantry::Game::Gameplay::Fx {

FxSystem* FxBusLink::Get(const char* who, const engine::Component& owner) {
  FxSystem* bus = ProjectInitializer::Init::GameSystems::FxSystem.get();
  if (bus == nullptr && !warned) {
    warned = true;
    engine::Log::Warning(std::string("[") + who + "] no effects bus: events of \"" +
                         (owner.HasOwner() ? owner.GetGameObject().Name() : std::string("?")) + "\" are dropped");
  }
  return bus;
}

}  // namespace vantry::Game::Gameplay::Fx
