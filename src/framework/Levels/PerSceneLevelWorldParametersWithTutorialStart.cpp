/*
 * Maps a level index to a scene name by playing the leading tutorial names once and wrapping the
 * index over the rest. The tutorial count is checked at initialisation and again at each lookup,
 * because the field is public and may change in between.
 */
#include "framework/Levels/PerSceneLevelWorldParametersWithTutorialStart.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(vantry::Commons::Levels::PerSceneLevelWorldParametersWithTutorialStart,
                     "vantry.Commons.Levels.PerSceneLevelWorldParametersWithTutorialStart");

namespace vantry::Commons::Levels {

namespace {
constexpr const char* kTutorialCountField = "tutorialScenesCount";
}

void PerSceneLevelWorldParametersWithTutorialStart::Initialize() {
  TutorialCount(tutorialScenesCount, kTutorialCountField);
}

std::string PerSceneLevelWorldParametersWithTutorialStart::GetSceneName(int level) {
  const auto& names = SceneNames();
  const long long t = TutorialCount(tutorialScenesCount, kTutorialCountField);
  const long long n = static_cast<long long>(names.size());
  if (level >= 0 && level < t && level < n) return names[static_cast<size_t>(level)];
  // With 5 names and 2 tutorials, level 5 gives 2 + (3 mod 3) = 2, the first name after the
  // tutorials.
  return names[static_cast<size_t>(t + Wrap(level - t, n - t, "more scenes than tutorial scenes are needed"))];
}

}  // namespace vantry::Commons::Levels
