#include "framework/Levels/PerSceneLevelWorld.h"

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/Levels/LevelProperties.h"
#include "framework/Utility/FrameworkError.h"

ENGINE_REGISTER_TYPE(vantry::Commons::Levels::PerSceneLevelWorld, "vantry.Commons.Levels.PerSceneLevelWorld");

namespace vantry::Commons::Levels {

PerSceneLevelWorld::PerSceneLevelWorld() {
  std::weak_ptr<bool> weak = alive;
  loadedToken = engine::SceneManager::AddLoadedListener([this, weak](engine::Scene& scene) {
    if (weak.expired() || scene.Name() != loadedSceneName) return;
    LevelLoaded();
  });
  unloadedToken = engine::SceneManager::AddUnloadedListener([this, weak](const std::string& name) {
    if (weak.expired() || name != loadedSceneName) return;
    LevelUnloaded();
  });
}

PerSceneLevelWorld::~PerSceneLevelWorld() {
  alive.reset();
  UnsubscribeSceneNotifications();
}

void PerSceneLevelWorld::CreateWorld(int levelIndex, ILevelWorldParameters* worldParameters) {
  if (worldParameters == nullptr) {
    throw Utility::FrameworkError(Utility::FrameworkError::Kind::ArgumentNull, "Value cannot be null.", "worldParameters");
  }
  level = levelIndex;
  loadedSceneName = worldParameters->GetSceneName(level);
  LevelEvents::NameLevelScene(level, loadedSceneName);
  engine::SceneManager::LoadAdditive(loadedSceneName);
}

void PerSceneLevelWorld::LevelLoaded() {
  ReadLevelProperties();
  LevelEvents::TriggerLevelCreated(level);
}

void PerSceneLevelWorld::ReadLevelProperties() {
  // The first holder in the loaded scenes; none leaves the properties as they were.
  auto* holder = engine::FindFirstObjectOfType<::vantry::Commons::Levels::LevelProperties>();
  if (holder == nullptr) return;
  LevelPropertyMap properties;
  for (auto& [name, value] : Utility::FieldValue::Collect(*holder, engine::NonPublic)) {
    properties.insert_or_assign(name, std::move(value));
  }
  levelProperties = std::move(properties);
}

void PerSceneLevelWorld::DestroyWorld(bool /*preserveLevelData*/) {
  // A second request (two screens asking in one frame) must not announce the teardown again.
  if (destroyRequested) return;
  destroyRequested = true;
  LevelEvents::TriggerLevelDestroying(level);
  // A scene still loading has its load cancelled and is reported unloaded all the same. One that
  // never loaded (the engine refused it) leaves nothing to wait for: the world is gone now, so a
  // restart can still follow.
  if (!engine::SceneManager::Unload(loadedSceneName)) LevelUnloaded();
}

void PerSceneLevelWorld::LevelUnloaded() {
  UnsubscribeSceneNotifications();
  engine::Assets::ReleaseUnused();
  LevelEvents::TriggerLevelDestroyed(level);
}

void PerSceneLevelWorld::UnsubscribeSceneNotifications() {
  if (loadedToken != 0) engine::SceneManager::RemoveListener(loadedToken);
  if (unloadedToken != 0) engine::SceneManager::RemoveListener(unloadedToken);
  loadedToken = 0;
  unloadedToken = 0;
}

std::pair<bool, std::string> PerSceneLevelWorld::CheckPreloadedScene(const std::string& levelNamePrefix) {
  for (engine::Scene* scene : engine::SceneManager::LoadedScenes()) {
    if (scene->Name().rfind(levelNamePrefix, 0) == 0) return {true, scene->Name()};
  }
  return {false, std::string()};
}

}  // namespace vantry::Commons::Levels
