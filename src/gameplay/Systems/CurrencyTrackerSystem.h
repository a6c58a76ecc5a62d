// The level coin tracker: counts the coins the rider earns in the current level (pickups, flips,
// good and perfect jumps), keeps the zone's and the power-ups' multipliers, reports the running
// count to the HUD and banks the payout when the success screen's collect button is pressed.
// Created once by the registry (after InGameEntitiesSystem, before PowerUpSystem).
#pragma once
#include <memory>

#include "framework/Data/ISystemParameters.h"
#include "framework/Gameplay/GameplayEvents/JumpType.h"
#include "gameplay/Systems/CurrencyTrackerSystemSettings.h"

namespace vantry::Game::Gameplay {
class Rail;
class LevelEndMultiplierZone;
}

namespace vantry::Game::Gameplay::Systems {

class CurrencyTrackerSystem {
 public:
  // The settings must be CurrencyTrackerSystemSettings (std::invalid_argument otherwise).
  static std::unique_ptr<CurrencyTrackerSystem> Create(Commons::Data::ISystemParameters* settings);

  CurrencyTrackerSystem() = default;
  CurrencyTrackerSystem(const CurrencyTrackerSystem&) = delete;
  CurrencyTrackerSystem& operator=(const CurrencyTrackerSystem&) = delete;
  ~CurrencyTrackerSystem();

  // Keeps the settings and subscribes to the level, gameplay, power-up and UI events.
  void Initialize(const CurrencyTrackerSystemSettings& settings);

  int MultiplierZoneCurrencyMultiplierAmount() const { return multiplierZoneCurrencyMultiplierAmount; }
  float PowerUpCurrencyMultiplierAmount() const { return powerUpCurrencyMultiplierAmount; }
  int CoinsCollectedInLevelNoMultipliers() const { return coinsCollectedInLevelNoMultipliers; }
  // Zone multiplier x count.
  int CoinsCollectedInLevelWithOnlyMultiplierZoneMultiplier() const;
  // round(power-up multiplier x (zone multiplier x count)) in single precision, ties to even.
  int CoinsCollectedInLevelWithMultipliers() const;

  void PrepareForLevel(int levelIndex);
  void OnPlayerCollectedCoinCollectible(int amount);
  void OnPlayerJumpedOffRail(Player::JumpType jumpType, Rail* rail);
  void OnPlayerJumpFlipCountUpdated(int totalFlipCountAfterJump);
  void OnPlayerUsedLevelEndMultiplier(LevelEndMultiplierZone* zone);
  void OnCurrencyMultiplierUpdated(float newCurrencyMultiplier, bool initEvent);
  // Banks rewardedAdMultiplier x the payout in the soft-currency bank.
  void OnCollectCoinButtonPressed(int rewardedAdMultiplier);

 private:
  void AddCoins(int amount);

  CurrencyTrackerSystemSettings settings;
  // Neutral until the power-ups report theirs: a set-up without a coin power-up pays zone x count.
  float powerUpCurrencyMultiplierAmount = 1.0f;
  int multiplierZoneCurrencyMultiplierAmount = 1;
  int coinsCollectedInLevelNoMultipliers = 0;
  bool subscribed = false;
};

}  // namespace vantry::Game::Gameplay::Systems
