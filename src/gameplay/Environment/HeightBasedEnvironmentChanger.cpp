/*
 * Turns a height into a band index and applies that band's look and gravity. The constructor loads
 * and sorts the bands; PrepareForLevel applies the spawn band at once and starts a timer whose
 * callback feeds the current height through the same check. The check, BandIndexOf and
 * ChangeEnvironment share one index, where -1 means that no band is applied yet.
 * PrepareForLevelDestruction stops the timer and restores -1, so it has to run between levels.
 */
#include "gameplay/Environment/HeightBasedEnvironmentChanger.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/physics/Rigidbody.h"
#include "framework/Init/GameSystems.h"
#include "framework/Utility/FrameworkError.h"
#include "gameplay/Systems/EnvironmentVisualChangerSystem.h"
#include "gameplay/Systems/GravityChangerSystem.h"

namespace vantry::Game::Gameplay::Environment {

namespace {

using Commons::Utility::FrameworkError;
using GameSystems = ProjectInitializer::Init::GameSystems;
using Systems::EnvironmentVisualChanger::EnvironmentVisualSettings;

}  // namespace

// Wraps the body in a height callback and delegates. The body is read on each timer check, so it
// must stay alive while checks run; a null body reads as height 0.
HeightBasedEnvironmentChanger::HeightBasedEnvironmentChanger(const Settings& changerSettings,
                                                             engine::Rigidbody* playerRigidbody, Targets changerTargets)
    : HeightBasedEnvironmentChanger(
          changerSettings, [playerRigidbody] { return playerRigidbody != nullptr ? playerRigidbody->Position().y : 0.0f; },
          std::move(changerTargets)) {}

HeightBasedEnvironmentChanger::HeightBasedEnvironmentChanger(const Settings& changerSettings,
                                                             std::function<float()> height, Targets changerTargets)
    : settings(changerSettings), playerHeight(std::move(height)), targets(std::move(changerTargets)) {
  const Levels::BonusLevel::BonusLevelData* data = settings.bonusLevelData.Get();
  // Rejecting an empty list here guarantees that BandIndexOf has a valid last index to fall back
  // on.
  if (data == nullptr || data->bonusLevelEnvironmentData.empty()) {
    throw FrameworkError(FrameworkError::Kind::Argument, "Please enter at least 1 environment data for BonusLevelData!",
                         "bonusLevelData");
  }
  for (const auto& entry : data->bonusLevelEnvironmentData) {
    bonusLevelEnvironmentDataOrderedByHeight.push_back(
        {entry.maxHeight, entry.defaultGravity, engine::Assets::LoadSettings<EnvironmentVisualSettings>(entry.environmentVisualSettings)});
  }
  // BandIndexOf takes the first match, so ascending order is essential. Stability settles ties:
  // with two bands at 100, height 50 gets the one authored first, while height 150 falls through
  // to the last.
  std::stable_sort(bonusLevelEnvironmentDataOrderedByHeight.begin(), bonusLevelEnvironmentDataOrderedByHeight.end(),
                   [](const Band& a, const Band& b) { return a.maxHeight < b.maxHeight; });
  if (auto* env = Environment()) {
    for (const Band& band : bonusLevelEnvironmentDataOrderedByHeight) env->ResetEnvironmentColorsToDefault(*band.look);
  }
}

// Looked up on each call rather than cached, with an injected target winning over the registry.
// The result can be null, so callers test it.
Systems::EnvironmentVisualChanger::EnvironmentVisualChangerSystem* HeightBasedEnvironmentChanger::Environment() const {
  return targets.environment != nullptr ? targets.environment : GameSystems::EnvironmentVisualChangerSystem.get();
}

Systems::GravityChangerSystem* HeightBasedEnvironmentChanger::Gravity() const {
  return targets.gravity != nullptr ? targets.gravity : GameSystems::GravityChangerSystem.get();
}

void HeightBasedEnvironmentChanger::PrepareForLevel(const glm::vec3& playerSpawnPos) {
  // Starts false, so with neither a callback nor a level system the level counts as a normal one
  // and nothing is activated.
  bool isBonus = false;
  if (targets.isBonusLevel) {
    isBonus = targets.isBonusLevel();
  } else if (GameSystems::LevelSystem) {
    GameSystems::LevelSystem->TryGetLevelProperty("isBonusLevel", isBonus);
  }
  if (!isBonus) return;
  isActive = true;
  // The timer is built once and reused in later bonus levels. Its callback captures this, so the
  // object must keep its address while the timer exists.
  if (!heightCheckTimer) {
    heightCheckTimer = std::make_unique<Utility::RepeatingTimer>();
    heightCheckTimer->Setup("heightCheckTimerId", settings.heightCheckInterval,
                            Commons::Utility::Timer::CountdownScope::Game,
                            [this] { CheckAndChangeEnvironmentBasedOnPlayerHeight(playerHeight(), true, true); });
  }
  // Clearing the index first makes the spawn check apply its band even if the same one was in
  // force before. Periodic checks start only after that, so they compare against the spawn band.
  currentEnvironmentDataIdxInArray = -1;
  CheckAndChangeEnvironmentBasedOnPlayerHeight(playerSpawnPos.y, false, false);
  heightCheckTimer->StartPeriodicFire();
}

void HeightBasedEnvironmentChanger::PrepareForLevelDestruction() {
  currentEnvironmentDataIdxInArray = -1;
  isActive = false;
  if (heightCheckTimer) heightCheckTimer->StopFiring();
}

int HeightBasedEnvironmentChanger::BandIndexOf(float height) const {
  const int count = static_cast<int>(bonusLevelEnvironmentDataOrderedByHeight.size());
  // With limits 50, 120 and 300, height 49 gives 0, height 50 gives 1 because the limit itself is
  // excluded, and height 500 gives the last index, 2.
  for (int i = 0; i < count; ++i) {
    if (height < bonusLevelEnvironmentDataOrderedByHeight[i].maxHeight) return i;
  }
  return count - 1;
}

void HeightBasedEnvironmentChanger::CheckAndChangeEnvironmentBasedOnPlayerHeight(float height, bool willTransitionSmoothly,
                                                                                 bool showUiAnimationOnGravityChange) {
  const int index = BandIndexOf(height);
  if (index == currentEnvironmentDataIdxInArray) return;
  // Without canGoBackToLowerEnv the index only climbs within a level: a rider who reached band 2
  // and drops into band 1 keeps band 2. The first check after a reset passes either way, since
  // every index is above -1.
  if (index > currentEnvironmentDataIdxInArray || settings.canGoBackToLowerEnv) {
    ChangeEnvironment(index, willTransitionSmoothly, showUiAnimationOnGravityChange);
  }
}

// Expects a valid index into the sorted bands. The index is recorded before the systems are looked
// up, so a missing one is skipped and not retried on the next check in the same band.
void HeightBasedEnvironmentChanger::ChangeEnvironment(int environmentIndex, bool willTransitionSmoothly,
                                                      bool showUiAnimationOnGravityChange) {
  currentEnvironmentDataIdxInArray = environmentIndex;
  const Band& band = bonusLevelEnvironmentDataOrderedByHeight[environmentIndex];
  if (auto* env = Environment()) {
    if (willTransitionSmoothly) {
      env->TransitionToNewEnvironmentVisualSettings(band.look, settings.environmentTransitionDuration);
    } else {
      env->SetEnvironmentVisualSettingsInstant(band.look);
    }
  }
  if (auto* gravity = Gravity()) gravity->OverrideDefaultGravity(band.defaultGravity, true, showUiAnimationOnGravityChange);
}

}  // namespace vantry::Game::Gameplay::Environment
