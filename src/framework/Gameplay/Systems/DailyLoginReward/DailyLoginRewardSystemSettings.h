// Settings of the daily login reward (registry id 1001): the cycle, one entry per day, and the
// last fallbacks of every free and premium reward.
#pragma once
#include <vector>

#include "framework/Data/ISystemParameters.h"
#include "framework/Gameplay/Systems/DailyLoginReward/DailyLoginReward.h"

namespace vantry::Game::Gameplay::Systems::DailyLoginReward {

class DailyLoginRewardSystemSettings : public Commons::Data::ISystemParameters {
 public:
  int firstDayDailyLoginActivationLevelNumber = 4;
  std::vector<DailyLoginRewardData> dailyLoginRewardDataArray;
  DailyLoginReward defaultFreeRewardFallback;
  DailyLoginReward defaultPremiumRewardFallback;

  template <class F>
  static void Describe(F& f) {
    f.Field("firstDayDailyLoginActivationLevelNumber",
            &DailyLoginRewardSystemSettings::firstDayDailyLoginActivationLevelNumber);
    f.Field("dailyLoginRewardDataArray", &DailyLoginRewardSystemSettings::dailyLoginRewardDataArray);
    f.Field("defaultFreeRewardFallback", &DailyLoginRewardSystemSettings::defaultFreeRewardFallback);
    f.Field("defaultPremiumRewardFallback", &DailyLoginRewardSystemSettings::defaultPremiumRewardFallback);
  }
};

}  // namespace vantry::Game::Gameplay::Systems::DailyLoginReward
