#include "framework/Gameplay/GameplayEvents/PowerUpEvents.h"

#include "engine/core/Loop.h"

namespace vantry::Game::Gameplay {
namespace {

// The engine's test reset clears the hub with everything else.
[[maybe_unused]] const bool resetRegistered = [] {
  engine::AddEngineReset(&PowerUpEvents::ResetForTests);
  return true;
}();

}  // namespace

void PowerUpEvents::ResetForTests() {
  OnBonusStickLengthUpdated.Clear();
  OnFinalJumpBoostUpdated.Clear();
  OnCurrencyMultiplierUpdated.Clear();
  OnPowerUpLevelUpFromDailyLoginReward.Clear();
}

}  // namespace vantry::Game::Gameplay
