// Static events of the power-ups' current values, broadcast by the power-up system and applied
// by the rider and the coin tracker. `initEvent` is true for the values broadcast when the first
// level is created, false after a level-up. Same contract as every hub event (see GameplayEvents).
#pragma once
#include "framework/Events/Event.h"
#include "framework/Gameplay/GameplayEvents/PowerUpType.h"

namespace vantry::Game::Gameplay::Systems {
class PowerUp;
}

namespace vantry::Game::Gameplay {

class PowerUpEvents {
  template <class... Args>
  using Event = Commons::Events::Event<Args...>;

 public:
  PowerUpEvents() = delete;

  // The stick-length power-up's bonus length.
  static inline Event<float, bool> OnBonusStickLengthUpdated;
  static void TriggerBonusStickLengthUpdated(float bonusStickLength, bool initEvent) {
    OnBonusStickLengthUpdated.Raise(bonusStickLength, initEvent);
  }

  // The final-jump power-up's extra boost, in percent.
  static inline Event<float, bool> OnFinalJumpBoostUpdated;
  static void TriggerFinalJumpBoostUpdated(float additionalBoostPercent, bool initEvent) {
    OnFinalJumpBoostUpdated.Raise(additionalBoostPercent, initEvent);
  }

  // The coin power-up's multiplier.
  static inline Event<float, bool> OnCurrencyMultiplierUpdated;
  static void TriggerCurrencyMultiplierUpdated(float newMultiplier, bool initEvent) {
    OnCurrencyMultiplierUpdated.Raise(newMultiplier, initEvent);
  }

  // The daily login grants `levelUpAmount` levels of this power-up.
  static inline Event<Systems::PowerUp*, int> OnPowerUpLevelUpFromDailyLoginReward;
  static void TriggerPowerUpLevelUpFromDailyLoginReward(Systems::PowerUp* powerUp, int levelUpAmount) {
    OnPowerUpLevelUpFromDailyLoginReward.Raise(powerUp, levelUpAmount);
  }

  // Drops every handler of every event of this hub. Tests only; engine::ResetEngineForTests runs it.
  static void ResetForTests();
};

}  // namespace vantry::Game::Gameplay
