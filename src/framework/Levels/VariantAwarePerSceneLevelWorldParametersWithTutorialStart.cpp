/*
 * Chooses a scene name by grouping scenes that share a level name and matching their criteria
 * against the A/B configuration. Initialize builds the groups in order of first appearance, so a
 * level index selects a group rather than a scene. GetSceneName wraps that index past the
 * tutorials and asks Matches about the entries of the group. The group list and the list of level
 * names run in parallel and must change together.
 */
#include "framework/Levels/VariantAwarePerSceneLevelWorldParametersWithTutorialStart.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "framework/Utility/FrameworkError.h"

ENGINE_REGISTER_TYPE(vantry::Game::Levels::VariantAwarePerSceneLevelWorldParametersWithTutorialStart,
                     "vantry.Game.Levels.VariantAwarePerSceneLevelWorldParametersWithTutorialStart");

namespace vantry::Game::Levels {

using Commons::Utility::FrameworkError;
using Self = VariantAwarePerSceneLevelWorldParametersWithTutorialStart;

namespace {

// Ordinal comparison ignoring the case of ASCII letters (the A/B texts and criteria are ASCII).
bool EqualsOrdinalIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

void Self::Initialize() {
  // Called for its check alone: a negative count throws before the existing groups are cleared.
  TutorialCount(tutorialScenesCount, "tutorialScenesCount");
  levelVariants.clear();
  groupLevelNames.clear();
  for (const std::string& sceneName : SceneNames()) {
    const LevelSceneName::Parts parts = LevelSceneName::Split(sceneName, variantSplitter);
    // Level names A, B, A make two groups: the third scene joins group 0 and adds no level.
    const auto known = std::find(groupLevelNames.begin(), groupLevelNames.end(), parts.levelName);
    std::vector<LevelVariant>* group =
        known == groupLevelNames.end() ? nullptr : &levelVariants[static_cast<size_t>(known - groupLevelNames.begin())];
    LevelVariant entry;
    entry.name = sceneName;
    if (parts.parameterText) {
      // Without the fallback, a group holds either one plain entry or only entries with criteria.
      // This check stops criteria from joining a plain entry, and the branch below stops a plain
      // entry from joining an existing group.
      if (!fallbackToDefaultName && group != nullptr &&
          std::any_of(group->begin(), group->end(), [](const LevelVariant& v) { return !v.criteria; })) {
        throw FrameworkError(FrameworkError::Kind::Argument, "You cannot add a VARIANT level for: " + parts.levelName);
      }
      entry.criteria = LevelSceneName::ParseParameters(*parts.parameterText, parts.levelName);
    } else if (!fallbackToDefaultName && group != nullptr) {
      throw FrameworkError(FrameworkError::Kind::Argument, "You cannot add a NON-VARIANT level for: " + parts.levelName);
    }
    if (group == nullptr) {
      groupLevelNames.push_back(parts.levelName);
      levelVariants.emplace_back();
      // Taken after emplace_back, since growing the outer vector may move the groups and
      // invalidate earlier pointers.
      group = &levelVariants.back();
    }
    group->push_back(std::move(entry));
  }
}

bool Self::Matches(const LevelSceneName::Criteria& criteria) const {
  const ABTest::ABTestConfig* config = abTestConfig.Get();
  if (config == nullptr) {
    throw FrameworkError(FrameworkError::Kind::ArgumentNull, "Value cannot be null.", "abTestConfig");
  }
  // Empty criteria match, because nothing clears this flag.
  bool all = true;
  for (const auto& [key, value] : criteria) {
    // Every key is read, so a key missing from the configuration is reported even after a mismatch.
    if (!EqualsOrdinalIgnoreCase(config->GetParameterAsString(key), value)) all = false;
  }
  return all;
}

std::string Self::GetSceneName(int level) {
  const long long t = TutorialCount(tutorialScenesCount, "tutorialScenesCount");
  const long long groups = static_cast<long long>(levelVariants.size());
  long long index = level;
  // With 1 tutorial and 4 groups, level 5 gives 1 + (4 mod 3) = 2.
  if (index >= t) index = t + Wrap(index - t, groups - t, "more level names than tutorial scenes are needed");
  if (index < 0 || index >= groups) {
    throw FrameworkError(FrameworkError::Kind::Argument, "Level " + std::to_string(level) + " lies beyond the level scene list");
  }
  const std::vector<LevelVariant>& group = levelVariants[static_cast<size_t>(index)];
  // A lone entry is played without testing its criteria, so this path does not need the A/B
  // configuration.
  if (group.size() == 1) return group.front().name;
  const LevelVariant* fallback = nullptr;
  for (const LevelVariant& entry : group) {
    if (!entry.criteria) {
      // Only remembered here, so a matching entry later in the group still wins. Among several
      // matching entries the first in list order is played.
      fallback = &entry;
      continue;
    }
    if (Matches(*entry.criteria)) return entry.name;
  }
  // Without the fallback option, a group in which nothing matches is an error naming its level.
  if (fallbackToDefaultName && fallback != nullptr) return fallback->name;
  const std::string& levelName = groupLevelNames[static_cast<size_t>(index)];
  throw FrameworkError(FrameworkError::Kind::Argument,
                       (fallbackToDefaultName ? "Cannot find default variant for " : "Cannot find matching variant for ") +
                           levelName);
}

}  // namespace vantry::Game::Levels
