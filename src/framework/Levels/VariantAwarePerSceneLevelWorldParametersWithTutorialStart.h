// A level-scene selection by criteria: scenes of one level name form a group, and the entry whose
// criteria all equal the A/B parameters (their text forms, ignoring case) is played, with an
// optional fallback to the group's entry without criteria.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "framework/ABTest/ABTestConfig.h"
#include "framework/Levels/LevelSceneName.h"
#include "framework/Levels/PerSceneLevelWorldParameters.h"

namespace vantry::Game::Levels {

class VariantAwarePerSceneLevelWorldParametersWithTutorialStart : public Commons::Levels::PerSceneLevelWorldParameters {
 public:
  struct LevelVariant {
    std::string name;  // the full scene name
    std::optional<LevelSceneName::Criteria> criteria;
    const std::string& Name() const { return name; }
    const std::optional<LevelSceneName::Criteria>& Criteria() const { return criteria; }
  };

  // Must be the object that start-up initialises.
  engine::AssetRef<ABTest::ABTestConfig> abTestConfig;
  int tutorialScenesCount = 0;
  std::string variantSplitter = "_var_";
  bool fallbackToDefaultName = false;

  // Groups the scene names by level name ("You cannot add a VARIANT level for: ",
  // "You cannot add a NON-VARIANT level for: " without fallback).
  void Initialize() override;
  std::string GetSceneName(int level) override;

  int TutorialScenesCount() const { return tutorialScenesCount; }
  int UniqueLevelScenesCount() const { return static_cast<int>(levelVariants.size()); }

  template <class F>
  static void Describe(F& f) {
    PerSceneLevelWorldParameters::Describe(f);
    using Self = VariantAwarePerSceneLevelWorldParametersWithTutorialStart;
    f.Field("abTestConfig", &Self::abTestConfig);
    f.Field("tutorialScenesCount", &Self::tutorialScenesCount);
    f.Field("variantSplitter", &Self::variantSplitter);
    f.Field("fallbackToDefaultName", &Self::fallbackToDefaultName);
  }

 private:
  bool Matches(const LevelSceneName::Criteria& criteria) const;

  std::vector<std::vector<LevelVariant>> levelVariants;
  std::vector<std::string> groupLevelNames;  // the level name of each group
};

}  // namespace vantry::Game::Levels
