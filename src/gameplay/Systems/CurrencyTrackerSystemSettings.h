// Settings of the level coin tracker (registry id 100): coins per flip and per good or perfect jump.
#pragma once
#include "framework/Data/ISystemParameters.h"

namespace vantry::Game::Gameplay::Systems {

class CurrencyTrackerSystemSettings : public Commons::Data::ISystemParameters {
 public:
  int currencyPerFlip = 1;
  int currencyPerGoodJump = 5;
  int currencyPerPerfectJump = 10;

  int CurrencyPerFlip() const { return currencyPerFlip; }
  int CurrencyPerGoodJump() const { return currencyPerGoodJump; }
  int CurrencyPerPerfectJump() const { return currencyPerPerfectJump; }

  template <class F>
  static void Describe(F& f) {
    f.Field("currencyPerFlip", &CurrencyTrackerSystemSettings::currencyPerFlip);
    f.Field("currencyPerGoodJump", &CurrencyTrackerSystemSettings::currencyPerGoodJump);
    f.Field("currencyPerPerfectJump", &CurrencyTrackerSystemSettings::currencyPerPerfectJump);
  }
};

}  // namespace vantry::Game::Gameplay::Systems
