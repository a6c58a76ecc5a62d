/*
 * Empties the static event hub when the engine is reset for tests. The events live as long as the
 * process, so handlers would otherwise carry over from one test to the next.
 */
#include "framework/UI/UIEvents/UIEvents.h"

#include "engine/core/Loop.h"

namespace vantry::Game::UI {
namespace {

// The engine's test reset clears the hub with everything else.
[[maybe_unused]] const bool resetRegistered = [] {
  // Runs during static initialization; the constant exists so that its initializer makes this
  // call.
  engine::AddEngineReset(&UIEvents::ResetForTests);
  return true;
}();

}  // namespace

// Events are cleared by name, so one added to the hub needs its own line here or its handlers
// survive the reset.
void UIEvents::ResetForTests() {
  OnLevelInitiated.Clear();
  OnPlayerJumpFlipCountUpdated.Clear();
  OnPlayerStoppedFlipping.Clear();
  OnPlayerJumpedOffRail.Clear();
  OnCurrencyAmountUpdated.Clear();
  OnCurrencyAmountCollectedInLevelUpdated.Clear();
  OnPowerUpUpgradePurchaseAttempted.Clear();
  OnPowerUpLeveledUp.Clear();
  OnLevelEndBoostApplied.Clear();
  OnPlayerLevelEndDistancePercentUpdated.Clear();
  OnCollectCoinButtonPressed.Clear();
  OnFeverModeStarted.Clear();
  OnDefaultGravityUiUpdateRequest.Clear();
  OnMagnetTimerUpdated.Clear();
  OnMagnetActiveStateChanged.Clear();
  OnMagnetPauseStateChanged.Clear();
  OnDailyLoginRewardClaimed.Clear();
  OnDailyLoginRewardPopUpActiveStateChanged.Clear();
  OnDailyLoginRewardSkinUnlocked.Clear();
  OnStartLoadingPanelClosed.Clear();
}

}  // namespace vantry::Game::UI
