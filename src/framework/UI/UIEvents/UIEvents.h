// Static event hub of the screens: raised by gameplay, the store and the screens, heard mostly by
// screen widgets. Each event's raiser is Trigger + the name without "On". Separate from
// GameplayEvents even where the names are the same: the rider raises both of such a pair. The
// contract of every event is that of Commons::Events::Event: handlers run on the main thread in
// subscription order, may (un)subscribe and raise again (changes reach later raises), and an
// exception from one ends the raise and reaches the raiser.
#pragma once
#include <glm/vec3.hpp>

#include "framework/Events/Event.h"
#include "framework/Gameplay/GameplayEvents/JumpType.h"

namespace vantry::Game::Gameplay::Systems {
class PowerUp;
}
namespace vantry::Game::Gameplay::Systems::DailyLoginReward {
class DailyLoginReward;
}
namespace vantry::Commons::Store::Data {
class ProductData;
}

namespace vantry::Game::UI {

class UIEvents {
  template <class... Args>
  using Event = Commons::Events::Event<Args...>;
  using PowerUp = Gameplay::Systems::PowerUp;
  using DailyLoginReward = Gameplay::Systems::DailyLoginReward::DailyLoginReward;
  using ProductData = Commons::Store::Data::ProductData;

 public:
  UIEvents() = delete;

  // The first input has launched the rider.
  static inline Event<> OnLevelInitiated;
  static void TriggerLevelInitiated() { OnLevelInitiated.Raise(); }

  // The flip count of the current jump has grown.
  static inline Event<int> OnPlayerJumpFlipCountUpdated;
  static void TriggerPlayerJumpFlipCountUpdated(int flipCount) { OnPlayerJumpFlipCountUpdated.Raise(flipCount); }

  // The rider has stopped spinning (or the level end began).
  static inline Event<> OnPlayerStoppedFlipping;
  static void TriggerPlayerStoppedFlipping() { OnPlayerStoppedFlipping.Raise(); }

  // The rider has jumped off a rail with a jump of this quality.
  static inline Event<Gameplay::Player::JumpType> OnPlayerJumpedOffRail;
  static void TriggerPlayerJumpedOffRail(Gameplay::Player::JumpType jumpType) { OnPlayerJumpedOffRail.Raise(jumpType); }

  // The coin bank changed for the player; carries the new balance.
  static inline Event<int> OnCurrencyAmountUpdated;
  static void TriggerCurrencyAmountUpdated(int ownedCurrencyAmount) { OnCurrencyAmountUpdated.Raise(ownedCurrencyAmount); }

  // The coins collected in this level changed; carries the new count.
  static inline Event<int> OnCurrencyAmountCollectedInLevelUpdated;
  static void TriggerCurrencyAmountCollectedInLevelUpdated(int currencyAmountCollectedInLevel) {
    OnCurrencyAmountCollectedInLevelUpdated.Raise(currencyAmountCollectedInLevel);
  }

  // The player asked to upgrade this power-up.
  static inline Event<PowerUp*> OnPowerUpUpgradePurchaseAttempted;
  static void TriggerPowerUpUpgradePurchaseAttempted(PowerUp* powerUp) {
    OnPowerUpUpgradePurchaseAttempted.Raise(powerUp);
  }

  // This power-up has gained a level.
  static inline Event<PowerUp*> OnPowerUpLeveledUp;
  static void TriggerPowerUpLeveledUp(PowerUp* powerUp) { OnPowerUpLeveledUp.Raise(powerUp); }

  // The level-end boost has been applied, in percent.
  static inline Event<float> OnLevelEndBoostApplied;
  static void TriggerLevelEndBoostApplied(float additionalBoostPercent) {
    OnLevelEndBoostApplied.Raise(additionalBoostPercent);
  }

  // The rider's distance along the level-end road, as a fraction.
  static inline Event<float> OnPlayerLevelEndDistancePercentUpdated;
  static void TriggerPlayerLevelEndDistancePercentUpdated(float distancePercent) {
    OnPlayerLevelEndDistancePercentUpdated.Raise(distancePercent);
  }

  // The player collects the level's coins with this video multiplier (1 without a video).
  static inline Event<int> OnCollectCoinButtonPressed;
  static void TriggerCollectCoinButtonPressed(int rvMultiplier) { OnCollectCoinButtonPressed.Raise(rvMultiplier); }

  // Fever mode has begun for this many seconds.
  static inline Event<float> OnFeverModeStarted;
  static void TriggerFeverModeStarted(float duration) { OnFeverModeStarted.Raise(duration); }

  // The default gravity changes from the first vector to the second.
  static inline Event<glm::vec3, glm::vec3> OnDefaultGravityUiUpdateRequest;
  static void TriggerDefaultGravityUiUpdateRequest(glm::vec3 prevDefaultGravityGravity, glm::vec3 newDefaultGravity) {
    OnDefaultGravityUiUpdateRequest.Raise(prevDefaultGravityGravity, newDefaultGravity);
  }

  // The magnet's remaining seconds.
  static inline Event<float> OnMagnetTimerUpdated;
  static void TriggerMagnetTimerUpdated(float remainingDuration) { OnMagnetTimerUpdated.Raise(remainingDuration); }

  // The magnet has been switched on or off.
  static inline Event<bool> OnMagnetActiveStateChanged;
  static void TriggerMagnetActiveStateChanged(bool isEnabled) { OnMagnetActiveStateChanged.Raise(isEnabled); }

  // The magnet's timer has been paused or resumed.
  static inline Event<bool> OnMagnetPauseStateChanged;
  static void TriggerMagnetPauseStateChanged(bool isPaused) { OnMagnetPauseStateChanged.Raise(isPaused); }

  // Today's daily login reward has been claimed (premium: with the video).
  static inline Event<DailyLoginReward*, bool> OnDailyLoginRewardClaimed;
  static void TriggerDailyLoginRewardClaimed(DailyLoginReward* reward, bool isPremium) {
    OnDailyLoginRewardClaimed.Raise(reward, isPremium);
  }

  // The daily login pop-up has opened (true) or closed (false).
  static inline Event<bool> OnDailyLoginRewardPopUpActiveStateChanged;
  static void TriggerDailyLoginRewardPopUpActiveStateChanged(bool hasOpened) {
    OnDailyLoginRewardPopUpActiveStateChanged.Raise(hasOpened);
  }

  // The daily login has unlocked this skin.
  static inline Event<ProductData*> OnDailyLoginRewardSkinUnlocked;
  static void TriggerDailyLoginRewardSkinUnlocked(ProductData* skinData) {
    OnDailyLoginRewardSkinUnlocked.Raise(skinData);
  }

  // The start-loading panel has closed.
  static inline Event<> OnStartLoadingPanelClosed;
  static void TriggerStartLoadingPanelClosed() { OnStartLoadingPanelClosed.Raise(); }

  // Drops every handler of every event of this hub. Tests only; engine::ResetEngineForTests runs it.
  static void ResetForTests();
};

}  // namespace vantry::Game::UI
