/*
 * Counts the coins earned in the current level from gameplay events and pays them into the bank
 * when the collect button is pressed. The raw count is kept apart from the zone and power-up
 * multipliers, which are applied only when a total is asked for, so a multiplier that arrives late
 * still covers coins collected earlier. PrepareForLevel starts each level's count, AddCoins raises
 * it and tells the UI, and OnCollectCoinButtonPressed banks the result.
 */
#include "gameplay/Systems/CurrencyTrackerSystem.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/platform/Trace.h"
#include "engine/ui/Format.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Gameplay/GameplayEvents/PowerUpEvents.h"
#include "framework/Init/BaseGameSystems.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "gameplay/LevelEnd/LevelEndMultiplierZone.h"

namespace vantry::Game::Gameplay::Systems {

ENGINE_REGISTER_TYPE(CurrencyTrackerSystemSettings, "vantry.Game.Gameplay.Systems.CurrencyTrackerSystemSettings");

using Commons::Levels::LevelEvents;
using UIEvents = ::vantry::Game::UI::UIEvents;

// The cast yields null both for missing settings and for settings of another type; the original
// pointer then decides which message is thrown.
std::unique_ptr<CurrencyTrackerSystem> CurrencyTrackerSystem::Create(Commons::Data::ISystemParameters* settings) {
  auto* typed = dynamic_cast<CurrencyTrackerSystemSettings*>(settings);
  if (typed == nullptr) {
    throw std::invalid_argument(settings == nullptr
                                    ? "CurrencyTrackerSystem: no settings (id 100)"
                                    : "CurrencyTrackerSystem: the settings (id 100) are not CurrencyTrackerSystemSettings");
  }
  auto system = std::make_unique<CurrencyTrackerSystem>();
  system->Initialize(*typed);
  return system;
}

// The events are static and hold this pointer, so each subscription made in Initialize needs its
// counterpart here, or an event would call a destroyed object.
CurrencyTrackerSystem::~CurrencyTrackerSystem() {
  if (!subscribed) return;
  LevelEvents::OnLevelCreated.Unsubscribe<&CurrencyTrackerSystem::PrepareForLevel>(this);
  GameplayEvents::OnPlayerCollectedCoinCollectible.Unsubscribe<&CurrencyTrackerSystem::OnPlayerCollectedCoinCollectible>(this);
  GameplayEvents::OnPlayerJumpedOffRail.Unsubscribe<&CurrencyTrackerSystem::OnPlayerJumpedOffRail>(this);
  GameplayEvents::OnPlayerJumpFlipCountUpdated.Unsubscribe<&CurrencyTrackerSystem::OnPlayerJumpFlipCountUpdated>(this);
  GameplayEvents::OnPlayerUsedLevelEndMultiplier.Unsubscribe<&CurrencyTrackerSystem::OnPlayerUsedLevelEndMultiplier>(this);
  PowerUpEvents::OnCurrencyMultiplierUpdated.Unsubscribe<&CurrencyTrackerSystem::OnCurrencyMultiplierUpdated>(this);
  UIEvents::OnCollectCoinButtonPressed.Unsubscribe<&CurrencyTrackerSystem::OnCollectCoinButtonPressed>(this);
}

void CurrencyTrackerSystem::Initialize(const CurrencyTrackerSystemSettings& newSettings) {
  settings = newSettings;
  // A second call replaces the settings but must not subscribe again, or each coin would be
  // counted twice.
  if (subscribed) return;
  subscribed = true;
  LevelEvents::OnLevelCreated.Subscribe<&CurrencyTrackerSystem::PrepareForLevel>(this);
  GameplayEvents::OnPlayerCollectedCoinCollectible.Subscribe<&CurrencyTrackerSystem::OnPlayerCollectedCoinCollectible>(this);
  GameplayEvents::OnPlayerJumpedOffRail.Subscribe<&CurrencyTrackerSystem::OnPlayerJumpedOffRail>(this);
  GameplayEvents::OnPlayerJumpFlipCountUpdated.Subscribe<&CurrencyTrackerSystem::OnPlayerJumpFlipCountUpdated>(this);
  GameplayEvents::OnPlayerUsedLevelEndMultiplier.Subscribe<&CurrencyTrackerSystem::OnPlayerUsedLevelEndMultiplier>(this);
  PowerUpEvents::OnCurrencyMultiplierUpdated.Subscribe<&CurrencyTrackerSystem::OnCurrencyMultiplierUpdated>(this);
  UIEvents::OnCollectCoinButtonPressed.Subscribe<&CurrencyTrackerSystem::OnCollectCoinButtonPressed>(this);
}

int CurrencyTrackerSystem::CoinsCollectedInLevelWithOnlyMultiplierZoneMultiplier() const {
  return multiplierZoneCurrencyMultiplierAmount * coinsCollectedInLevelNoMultipliers;
}

// Ties go to the even number: 3 coins at zone 1 and power-up 1.5 make 4.5 and give 4, while 5
// coins make 7.5 and give 8.
int CurrencyTrackerSystem::CoinsCollectedInLevelWithMultipliers() const {
  const float zoneCoins = static_cast<float>(CoinsCollectedInLevelWithOnlyMultiplierZoneMultiplier());
  const float product = powerUpCurrencyMultiplierAmount * zoneCoins;
  // nearbyint rounds in the default mode: to nearest, ties to even.
  return static_cast<int>(std::nearbyint(product));
}

// The UI receives the running total, not the amount added, and without multipliers.
void CurrencyTrackerSystem::AddCoins(int amount) {
  coinsCollectedInLevelNoMultipliers += amount;
  UIEvents::TriggerCurrencyAmountCollectedInLevelUpdated(coinsCollectedInLevelNoMultipliers);
}

// The power-up multiplier is left alone: it changes only through its own event and carries over
// into the next level.
void CurrencyTrackerSystem::PrepareForLevel(int /*levelIndex*/) {
  multiplierZoneCurrencyMultiplierAmount = 1;
  coinsCollectedInLevelNoMultipliers = 0;
  UIEvents::TriggerCurrencyAmountCollectedInLevelUpdated(0);
}

void CurrencyTrackerSystem::OnPlayerCollectedCoinCollectible(int amount) { AddCoins(amount); }

// Jump types other than Perfect and Good earn nothing.
void CurrencyTrackerSystem::OnPlayerJumpedOffRail(Player::JumpType jumpType, Rail* /*rail*/) {
  if (jumpType == Player::JumpType::Perfect) {
    AddCoins(settings.currencyPerPerfectJump);
  } else if (jumpType == Player::JumpType::Good) {
    AddCoins(settings.currencyPerGoodJump);
  }
}

void CurrencyTrackerSystem::OnPlayerJumpFlipCountUpdated(int totalFlipCountAfterJump) {
  // The count only decides whether there is a reward: a total of 3 adds currencyPerFlip once, not
  // three times, and 0 adds nothing.
  if (totalFlipCountAfterJump > 0) AddCoins(settings.currencyPerFlip);
}

void CurrencyTrackerSystem::OnPlayerUsedLevelEndMultiplier(LevelEndMultiplierZone* zone) {
  if (zone == nullptr) return;
  // Replaces the earlier zone value instead of multiplying by it: a zone of 2 followed by one of 5
  // leaves 5.
  multiplierZoneCurrencyMultiplierAmount = zone->MultiplierValue();
}

void CurrencyTrackerSystem::OnCurrencyMultiplierUpdated(float newCurrencyMultiplier, bool /*initEvent*/) {
  powerUpCurrencyMultiplierAmount = newCurrencyMultiplier;
}

void CurrencyTrackerSystem::OnCollectCoinButtonPressed(int rewardedAdMultiplier) {
  const int payout = CoinsCollectedInLevelWithMultipliers();
  // The video multiplier is applied after rounding: 3 coins at power-up 1.5 round to 4, and a
  // multiplier of 2 then pays 8, not 9.
  const int amount = rewardedAdMultiplier * payout;
  auto& bank = Commons::Init::BaseGameSystems::CurrencySystem;
  // Checked before anything is paid or announced, so a missing bank leaves the balance and the UI
  // as they were.
  if (!bank) throw std::logic_error("CurrencyTrackerSystem: no soft-currency bank to pay into");
  bank->AddSoftCurrency(amount, false);
  if (engine::Trace::Enabled()) {
    engine::Trace::Line("coins", "banked " + std::to_string(amount) + " (coins " +
                                     std::to_string(coinsCollectedInLevelNoMultipliers) + " x zone " +
                                     std::to_string(multiplierZoneCurrencyMultiplierAmount) + " x power-up " +
                                     engine::Format::Float(powerUpCurrencyMultiplierAmount) + " x video " +
                                     std::to_string(rewardedAdMultiplier) + ") total " +
                                     std::to_string(bank->SoftCurrencyAmount()));
  }
  // Sent after the deposit so that the UI shows the new balance.
  UIEvents::TriggerCurrencyAmountUpdated(bank->SoftCurrencyAmount());
}

}  // namespace vantry::Game::Gameplay::Systems
