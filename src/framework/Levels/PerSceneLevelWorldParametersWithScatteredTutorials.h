// Level scenes with tutorials scattered through the list: every name plays once in list order,
// then the names that are not tutorials cycle.
#pragma once
#include "framework/Levels/PerSceneLevelWorldParameters.h"

namespace vantry::Commons::Levels {

class PerSceneLevelWorldParametersWithScatteredTutorials : public PerSceneLevelWorldParameters {
 public:
  std::vector<std::string> tutorialSceneNames;

  // Builds nonTutorialSceneNames (names without the tutorial ones, in order).
  void Initialize() override;
  // Needs at least one name that is not a tutorial; otherwise a configuration error.
  std::string GetSceneName(int level) override;

  template <class F>
  static void Describe(F& f) {
    PerSceneLevelWorldParameters::Describe(f);
    f.Field("tutorialSceneNames", &PerSceneLevelWorldParametersWithScatteredTutorials::tutorialSceneNames);
  }

 private:
  std::vector<std::string> nonTutorialSceneNames;
};

}  // namespace vantry::Commons::Levels
