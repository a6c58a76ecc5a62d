// What a level world needs of its settings: the scene name of a level index. Implemented by the
// level-scene list assets; LevelSystem calls Initialize once at start-up.
#pragma once
#include <string>

namespace vantry::Commons::Levels {

class ILevelWorldParameters {
 public:
  virtual ~ILevelWorldParameters() = default;
  // Builds the lookup tables; a malformed list throws its configuration error.
  virtual void Initialize() = 0;
  // The scene to load for a 0-based level index.
  virtual std::string GetSceneName(int level) = 0;
};

}  // namespace vantry::Commons::Levels
