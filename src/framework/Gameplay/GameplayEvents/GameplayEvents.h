// Static event hub of gameplay: notifications raised mostly by the rider and heard by gameplay
// systems. Each event has its raiser, Trigger + the name without "On"; the two exceptions are
// noted. The contract of every event is that of Commons::Events::Event: handlers run on the main
// thread in subscription order, may (un)subscribe and raise again (changes reach later raises),
// and an exception from one ends the raise and reaches the raiser.
#pragma once
#include "framework/Events/Event.h"
#include "framework/Gameplay/GameplayEvents/JumpType.h"

namespace vantry::Game::Gameplay {

class Rail;
class LevelEndMultiplierZone;

class GameplayEvents {
  template <class... Args>
  using Event = Commons::Events::Event<Args...>;

 public:
  GameplayEvents() = delete;

  // The first input has launched the rider.
  static inline Event<> OnLevelInitiated;
  static void TriggerLevelInitiated() { OnLevelInitiated.Raise(); }

  // The rider has landed on a rail (the rail is alive for the raise).
  static inline Event<bool, Rail*> OnPlayerEnteredRail;
  static void TriggerPlayerEnteredRail(bool isPerfectLanding, Rail* rail) {
    OnPlayerEnteredRail.Raise(isPerfectLanding, rail);
  }

  // The rider has jumped off a rail with a jump of this quality.
  static inline Event<Player::JumpType, Rail*> OnPlayerJumpedOffRail;
  static void TriggerPlayerJumpedOffRail(Player::JumpType jumpType, Rail* rail) {
    OnPlayerJumpedOffRail.Raise(jumpType, rail);
  }

  // The stick has a new length (after the change is applied).
  static inline Event<float> OnPlayerStickLengthChanged;
  static void TriggerPlayerStickLengthChanged(float length) { OnPlayerStickLengthChanged.Raise(length); }

  // The flip count of the current jump has grown.
  static inline Event<int> OnPlayerJumpFlipCountUpdated;
  static void TriggerPlayerJumpFlipCountUpdated(int totalFlipCountAfterJump) {
    OnPlayerJumpFlipCountUpdated.Raise(totalFlipCountAfterJump);
  }

  // The rider has landed in a zone of the level-end road.
  static inline Event<LevelEndMultiplierZone*> OnPlayerUsedLevelEndMultiplier;
  static void TriggerPlayerUsedLevelEndMultiplier(LevelEndMultiplierZone* multiplierZone) {
    OnPlayerUsedLevelEndMultiplier.Raise(multiplierZone);
  }

  // The rider has passed the trigger before the level-end road.
  static inline Event<> OnPlayerTriggeredLevelEndInitiator;
  static void TriggerPlayerTriggeredLevelEndInitiator() { OnPlayerTriggeredLevelEndInitiator.Raise(); }

  // The rider has touched a coin worth this many coins.
  static inline Event<int> OnPlayerCollectedCoinCollectible;
  static void TriggerPlayerCollectedCoinCollectible(int coinCollectionAmount) {
    OnPlayerCollectedCoinCollectible.Raise(coinCollectionAmount);
  }

  // Fever mode has begun for this many seconds.
  static inline Event<float> OnFeverModeStarted;
  static void TriggerFeverModeStarted(float duration) { OnFeverModeStarted.Raise(duration); }

  // Fever mode's timer has run out.
  static inline Event<> OnFeverModeFinished;
  static void TriggerFeverModeFinished() { OnFeverModeFinished.Raise(); }

  // Someone asks for the magnet for `duration` seconds. Raiser: TriggerMagnetActivationRequest.
  static inline Event<int, bool> OnMagnetActivationRequested;
  static void TriggerMagnetActivationRequest(int duration, bool pauseMagnetImmediately) {
    OnMagnetActivationRequested.Raise(duration, pauseMagnetImmediately);
  }

  // The fever wings should be rebuilt from the current stick skin.
  static inline Event<> OnFeverWingPoolRefreshRequest;
  static void TriggerFeverWingPoolRefreshRequest() { OnFeverWingPoolRefreshRequest.Raise(); }

  // The level-end confetti should stop. Raiser: TriggerOnLevelEndConfettiStopRequest.
  static inline Event<> OnLevelEndConfettiStopRequested;
  static void TriggerOnLevelEndConfettiStopRequest() { OnLevelEndConfettiStopRequested.Raise(); }

  // Drops every handler of every event of this hub. Tests only; engine::ResetEngineForTests runs it.
  static void ResetForTests();
};

}  // namespace vantry::Game::Gameplay
