#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"

namespace vantry::Game::Gameplay {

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
