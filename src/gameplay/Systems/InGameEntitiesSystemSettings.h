// Settings of the in-game entities system (registry id 2): the stick and rail material provider's
// and the camera controller's.
#pragma once
#include "framework/Data/ISystemParameters.h"
#include "gameplay/Camera/CameraController.h"
#include "gameplay/Rails/PlayerStickAndRailMaterialProvider.h"

namespace vantry::Game::Gameplay::Systems {

// Groups the settings of two helpers so that one registry object configures both.
// InGameEntitiesSystem keeps a pointer to it and hands the parts over at different times: the
// material provider's during Initialize, the camera's once the main scene has loaded. The object
// must therefore outlive the system, and a change to the camera part before that load still
// counts.
class InGameEntitiesSystemSettings : public Commons::Data::ISystemParameters {
 public:
  PlayerStickAndRailMaterialProvider::Settings playerStickAndRailMaterialProviderSettings;
  CameraController::Settings cameraControllerSettings;

  const PlayerStickAndRailMaterialProvider::Settings& PlayerStickAndRailMaterialProviderSettings() const {
    return playerStickAndRailMaterialProviderSettings;
  }
  const CameraController::Settings& CameraControllerSettings() const { return cameraControllerSettings; }

  template <class F>
  static void Describe(F& f) {
    f.Field("playerStickAndRailMaterialProviderSettings", &InGameEntitiesSystemSettings::playerStickAndRailMaterialProviderSettings);
    f.Field("cameraControllerSettings", &InGameEntitiesSystemSettings::cameraControllerSettings);
  }
};

}  // namespace vantry::Game::Gameplay::Systems
