/*
 * Hooks the static event hub into the engine's test reset, so handlers from one test do not reach
 * the next.
 */
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"

#include "engine/core/Loop.h"

namespace vantry::Game::Gameplay {
namespace {

// The engine's test reset clears the hub with everything else.
[[maybe_unused]] const bool resetRegistered = [] {
  // Runs during static initialisation; the bool exists only to give this call a place to happen.
  engine::AddEngineReset(&GameplayEvents::ResetForTests);
  return true;
}();

}  // namespace

// The events are listed by hand, so a newly added one needs its own line here or its handlers
// survive the reset.
void GameplayEvents::ResetForTests() {
  OnLevelInitiated.Clear();
  OnPlayerEnteredRail.Clear();
  OnPlayerJumpedOffRail.Clear();
  OnPlayerStickLengthChanged.Clear();
  OnPlayerJumpFlipCountUpdated.Clear();
  OnPlayerUsedLevelEndMultiplier.Clear();
  OnPlayerTriggeredLevelEndInitiator.Clear();
  OnPlayerCollectedCoinCollectible.Clear();
  OnFeverModeStarted.Clear();
  OnFeverModeFinished.Clear();
  OnMagnetActivationRequested.Clear();
  OnFeverWingPoolRefreshRequest.Clear();
  OnLevelEndConfettiStopRequested.Clear();
}

}  // namespace vantry::Game::Gameplay
