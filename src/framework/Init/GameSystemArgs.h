// Registry ids of the game's settings objects (1 and 1000 are declared and never registered).
#pragma once
#include <cstdint>

#include "framework/Init/CommonSystemArgs.h"

namespace vantry::ProjectInitializer::Init {

// Gives the game's settings objects the integer keys under which GameInitializer puts them in the
// map and GameSystems::Initialize looks them up again; the framework's keys 10000 and 10001 are
// inherited. Values must stay distinct, since a key stands for one settings object. They do not
// set the order of creation: 108 is used before 104, and 104 before 2.
class GameSystemArgs : public Commons::Init::CommonSystemArgs {
 public:
  static constexpr int32_t GameSpecificSystemParam = 1;
  static constexpr int32_t InGameEntitiesSystemParam = 2;
  static constexpr int32_t CurrencyTrackerSystemParam = 100;
  static constexpr int32_t PowerUpSystemParam = 101;
  static constexpr int32_t ReusableParticleSystemParam = 102;
  static constexpr int32_t ZoneSystemParam = 103;
  static constexpr int32_t ABTestSystemParam = 104;
  static constexpr int32_t GravityChangerSystemParam = 105;
  static constexpr int32_t EnvironmentalVisualChangerSystemParam = 107;
  static constexpr int32_t SupportSystemParam = 108;
  static constexpr int32_t ScoreboardSystemParam = 1000;
  static constexpr int32_t DailyLoginRewardSystemParam = 1001;
  static constexpr int32_t FxSystemParam = 2000;
  static constexpr int32_t SkinSystemParam = 2001;
  static constexpr int32_t StoreSystemParam = 2002;
  static constexpr int32_t StorePodiumParam = 2003;
};

}  // namespace vantry::ProjectInitializer::Init
