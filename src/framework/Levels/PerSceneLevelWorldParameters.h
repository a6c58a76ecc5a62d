// Base of the level-scene list assets of the per-scene level world: a LevelScenes list and the
// rule that turns a level index into one of its names (the subclasses').
#pragma once
#include "engine/assets/Assets.h"
#include "engine/reflect/Reflected.h"
#include "framework/Levels/ILevelWorldParameters.h"
#include "framework/Levels/LevelScenes.h"

namespace vantry::Commons::Levels {

class PerSceneLevelWorldParameters : public engine::Reflected, public ILevelWorldParameters {
 public:
  engine::AssetRef<LevelScenes> scenes;

  const std::string& LevelNamePrefix() const;
  // The list's names; a missing list is a configuration error naming the asset field.
  const std::vector<std::string>& SceneNames() const;

  template <class F>
  static void Describe(F& f) {
    f.Field("scenes", &PerSceneLevelWorldParameters::scenes);
  }

 protected:
  // position mod count as a configuration error instead of a division by zero.
  static int Wrap(long long position, long long count, const char* what);
  // A tutorial scene count read from `source` (a field or an A/B parameter); below 0 it would pick
  // a name before the first, so it is a configuration error naming the source.
  static long long TutorialCount(int count, const std::string& source);
};

}  // namespace vantry::Commons::Levels
