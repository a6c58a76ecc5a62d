// A level world of one additively loaded scene per level: the scene named by the world
// parameters for the level index. Its created event follows the load of that scene (other scenes
// are ignored); its destroyed event follows that scene's unload, which may come at any point after
// creation: before the scene has loaded it cancels the load, and no created event follows. Assets
// that only the unloaded scene used are released before the destroyed event.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "framework/Levels/ILevelWorld.h"

namespace vantry::Commons::Levels {

class PerSceneLevelWorld : public ILevelWorld {
 public:
  // Subscribes to the engine's scene-loaded and scene-unloaded notifications.
  PerSceneLevelWorld();
  ~PerSceneLevelWorld() override;

  void CreateWorld(int level, ILevelWorldParameters* worldParameters) override;
  void DestroyWorld(bool preserveLevelData) override;
  const std::string& SceneName() const override { return loadedSceneName; }
  glm::vec3 PlayerStartingPosition() const override { return glm::vec3(0.0f); }
  glm::quat PlayerStartingRotation() const override { return glm::quat(1.0f, 0.0f, 0.0f, 0.0f); }
  const LevelPropertyMap* LevelProperties() const override {
    return levelProperties ? &*levelProperties : nullptr;
  }

  // What the scene notifications do for the world's own scene.
  void LevelLoaded();
  void LevelUnloaded();

  // (true, name) for the first loaded scene whose name starts with the prefix, else (false, "").
  static std::pair<bool, std::string> CheckPreloadedScene(const std::string& levelNamePrefix);

 private:
  void ReadLevelProperties();
  void UnsubscribeSceneNotifications();

  int level = 0;
  std::string loadedSceneName;
  std::optional<LevelPropertyMap> levelProperties;
  bool destroyRequested = false;
  int loadedToken = 0;
  int unloadedToken = 0;
  // Shared with the notification handlers: they do nothing once the world is gone.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace vantry::Commons::Levels
