// The system of the in-game entities that are no level scene's components: it fills the layer
// registry and creates the stick and rail material provider when it is created (before any level
// object can be touched), builds the camera controller on the main camera when "Main" has loaded,
// and is the first system GameSystems updates every frame.
#pragma once
#include <memory>

#include "framework/Data/ISystemParameters.h"
#include "gameplay/Camera/CameraController.h"
#include "gameplay/LevelEnd/LevelEndPlayerDistanceTracker.h"
#include "gameplay/Rails/PlayerStickAndRailMaterialProvider.h"
#include "gameplay/Systems/InGameEntitiesSystemSettings.h"

namespace vantry::Game::Gameplay::Systems {

class InGameEntitiesSystem {
 public:
  // settings must be an InGameEntitiesSystemSettings (else FrameworkError, invalid cast); then
  // Initialize.
  static std::unique_ptr<InGameEntitiesSystem> Create(Commons::Data::ISystemParameters* settings);
  ~InGameEntitiesSystem();

  // Keeps the settings; subscribes to Scenes.OnMainSceneLoaded and the level's created, resulted
  // and destroyed events; creates and initialises the material provider; fills the layer
  // registry (a layer missing from the layer table throws here, at start-up).
  void Initialize(InGameEntitiesSystemSettings& settings);
  // At the end of start-up, once the cohort is known: the level-end distance tracker when the A/B
  // switch "levelEndDistanceTrackerEnabled" is on.
  void InitializeLevelEndDistanceTracker();

  // Nothing before "Main" has loaded; then the camera (pitch, field of view), then the level-end
  // distance once the level end has begun.
  void Update(float deltaTime);

  // Builds the camera controller; a "Main" without its main camera or "PlayerVCam" logs an error
  // and leaves the camera alone.
  void OnMainSceneLoaded();
  void OnLevelCreated(int levelIndex);
  void PrepareForLevel(int levelIndex);
  void OnLevelResulted(int levelIndex, bool levelPassed);
  void OnLevelDestroyed(int levelIndex);

  PlayerStickAndRailMaterialProvider* GetPlayerStickAndRailMaterialProvider() const {
    return playerStickAndRailMaterialProvider.get();
  }
  CameraController* GetCameraController() const { return cameraController.get(); }
  LevelEndPlayerDistanceTracker* GetLevelEndPlayerDistanceTracker() const { return levelEndPlayerDistanceTracker.get(); }
  bool HasMainSceneLoaded() const { return hasMainSceneLoaded; }
  bool LevelEndDistanceTrackerEnabled() const { return levelEndDistanceTrackerEnabled; }

 private:
  InGameEntitiesSystem() = default;

  InGameEntitiesSystemSettings* settings = nullptr;
  std::unique_ptr<CameraController> cameraController;
  std::unique_ptr<PlayerStickAndRailMaterialProvider> playerStickAndRailMaterialProvider;
  std::unique_ptr<LevelEndPlayerDistanceTracker> levelEndPlayerDistanceTracker;
  bool hasMainSceneLoaded = false;
  bool levelEndDistanceTrackerEnabled = false;
  bool subscribed = false;
};

}  // namespace vantry::Game::Gameplay::Systems
