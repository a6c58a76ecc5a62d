// What the level cycle asks of the rider: initialise once, be placed in each level scene, start,
// and go back to "Main" when the level is torn down.
#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>

namespace vantry::Commons::Player {

class IPlayerEntity {
 public:
  virtual ~IPlayerEntity() = default;
  virtual void Initialize() = 0;
  virtual void PrepareForLevel(const glm::vec3& startingPosition, const glm::quat& startingRotation,
                               const std::string& levelSceneName) = 0;
  virtual void StartLevel() = 0;
  virtual void PrepareForLevelDestruction() = 0;
};

}  // namespace vantry::Commons::Player
