/*
 * Keeps the coin total in the persistence store and a separate running sum of coins collected in
 * the current level. Every change of the total goes through AddSoftCurrency, which stores first
 * and then raises the event. Level events drive the running sum: a start clears it, and a result
 * banks it unless coins were banked as they were collected.
 */
#include "framework/Shop/CurrencySystem.h"

#include <cstdint>
#include <limits>

#include "engine/reflect/TypeRegistry.h"
#include "framework/Data/CommonData.h"
#include "framework/Data/Persistence.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/Shop/CurrencySystemParameters.h"
#include "framework/Utility/FrameworkError.h"

ENGINE_REGISTER_TYPE(vantry::Commons::Shop::CurrencySystemParameters, "vantry.Commons.Shop.CurrencySystemParameters");

namespace vantry::Commons::Shop {

namespace {

// Callers compute in 64 bits and clamp here, so the narrowing cast cannot change the value.
int Saturate(int64_t value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

std::unique_ptr<CurrencySystem> CurrencySystem::Create(Data::ISystemParameters* parameters) {
  // The cast gives null both for a null pointer and for parameters of another type, so both end in
  // the same error.
  auto* settings = dynamic_cast<CurrencySystemParameters*>(parameters);
  if (settings == nullptr) {
    throw Utility::FrameworkError(Utility::FrameworkError::Kind::ArgumentNull, "Value cannot be null.", "parameters");
  }
  auto system = std::make_unique<CurrencySystem>();
  system->Initialize(settings->StartingSoftCurrencyAmount(), settings->ImmediatelyAddCollectedCurrencyToBank());
  return system;
}

CurrencySystem::~CurrencySystem() {
  // The events hold this object's address, so it must leave them before it goes away.
  if (subscribed) {
    Levels::LevelEvents::OnLevelStarted.Unsubscribe<&CurrencySystem::LevelStarted>(this);
    Levels::LevelEvents::OnLevelResulting.Unsubscribe<&CurrencySystem::LevelResulting>(this);
  }
}

void CurrencySystem::Initialize(int startingAmountValue, bool immediatelyAddCollectedCurrency) {
  startingAmount = startingAmountValue;
  immediatelyAddCollectedCurrencyToBank = immediatelyAddCollectedCurrency;
  // A repeated call updates the settings without subscribing again; a second subscription could
  // bank a level's coins twice.
  if (!subscribed) {
    Levels::LevelEvents::OnLevelStarted.Subscribe<&CurrencySystem::LevelStarted>(this);
    Levels::LevelEvents::OnLevelResulting.Subscribe<&CurrencySystem::LevelResulting>(this);
    subscribed = true;
  }
}

int CurrencySystem::SoftCurrencyAmount() const {
  return Data::Persistence::Instance().GetData<int32_t>(Data::CommonData::SoftCurrency, startingAmount);
}

int CurrencySystem::AddSoftCurrency(int amount, bool bulkChange) {
  // The event carries the requested amount, not the clamped difference: at 2147483640, adding 10
  // stores 2147483647 but reports 10.
  const int total = Saturate(static_cast<int64_t>(SoftCurrencyAmount()) + amount);
  Data::Persistence::Instance().SetData<int32_t>(Data::CommonData::SoftCurrency, total);
  OnSoftCurrencyAmountChanged.Raise(total, amount, bulkChange);
  return total;
}

int CurrencySystem::RemoveSoftCurrency(int amount) {
  // Negating the lowest int does not fit in an int, so it is widened first and clamps to
  // 2147483647.
  return AddSoftCurrency(Saturate(-static_cast<int64_t>(amount)), false);
}

std::pair<bool, int> CurrencySystem::CanAffordSoftCurrencyAmount(int required) const {
  const int total = SoftCurrencyAmount();
  if (total >= required) return {true, 0};
  // With 30 owned and 50 required this returns 20. A negative total makes the gap larger than the
  // requirement, which is why it is clamped.
  return {false, Saturate(static_cast<int64_t>(required) - total)};
}

int CurrencySystem::CollectSoftCurrency(int amount) {
  // The sum is kept in both modes, because the multiplier bonus is computed from it.
  softCurrencyAmountCollectedInLevel = Saturate(static_cast<int64_t>(softCurrencyAmountCollectedInLevel) + amount);
  if (immediatelyAddCollectedCurrencyToBank) AddSoftCurrency(amount, false);
  return softCurrencyAmountCollectedInLevel;
}

void CurrencySystem::MultiplySoftCurrencyCollectedInLevel(int multiplier) {
  OnCoinMultiplierSetForLevel.Raise(multiplier);
  // Pays just the part beyond the collected sum, which CollectSoftCurrency or LevelResulting
  // banks. With 40 collected and a multiplier of 3 the bonus is 80, for 120 in all; a multiplier
  // of 1 adds 0 but still raises the change event.
  const int64_t bonus = static_cast<int64_t>(softCurrencyAmountCollectedInLevel) * (static_cast<int64_t>(multiplier) - 1);
  AddSoftCurrency(Saturate(bonus), true);
}

void CurrencySystem::LevelStarted(int /*level*/) { softCurrencyAmountCollectedInLevel = 0; }

void CurrencySystem::LevelResulting(int /*level*/, bool /*success*/) {
  // Skipped in immediate mode, where the same coins are already in the bank. The result is
  // ignored, so a failed level pays too.
  if (!immediatelyAddCollectedCurrencyToBank) AddSoftCurrency(softCurrencyAmountCollectedInLevel, false);
}

// The events are static and outlive any one bank, so handlers would otherwise carry over between
// tests.
void CurrencySystem::ResetForTests() {
  OnSoftCurrencyAmountChanged.Clear();
  OnCoinMultiplierSetForLevel.Clear();
}

}  // namespace vantry::Commons::Shop
