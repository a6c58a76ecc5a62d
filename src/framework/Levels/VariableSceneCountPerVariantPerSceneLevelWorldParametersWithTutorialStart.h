// The game's level-scene selection: per A/B variant ("levelType") a list of level scenes, a run of
// tutorial levels (count from an A/B parameter) played once, the rest cycling, and bonus levels at
// fixed intervals when the A/B switch is on. The A/B values are read through the registry's
// ABTestSystem at every lookup.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "framework/Levels/LevelSceneName.h"
#include "framework/Levels/PerSceneLevelWorldParameters.h"

namespace vantry::Game::ABTest {
class ABTestConfig;
}

namespace vantry::Game::Levels {

class VariableSceneCountPerVariantPerSceneLevelWorldParametersWithTutorialStart
    : public Commons::Levels::PerSceneLevelWorldParameters {
 public:
  struct LevelVariant {
    bool IsDefault = false;
    int LevelNumber = 0;
    std::string SceneName;
    LevelSceneName::Criteria Criteria;  // empty for a default entry
  };

  std::string tutorialScenesCountParamId;
  std::string variantSplitter = "_var_";
  std::string levelTypeId = "levelType";
  std::string additionalLevelType = "new";
  std::string defaultVariantName = "@default";
  std::string bonusLevelsId = "bonusLevelsEnabled";
  std::vector<std::string> bonusLevelScenes;

  // Builds the variant lists from the scene names (the name errors of LevelSceneName, "Invalid
  // level name" for a name without the prefix, a format error for a malformed number).
  void Initialize() override;
  std::string GetSceneName(int level) override;
  // A consistency check of the built lists for authoring tools: "Build Scenes record does not
  // contain default levels!" and duplicate scenes after a drop in level numbers.
  void CheckSanity() const;

  const std::map<std::string, std::vector<LevelVariant>>& VariantMap() const { return variantMap; }
  int TutorialScenesCount() const { return tutorialScenesCount; }

  template <class F>
  static void Describe(F& f) {
    PerSceneLevelWorldParameters::Describe(f);
    using Self = VariableSceneCountPerVariantPerSceneLevelWorldParametersWithTutorialStart;
    f.Field("tutorialScenesCountParamId", &Self::tutorialScenesCountParamId);
    f.Field("variantSplitter", &Self::variantSplitter);
    f.Field("levelTypeId", &Self::levelTypeId);
    f.Field("additionalLevelType", &Self::additionalLevelType);
    f.Field("defaultVariantName", &Self::defaultVariantName);
    f.Field("bonusLevelsId", &Self::bonusLevelsId);
    f.Field("bonusLevelScenes", &Self::bonusLevelScenes);
  }

 private:
  int ParseLevelNumber(const std::string& levelName) const;
  // The bonus scene for the level, or nullptr when it is not a bonus level.
  const std::string* BonusSceneFor(int level, const ABTest::ABTestConfig& config) const;

  std::map<std::string, std::vector<LevelVariant>> variantMap;
  int tutorialScenesCount = 0;
};

}  // namespace vantry::Game::Levels
