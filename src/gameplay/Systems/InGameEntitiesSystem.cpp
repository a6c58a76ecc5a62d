/*
 * Ties the camera controller, the stick and rail material provider and the optional level-end
 * tracker to the game's events. Create checks the settings and runs Initialize, which subscribes
 * four handlers; from then on scene and level events drive the object, and Update does the
 * per-frame work. The camera controller and the tracker may each be null for the whole run, so the
 * handlers test the pointer before each use. The settings are kept by pointer and read again when
 * the main scene loads, so they must outlive the system.
 */
#include "gameplay/Systems/InGameEntitiesSystem.h"

#include "engine/platform/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/scene/CameraComponent.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/Utility/FrameworkError.h"
#include "framework/Utility/Scenes.h"
#include "gameplay/Utility/ABParameter.h"
#include "gameplay/Utility/LayerMaskUtility.h"

namespace vantry::Game::Gameplay::Systems {

ENGINE_REGISTER_TYPE(InGameEntitiesSystemSettings, "vantry.Game.Gameplay.Systems.InGameEntitiesSystemSettings");

namespace {
using Commons::Levels::LevelEvents;
using Commons::Utility::FrameworkError;
using Commons::Utility::Scenes;
}  // namespace

std::unique_ptr<InGameEntitiesSystem> InGameEntitiesSystem::Create(Commons::Data::ISystemParameters* settings) {
  auto* typed = dynamic_cast<InGameEntitiesSystemSettings*>(settings);
  // dynamic_cast gives null both for a null pointer and for an object of another type, so one test
  // covers both and the message tells them apart.
  if (typed == nullptr) {
    throw FrameworkError(FrameworkError::Kind::InvalidCast,
                         settings == nullptr ? "InGameEntitiesSystem: no settings (id 2)"
                                             : "InGameEntitiesSystem: the settings (id 2) are not InGameEntitiesSystemSettings",
                         "settings");
  }
  // The constructor is private, so make_unique cannot reach it. Holding the object before
  // Initialize runs means an exception from there still destroys it.
  std::unique_ptr<InGameEntitiesSystem> system(new InGameEntitiesSystem());
  system->Initialize(*typed);
  return system;
}

InGameEntitiesSystem::~InGameEntitiesSystem() {
  if (!subscribed) return;
  Scenes::OnMainSceneLoaded.Unsubscribe<&InGameEntitiesSystem::OnMainSceneLoaded>(this);
  LevelEvents::OnLevelCreated.Unsubscribe<&InGameEntitiesSystem::OnLevelCreated>(this);
  LevelEvents::OnLevelResulted.Unsubscribe<&InGameEntitiesSystem::OnLevelResulted>(this);
  LevelEvents::OnLevelDestroyed.Unsubscribe<&InGameEntitiesSystem::OnLevelDestroyed>(this);
}

void InGameEntitiesSystem::Initialize(InGameEntitiesSystemSettings& systemSettings) {
  settings = &systemSettings;
  Scenes::OnMainSceneLoaded.Subscribe<&InGameEntitiesSystem::OnMainSceneLoaded>(this);
  LevelEvents::OnLevelCreated.Subscribe<&InGameEntitiesSystem::OnLevelCreated>(this);
  LevelEvents::OnLevelResulted.Subscribe<&InGameEntitiesSystem::OnLevelResulted>(this);
  LevelEvents::OnLevelDestroyed.Subscribe<&InGameEntitiesSystem::OnLevelDestroyed>(this);
  // Set before the steps below, which can throw: the destructor then finds the flag on and removes
  // the four handlers, so no event keeps a pointer to a dead system.
  subscribed = true;
  playerStickAndRailMaterialProvider = std::make_unique<PlayerStickAndRailMaterialProvider>();
  playerStickAndRailMaterialProvider->Initialize(settings->playerStickAndRailMaterialProviderSettings);
  Utility::LayerMaskUtility::InitializeLayerMasks();
}

void InGameEntitiesSystem::InitializeLevelEndDistanceTracker() {
  levelEndDistanceTrackerEnabled = Utility::ABParameter<bool>("levelEndDistanceTrackerEnabled");
  // A repeated call reads the switch again but keeps a tracker that already exists. The rest of
  // the class tests the pointer, not the flag.
  if (!levelEndDistanceTrackerEnabled || levelEndPlayerDistanceTracker) return;
  levelEndPlayerDistanceTracker = std::make_unique<LevelEndPlayerDistanceTracker>();
  levelEndPlayerDistanceTracker->Initialize();
}

void InGameEntitiesSystem::Update(float deltaTime) {
  // The flag is set only once a camera controller has been built, so until then the tracker's
  // distance is not calculated here either.
  if (!hasMainSceneLoaded) return;
  if (cameraController) cameraController->Update(deltaTime);
  if (levelEndPlayerDistanceTracker && levelEndPlayerDistanceTracker->HasInitiatedLevelEnd()) {
    levelEndPlayerDistanceTracker->CalculateDistancePercent();
  }
}

void InGameEntitiesSystem::OnMainSceneLoaded() {
  // A "Main" without its camera rig is a content error: said once, and the game runs on without
  // a camera controller (the other systems still take their objects from "Main").
  engine::CameraComponent* mainCam = engine::CameraComponent::Main();
  if (mainCam == nullptr) {
    engine::Log::Error(std::string("[InGameEntitiesSystem] \"Main\" has no camera tagged \"") +
                       engine::CameraComponent::kMainTag + "\"; the camera does not follow the rider");
    return;
  }
  try {
    // A FrameworkError from the constructor leaves cameraController as it was, because the
    // assignment never happens. Exceptions of other types pass through to whoever raised the
    // event.
    cameraController = std::make_unique<CameraController>(settings->cameraControllerSettings, *mainCam);
  } catch (const FrameworkError& e) {
    engine::Log::Error(std::string("[InGameEntitiesSystem] ") + e.what() + "; the camera does not follow the rider");
    return;
  }
  hasMainSceneLoaded = true;
}

void InGameEntitiesSystem::OnLevelCreated(int levelIndex) { PrepareForLevel(levelIndex); }

void InGameEntitiesSystem::PrepareForLevel(int /*levelIndex*/) {
  if (cameraController) cameraController->PrepareForLevel();
  if (levelEndPlayerDistanceTracker) levelEndPlayerDistanceTracker->PrepareForLevel();
}

void InGameEntitiesSystem::OnLevelResulted(int /*levelIndex*/, bool /*levelPassed*/) {
  // A passed and a failed level are treated alike; the controller is not told which it was.
  if (cameraController) cameraController->OnLevelResulted();
}

void InGameEntitiesSystem::OnLevelDestroyed(int /*levelIndex*/) {
  if (levelEndPlayerDistanceTracker) levelEndPlayerDistanceTracker->OnLevelDestroyed();
}

}  // namespace vantry::Game::Gameplay::Systems
