// Settings of the environment visual changer (registry id 107): the level-end rail material whose
// outline widens in fever mode.
#pragma once
#include "framework/Data/ISystemParameters.h"
#include "gameplay/Environment/EnvironmentVisualSettings.h"

namespace vantry::Game::Gameplay::Systems::EnvironmentVisualChanger {

class EnvironmentalVisualChangerSystemSettings : public Commons::Data::ISystemParameters {
 public:
  LevelEndRailMaterialSettings levelEndRailMaterialSettings;

  template <class F>
  static void Describe(F& f) {
    f.Field("levelEndRailMaterialSettings", &EnvironmentalVisualChangerSystemSettings::levelEndRailMaterialSettings);
  }
};

}  // namespace vantry::Game::Gameplay::Systems::EnvironmentVisualChanger
