#include "framework/Gameplay/GameplayEvents/PowerUpEvents.h"

namespace vantry::Game::Gameplay {

void PowerUpEvents::ResetForTests() {
  OnBonusStickLengthUpdated.Clear();
  OnFinalJumpBoostUpdated.Clear();
  OnCurrencyMultiplierUpdated.Clear();
  OnPowerUpLevelUpFromDailyLoginReward.Clear();
}

}  // namespace vantry::Game::Gameplay
