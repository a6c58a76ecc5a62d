// The level cycle's system (registry): the stored level index, set-up of the level at that index,
// start, restart and next level, and typed reads of the current level's properties. The first
// handler of OnLevelResulted (a success advances the index) and OnLevelDestroyed (the next level
// is set up there when one was asked for).
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/reflect/TypeRegistry.h"
#include "framework/Data/ISystemParameters.h"
#include "framework/Levels/ILevel.h"
#include "framework/Levels/ILevelWorldParameters.h"

namespace vantry::Commons::Levels {

class LevelSystem {
 public:
  // Throws the argument-null error for "parameters" unless given LevelSystemParameters; the
  // type-name errors of Initialize.
  static std::unique_ptr<LevelSystem> Create(Data::ISystemParameters* parameters);
  ~LevelSystem();

  // Keeps the delays, resolves both type names ("ILevel implementation <name> not found!",
  // "ILevelWorld implementation <name> not found!"), initialises the world parameters and
  // subscribes to resulted and destroyed.
  void Initialize(float successDelay, float failureDelay, const std::string& levelTypeName,
                  const std::string& levelWorldTypeName, ILevelWorldParameters* worldParameters);

  // A new level object for LevelIndex; started when its scene has loaded if startLevelAutomatically.
  void SetupLevel(bool startLevelAutomatically);
  void StartLevel();
  // Clears the current level and sets the same index up again once it is destroyed.
  void RestartLevel(bool startLevelAutomatically);
  // Clears the current level and sets LevelIndex (advanced by a success) up once it is destroyed.
  void StartNextLevel(bool startLevelAutomatically);
  void ClearLevel() { ClearLevel(false, false); }
  void ClearLevel(bool preserveLevelData, bool setupNewLevelImmediately);
  void RequestRevive() {}
  void RequestSkip() {}

  // Valid once a level has been set up (false before).
  template <class T>
  bool TryGetLevelProperty(std::string_view propertyKey, T& value) {
    if (!level) {
      value = T{};
      return false;
    }
    return level->TryGetLevelProperty(propertyKey, value);
  }

  // The 0-based index of the level to play next (data id 10000, default 0). Written here on a
  // success and by the screens; it reaches the save file with the next save of anyone.
  int LevelIndex() const;
  void SetLevelIndex(int index);

  ILevel* CurrentLevel() const { return level.get(); }

 private:
  void LevelResulted(int levelIndex, bool success);
  void LevelDestroyed(int levelIndex);

  float levelSuccessSignalDelay = 0.0f;
  float levelFailureSignalDelay = 0.0f;
  const engine::TypeInfo* levelType = nullptr;
  const engine::TypeInfo* levelWorldType = nullptr;
  ILevelWorldParameters* worldParameters = nullptr;
  bool setupNewLevelAfterLevelDestruction = false;
  bool startLevelAutomaticallyAfterLevelSetup = false;
  bool subscribed = false;
  std::unique_ptr<ILevel> level;
  // The level set up before the current one: its world raised the destroyed event that set up the
  // current one and may still be on the stack, so it is freed at the next set-up.
  std::unique_ptr<ILevel> retiredLevel;
};

}  // namespace vantry::Commons::Levels
