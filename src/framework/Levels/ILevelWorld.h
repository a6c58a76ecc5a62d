// One level's world: loads the level's content, reads its properties, raises the level's created
// event when it is ready, and tears it down again. Created by full type name (LevelSystemParameters).
#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "engine/reflect/Reflected.h"
#include "framework/Levels/ILevelWorldParameters.h"
#include "framework/Levels/LevelPropertyMap.h"

namespace vantry::Commons::Levels {

class ILevelWorld : public engine::Reflected {
 public:
  ~ILevelWorld() override = default;
  // Starts loading the level's content; LevelEvents::OnLevelCreated follows on a later frame.
  virtual void CreateWorld(int level, ILevelWorldParameters* worldParameters) = 0;
  // Raises OnLevelDestroying now and OnLevelDestroyed once the content is gone (a later frame);
  // each at most once per world.
  virtual void DestroyWorld(bool preserveLevelData) = 0;
  virtual const std::string& SceneName() const = 0;
  virtual glm::vec3 PlayerStartingPosition() const = 0;
  virtual glm::quat PlayerStartingRotation() const = 0;
  // nullptr until the content has loaded with a property holder.
  virtual const LevelPropertyMap* LevelProperties() const = 0;
};

}  // namespace vantry::Commons::Levels
