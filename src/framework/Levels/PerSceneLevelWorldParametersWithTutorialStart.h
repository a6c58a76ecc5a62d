// Level scenes with a tutorial start: the first tutorialScenesCount names play once, then the rest
// cycle.
#pragma once
#include "framework/Levels/PerSceneLevelWorldParameters.h"

namespace vantry::Commons::Levels {

class PerSceneLevelWorldParametersWithTutorialStart : public PerSceneLevelWorldParameters {
 public:
  int tutorialScenesCount = 0;

  // A negative tutorialScenesCount stops start-up here.
  void Initialize() override;
  // Needs more names than tutorial scenes; otherwise a configuration error.
  std::string GetSceneName(int level) override;

  template <class F>
  static void Describe(F& f) {
    PerSceneLevelWorldParameters::Describe(f);
    f.Field("tutorialScenesCount", &PerSceneLevelWorldParametersWithTutorialStart::tutorialScenesCount);
  }
};

}  // namespace vantry::Commons::Levels
