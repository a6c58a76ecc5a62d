/*
 * Maps a level index to a scene name in two stages. Initialize filters the tutorials out of the
 * full list, and GetSceneName uses the full list for the first pass and the filtered one
 * afterwards, so Initialize must run first and again after either list changes.
 */
#include "framework/Levels/PerSceneLevelWorldParametersWithScatteredTutorials.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(vantry::Commons::Levels::PerSceneLevelWorldParametersWithScatteredTutorials,
                     "vantry.Commons.Levels.PerSceneLevelWorldParametersWithScatteredTutorials");

namespace vantry::Commons::Levels {

void PerSceneLevelWorldParametersWithScatteredTutorials::Initialize() {
  nonTutorialSceneNames.clear();
  for (const std::string& name : SceneNames()) {
    if (std::find(tutorialSceneNames.begin(), tutorialSceneNames.end(), name) == tutorialSceneNames.end()) {
      nonTutorialSceneNames.push_back(name);
    }
  }
}

std::string PerSceneLevelWorldParametersWithScatteredTutorials::GetSceneName(int level) {
  const auto& names = SceneNames();
  const long long n = static_cast<long long>(names.size());
  if (level >= 0 && level < n) return names[static_cast<size_t>(level)];
  const long long count = static_cast<long long>(nonTutorialSceneNames.size());
  // With 5 names of which 2 are tutorials, level 6 gives 6 - 5 = 1, the second non-tutorial name.
  return nonTutorialSceneNames[static_cast<size_t>(Wrap(level - n, count, "at least one scene that is not a tutorial is needed"))];
}

}  // namespace vantry::Commons::Levels
