// Settings of the coin bank (registry id 10001).
#pragma once
#include "framework/Data/ISystemParameters.h"

namespace vantry::Commons::Shop {

class CurrencySystemParameters : public Data::ISystemParameters {
 public:
  // The total of a fresh install; must be >= 0 (checked at start-up).
  int startingSoftCurrencyAmount = 0;
  // Collected coins go to the bank at once instead of at the level's result.
  bool immediatelyAddCollectedCurrencyToBank = false;

  int StartingSoftCurrencyAmount() const { return startingSoftCurrencyAmount; }
  bool ImmediatelyAddCollectedCurrencyToBank() const { return immediatelyAddCollectedCurrencyToBank; }

  template <class F>
  static void Describe(F& f) {
    f.Field("startingSoftCurrencyAmount", &CurrencySystemParameters::startingSoftCurrencyAmount);
    f.Field("immediatelyAddCollectedCurrencyToBank", &CurrencySystemParameters::immediatelyAddCollectedCurrencyToBank);
  }
};

}  // namespace vantry::Commons::Shop
