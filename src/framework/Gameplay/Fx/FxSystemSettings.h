// Settings of the effects bus (registry id 2000): the sound handlers, in the order they start and
// listen.
#pragma once
#include <vector>

#include "engine/assets/Assets.h"
#include "framework/Data/ISystemParameters.h"
#include "framework/Gameplay/Fx/SoundHandlerBase.h"

namespace vantry::Game::Gameplay::Fx {

class FxSystemSettings : public Commons::Data::ISystemParameters {
 public:
  std::vector<engine::AssetRef<SoundHandlerBase>> soundHandlers;

  template <class F>
  static void Describe(F& f) {
    f.Field("soundHandlers", &FxSystemSettings::soundHandlers);
  }

  const std::vector<engine::AssetRef<SoundHandlerBase>>& SoundHandlers() const { return soundHandlers; }
};

}  // namespace vantry::Game::Gameplay::Fx
