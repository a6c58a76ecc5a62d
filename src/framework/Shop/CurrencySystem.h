// The coin bank: the owned total lives in the persistence store (id 10001, reaching the file with
// the next save of anyone); adds and removes on behalf of the store, power-ups, rewards and the
// coin tracker, and tells listeners of every change. Sums saturate at the 32-bit limits instead
// of overflowing.
#pragma once
#include <memory>
#include <utility>

#include "framework/Data/ISystemParameters.h"
#include "framework/Events/Event.h"

namespace vantry::Commons::Shop {

class CurrencySystem {
 public:
  // (total after the change, delta, bulkChange). Raised after the new total is stored; handlers
  // may read and change the bank again.
  static inline Events::Event<int, int, bool> OnSoftCurrencyAmountChanged;
  // (multiplier), raised by MultiplySoftCurrencyCollectedInLevel before it pays the bonus.
  static inline Events::Event<int> OnCoinMultiplierSetForLevel;

  // Throws the argument-null error for "parameters" unless given CurrencySystemParameters.
  static std::unique_ptr<CurrencySystem> Create(Data::ISystemParameters* parameters);
  ~CurrencySystem();

  // Keeps the settings and subscribes to the level's started and resulting events (created right
  // after LevelSystem, it is the first handler of both).
  void Initialize(int startingAmount, bool immediatelyAddCollectedCurrency);

  // The stored total; a fresh install stores and returns the starting amount.
  int SoftCurrencyAmount() const;
  // Stores total + amount (saturated), raises the change event and returns the new total.
  // Negative amounts are allowed; nothing is refused.
  int AddSoftCurrency(int amount, bool bulkChange = false);
  int RemoveSoftCurrency(int amount);
  // (total >= required, what is missing when it is not).
  std::pair<bool, int> CanAffordSoftCurrencyAmount(int required) const;
  int CollectSoftCurrency(int amount);
  void MultiplySoftCurrencyCollectedInLevel(int multiplier);
  int SoftCurrencyAmountCollectedInLevel() const { return softCurrencyAmountCollectedInLevel; }

  static void ResetForTests();

 private:
  void LevelStarted(int level);
  void LevelResulting(int level, bool success);

  int softCurrencyAmountCollectedInLevel = 0;
  int startingAmount = 0;
  bool immediatelyAddCollectedCurrencyToBank = false;
  bool subscribed = false;
};

}  // namespace vantry::Commons::Shop
