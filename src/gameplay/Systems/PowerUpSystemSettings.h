// Settings of the power-up system (registry id 101): the power-ups in the order they are loaded,
// saved and broadcast.
#pragma once
#include <vector>

#include "engine/assets/Assets.h"
#include "framework/Data/ISystemParameters.h"
#include "gameplay/PowerUps/PowerUp.h"

namespace vantry::Game::Gameplay::Systems {

class PowerUpSystemSettings : public Commons::Data::ISystemParameters {
 public:
  std::vector<engine::AssetRef<PowerUp>> powerUps;
  int powerUpPurchaseCountUntilNextRV = 5;  // read by nothing in the game

  const std::vector<engine::AssetRef<PowerUp>>& PowerUps() const { return powerUps; }

  template <class F>
  static void Describe(F& f) {
    f.Field("powerUps", &PowerUpSystemSettings::powerUps);
    f.Field("powerUpPurchaseCountUntilNextRV", &PowerUpSystemSettings::powerUpPurchaseCountUntilNextRV);
  }
};

}  // namespace vantry::Game::Gameplay::Systems
