// The power-ups' owner: loads their levels from save record 100 on the first level creation,
// sells level-ups for coins (or, every few levels, for a rewarded video), saves and logs each
// level-up at once, and broadcasts each power-up's value through PowerUpEvents (the rider and the
// coin tracker apply them). Created by the registry after CurrencyTrackerSystem; main thread only.
#pragma once
#include <memory>
#include <vector>

#include "framework/Data/ISystemParameters.h"
#include "framework/Data/Records/PowerUpPersistence.h"
#include "gameplay/PowerUps/PowerUp.h"
#include "gameplay/Systems/PowerUpSystemSettings.h"

namespace vantry::Game::Gameplay::Systems {

class PowerUpSystem {
 public:
  static constexpr const char* FreePowerUpRewardedType = "RV_FreePowerUp";

  // settings must be a PowerUpSystemSettings (else FrameworkError, invalid cast); then Initialize.
  static std::unique_ptr<PowerUpSystem> Create(Commons::Data::ISystemParameters* settings);
  ~PowerUpSystem();

  // Keeps the settings and subscribes, in this order, to LevelEvents.OnLevelCreated,
  // GameplayEvents.OnLevelInitiated, UIEvents.OnPowerUpUpgradePurchaseAttempted,
  // CurrencySystem.OnSoftCurrencyAmountChanged and PowerUpEvents.OnPowerUpLevelUpFromDailyLoginReward.
  // Loads nothing.
  void Initialize(PowerUpSystemSettings& settings);

  // Every level creation refreshes affordability once the power-ups are loaded; the first one
  // loads them from record 100 (levels clamped to 0..maxLevel; entries of power-ups no longer in
  // the settings dropped), saves, and broadcasts every value with initEvent true.
  void OnLevelCreated(int levelIndex);
  void OnLevelInitiated();
  // The card's upgrade button. A power-up outside the set throws FrameworkError (argument-null)
  // "Power Up not found!". Video route when "powerUpRvEnabled" and the power-up's free video are
  // on; otherwise the coin route. Either ends in the effect event PowerUpUpgradeAttempted.
  void OnPowerUpUpgradePurchaseAttempted(PowerUp* powerUp);
  void OnSoftCurrencyAmountChanged(int total, int delta, bool bulkChange);
  void OnPowerUpLevelUpFromDailyLoginReward(PowerUp* powerUp, int levelUpAmount);

  // One level up (at most maxLevel): broadcast, record 100 updated and saved, "PowerUpLevelUp"
  // logged, UIEvents.OnPowerUpLeveledUp raised.
  void LevelUpPowerUp(PowerUp* powerUp);
  void RefreshAllPowerUpAffordability();
  bool CheckIfRvPresentInAnyPowerUp() const;
  // The settings' list, duplicates included.
  std::vector<PowerUp*> PowerUpsArray() const;

  bool HasLoadedFirstLevel() const { return hasLoadedFirstLevel; }
  bool HasCurrentLevelInitiated() const { return hasCurrentLevelInitiated; }

 private:
  PowerUpSystem() = default;
  bool Contains(const PowerUp* powerUp) const;
  void LoadFirstLevel();
  void SendPowerUpUpdateEvent(const PowerUp& powerUp, bool initEvent) const;
  void SendUpgradeAttemptedEffect(PowerUp::PowerUpType type, bool success) const;
  void OnFreeRvFinished(PowerUp* powerUp, bool success);

  PowerUpSystemSettings* settings = nullptr;
  std::vector<PowerUp*> powerUps;  // the set, in the settings' order
  std::shared_ptr<Persistence::PowerUpPersistence> powerUpPersistence;
  bool hasLoadedFirstLevel = false;
  bool hasCurrentLevelInitiated = false;
  bool subscribed = false;
};

}  // namespace vantry::Game::Gameplay::Systems
