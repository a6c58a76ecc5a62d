/*
 * Chooses a scene name for a level from lists keyed by A/B variant. Initialize splits each scene
 * name into a level name and optional criteria and files it under its variant or under the default
 * one. GetSceneName then reads the current A/B values, picks the list, lets a bonus scene take
 * precedence, and otherwise wraps the index past the tutorials. Initialize must run before
 * lookups, since an empty map has no default list to fall back on.
 */
#include "framework/Levels/VariableSceneCountPerVariantPerSceneLevelWorldParametersWithTutorialStart.h"

#include <charconv>
#include <set>

#include "engine/reflect/TypeRegistry.h"
#include "framework/ABTest/ABTestConfig.h"
#include "framework/Init/GameSystems.h"
#include "framework/Utility/FrameworkError.h"

ENGINE_REGISTER_TYPE(vantry::Game::Levels::VariableSceneCountPerVariantPerSceneLevelWorldParametersWithTutorialStart,
                     "vantry.Game.Levels.VariableSceneCountPerVariantPerSceneLevelWorldParametersWithTutorialStart");

namespace vantry::Game::Levels {

using Commons::Utility::FrameworkError;
using Self = VariableSceneCountPerVariantPerSceneLevelWorldParametersWithTutorialStart;

namespace {

// Throws when either the A/B system or its configuration is absent, so callers can use the
// reference without a null check.
const ABTest::ABTestConfig& Config() {
  const auto& system = ProjectInitializer::Init::GameSystems::ABTestSystem;
  if (!system || system->GetABTestConfig() == nullptr) {
    throw FrameworkError(FrameworkError::Kind::Application, "Level scene selection needs the A/B configuration");
  }
  return *system->GetABTestConfig();
}

}  // namespace

int Self::ParseLevelNumber(const std::string& levelName) const {
  const std::string& prefix = LevelNamePrefix();
  if (levelName.rfind(prefix, 0) != 0) throw FrameworkError(FrameworkError::Kind::Argument, "Invalid level name");
  std::string digits = levelName;
  // An empty prefix would be found at position 0 forever while erasing nothing, so the loop must
  // be skipped for it.
  if (!prefix.empty()) {
    for (size_t at = digits.find(prefix); at != std::string::npos; at = digits.find(prefix)) digits.erase(at, prefix.size());
  }
  int number = 0;
  const char* begin = digits.data();
  const char* end = begin + digits.size();
  // std::from_chars does not accept a leading plus sign, so it is stepped over here.
  if (begin != end && *begin == '+') ++begin;
  const auto result = std::from_chars(begin, end, number);
  // The whole remainder must be a number that fits an int: with the prefix "Level_", "Level_012"
  // gives 12, while "Level_12b" stops before the end and is rejected.
  if (digits.empty() || result.ec != std::errc() || result.ptr != end) {
    throw FrameworkError(FrameworkError::Kind::Format, "Input string was not in a correct format: " + levelName);
  }
  return number;
}

void Self::Initialize() {
  // Cleared first so that a repeated call rebuilds the lists instead of appending to them.
  variantMap.clear();
  for (const std::string& sceneName : SceneNames()) {
    const LevelSceneName::Parts parts = LevelSceneName::Split(sceneName, variantSplitter);
    LevelVariant entry;
    entry.SceneName = sceneName;
    entry.LevelNumber = ParseLevelNumber(parts.levelName);
    if (parts.parameterText) {
      entry.Criteria = LevelSceneName::ParseParameters(*parts.parameterText, parts.levelName);
      const auto variant = entry.Criteria.find(levelTypeId);
      if (variant == entry.Criteria.end()) {
        throw FrameworkError(FrameworkError::Kind::KeyNotFound,
                             "The given key '" + levelTypeId + "' was not present in the dictionary.");
      }
      // The variant iterator points into entry.Criteria, so its text is used as the key before
      // push_back moves the entry away.
      variantMap[variant->second].push_back(std::move(entry));
    } else {
      entry.IsDefault = true;
      variantMap[defaultVariantName].push_back(std::move(entry));
    }
  }
  const auto additional = variantMap.find(additionalLevelType);
  const auto defaults = variantMap.find(defaultVariantName);
  // The additional variant continues the default list: 3 default scenes and 2 of its own give
  // indexes 0 to 2 for the defaults and 3 to 4 for its own. Other variants get no defaults. The
  // iterator comparison keeps a vector from being inserted into itself when both names are equal.
  if (additional != variantMap.end() && defaults != variantMap.end() && additional != defaults) {
    additional->second.insert(additional->second.begin(), defaults->second.begin(), defaults->second.end());
  }
}

const std::string* Self::BonusSceneFor(int level, const ABTest::ABTestConfig& config) const {
  // Returns before the bonus parameters are read, so they are not needed when no bonus scenes are
  // listed.
  if (bonusLevelScenes.empty()) return nullptr;
  const int first = config.GetParameter<int>("firstBonusLevelIndex");
  const int interval = config.GetParameter<int>("bonusLevelInterval");
  if (interval < 1) {
    throw FrameworkError(FrameworkError::Kind::Argument, "bonusLevelInterval must be at least 1", "bonusLevelInterval");
  }
  // With a first index of 4, an interval of 3 and two bonus scenes, levels 4, 7 and 10 give scenes
  // 0, 1 and 0, while level 5 has offset 1 and is no bonus level.
  const long long offset = static_cast<long long>(level) - first;
  if (offset < 0 || offset % interval != 0) return nullptr;
  const long long count = static_cast<long long>(bonusLevelScenes.size());
  return &bonusLevelScenes[static_cast<size_t>((offset / interval) % count)];
}

std::string Self::GetSceneName(int level) {
  const ABTest::ABTestConfig& config = Config();
  // Stored in the member as well, so TutorialScenesCount() reports the value of the latest lookup
  // and 0 before the first.
  tutorialScenesCount = config.GetParameter<int>(tutorialScenesCountParamId);
  std::string variant = config.GetParameter<std::string>(levelTypeId);
  if (variant.empty()) variant = defaultVariantName;
  auto list = variantMap.find(variant);
  // A variant without a list of its own plays the default list.
  if (list == variantMap.end()) list = variantMap.find(defaultVariantName);
  if (list == variantMap.end()) {
    throw FrameworkError(FrameworkError::Kind::Application, "Build Scenes record does not contain default levels!");
  }
  // A bonus scene replaces the regular one at this index, even among the tutorials, and does not
  // shift the levels after it.
  if (config.GetParameter<bool>(bonusLevelsId)) {
    if (const std::string* bonus = BonusSceneFor(level, config)) return *bonus;
  }
  const long long t = TutorialCount(tutorialScenesCount, "A/B parameter " + tutorialScenesCountParamId);
  const long long count = static_cast<long long>(list->second.size());
  long long index = level;
  // With 2 tutorials in a list of 5, level 6 gives 2 + (4 mod 3) = 3.
  if (index >= t) index = t + Wrap(index - t, count - t, "more scenes than tutorial levels are needed");
  // Reached by a negative level, or by a level below the tutorial count when the list is shorter
  // than that count.
  if (index < 0 || index >= count) {
    throw FrameworkError(FrameworkError::Kind::Argument,
                         "Level " + std::to_string(level) + " lies beyond the level scene list of variant " + list->first);
  }
  return list->second[static_cast<size_t>(index)].SceneName;
}

void Self::CheckSanity() const {
  // Also fails on an object whose Initialize has not run, because the map is still empty.
  if (variantMap.find(defaultVariantName) == variantMap.end()) {
    throw FrameworkError(FrameworkError::Kind::Application, "Build Scenes record does not contain default levels!");
  }
  for (const auto& [variantName, entries] : variantMap) {
    std::set<std::string> names;
    int highest = 0;
    for (const LevelVariant& entry : entries) {
      if (names.count(entry.SceneName) != 0) {
        throw FrameworkError(FrameworkError::Kind::Argument, "[LevelSceneSanityCheck]Duplicate Scene '" + entry.SceneName +
                                                                 "' detected for variant " + variantName);
      }
      if (entry.LevelNumber < highest) names.insert(entry.SceneName);
      if (entry.LevelNumber > highest) highest = entry.LevelNumber;
    }
  }
}

}  // namespace vantry::Game::Levels
