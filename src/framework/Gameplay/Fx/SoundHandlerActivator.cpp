/*
 * Runs over the handlers twice, so a missing sound throws before any handler has been started or
 * given the bus.
 */
#include "framework/Gameplay/Fx/SoundHandlerActivator.h"

#include "framework/Audio/AudioSystem.h"

namespace vantry::Game::Gameplay::Fx {

void SoundHandlerActivator::Initialize(Commons::Audio::AudioSystem& system, FxSystem* bus) {
  for (const auto& handler : handlers) {
    if (handler) system.RequireSounds(handler->SoundNames(), handler->HandlerName());
  }
  for (const auto& handler : handlers) {
    if (!handler) continue;
    // The bus must be set first, since a handler without one silently skips its subscriptions.
    handler->SetBus(bus);
    handler->Initialize(system);
  }
}

void SoundHandlerActivator::Kill() {
  for (const auto& handler : handlers) {
    if (handler) handler->Kill();
  }
}

}  // namespace vantry::Game::Gameplay::Fx
