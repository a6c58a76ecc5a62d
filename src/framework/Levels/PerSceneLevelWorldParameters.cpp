/*
 * Holds the checks and index arithmetic shared by the level-scene selections. Without a scene list
 * the prefix falls back to a default but asking for the names throws, while Wrap and TutorialCount
 * reject bad counts before they reach a division or an index.
 */
#include "framework/Levels/PerSceneLevelWorldParameters.h"

#include "framework/Utility/FrameworkError.h"

namespace vantry::Commons::Levels {

using Utility::FrameworkError;

const std::string& PerSceneLevelWorldParameters::LevelNamePrefix() const {
  // Static because a reference to it is returned and must outlive the call.
  static const std::string kDefault = "Level_";
  return scenes ? scenes->levelNamePrefix : kDefault;
}

const std::vector<std::string>& PerSceneLevelWorldParameters::SceneNames() const {
  if (!scenes) throw FrameworkError(FrameworkError::Kind::ArgumentNull, "Level scene list is not set", "scenes");
  return scenes->names;
}

int PerSceneLevelWorldParameters::Wrap(long long position, long long count, const char* what) {
  if (count <= 0) {
    throw FrameworkError(FrameworkError::Kind::Argument,
                         std::string("Level scene list has no scenes to cycle through: ") + what);
  }
  // The C++ remainder takes the sign of position: -1 % 3 is -1, and adding count gives 2.
  long long wrapped = position % count;
  if (wrapped < 0) wrapped += count;
  return static_cast<int>(wrapped);
}

long long PerSceneLevelWorldParameters::TutorialCount(int count, const std::string& source) {
  if (count < 0) {
    throw FrameworkError(FrameworkError::Kind::ArgumentOutOfRange,
                         source + " is " + std::to_string(count) + "; a tutorial scene count cannot be below 0",
                         source);
  }
  return count;
}

}  // namespace vantry::Commons::Levels
