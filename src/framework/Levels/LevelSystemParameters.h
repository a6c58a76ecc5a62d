// Settings of the level cycle (registry id 10000): the result delays, the full type names of the
// level and level-world implementations, and the level-scene list asset the world uses.
#pragma once
#include <string>

#include "engine/assets/Assets.h"
#include "framework/Data/ISystemParameters.h"

namespace vantry::Commons::Levels {

class LevelSystemParameters : public Data::ISystemParameters {
 public:
  float levelSuccessSignalDelay = 0.0f;  // real seconds between completion and the result events
  float levelFailureSignalDelay = 0.0f;
  std::string levelTypeName = "vantry.Commons.Levels.Level";
  std::string levelWorldTypeName = "vantry.Commons.Levels.PerSceneLevelWorld";
  // Must implement ILevelWorldParameters (checked at start-up); its file names its type.
  engine::AssetRef<engine::Reflected> levelWorldParameters;

  float LevelSuccessSignalDelay() const { return levelSuccessSignalDelay; }
  float LevelFailureSignalDelay() const { return levelFailureSignalDelay; }
  const std::string& LevelTypeName() const { return levelTypeName; }
  const std::string& LevelWorldTypeName() const { return levelWorldTypeName; }
  engine::Reflected* LevelWorldParameters() const { return levelWorldParameters.Get(); }

  template <class F>
  static void Describe(F& f) {
    f.Field("levelSuccessSignalDelay", &LevelSystemParameters::levelSuccessSignalDelay);
    f.Field("levelFailureSignalDelay", &LevelSystemParameters::levelFailureSignalDelay);
    f.Field("levelTypeName", &LevelSystemParameters::levelTypeName);
    f.Field("levelWorldTypeName", &LevelSystemParameters::levelWorldTypeName);
    f.Field("levelWorldParameters", &LevelSystemParameters::levelWorldParameters);
  }
};

}  // namespace vantry::Commons::Levels
