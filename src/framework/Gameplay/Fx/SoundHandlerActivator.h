// Starts and stops the effects bus's sound handlers, in the settings list's order.
#pragma once
#include <vector>

#include "engine/assets/Assets.h"
#include "framework/Gameplay/Fx/SoundHandlerBase.h"

namespace vantry::Game::Gameplay::Fx {

class FxSystem;

class SoundHandlerActivator {
 public:
  explicit SoundHandlerActivator(std::vector<engine::AssetRef<SoundHandlerBase>> handlers)
      : handlers(std::move(handlers)) {}

  // Checks every handler's sound names against the engine's library (std::invalid_argument
  // naming the handler and the sound), then initialises each non-empty handler in order.
  // Each handler subscribes to `bus`.
  void Initialize(Commons::Audio::AudioSystem& system, FxSystem* bus = nullptr);
  void Kill();

 private:
  std::vector<engine::AssetRef<SoundHandlerBase>> handlers;
};

}  // namespace vantry::Game::Gameplay::Fx
