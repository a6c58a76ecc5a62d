// Ids of the game's values in the persistence store, beside the framework's own.
#pragma once
#include "framework/Data/CommonData.h"

namespace vantry::ProjectInitializer::Data {

class PersistenceData : public vantry::Commons::Data::CommonData {
 public:
  static constexpr int32_t GameSpecificPersistenceParam = 1;  // nothing is stored under it
  static constexpr int32_t SoundEffectsMuteState = 2;         // bool: true = effects muted
  static constexpr int32_t PowerUpPersistence = 100;          // PowerUpPersistence
  static constexpr int32_t LevelEndBestDistance = 101;        // float
  static constexpr int32_t StorePersistence = 200;            // StorePersistence
  static constexpr int32_t ProductClassUnlockPersistence = 201;  // ProductClassUnlockPersistence
  static constexpr int32_t DailyLoginRewardPersistence = 301;    // DailyLoginRewardPersistence
};

}  // namespace vantry::ProjectInitializer::Data
