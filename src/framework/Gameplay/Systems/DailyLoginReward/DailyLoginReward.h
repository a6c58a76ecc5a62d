// One editor-set reward of the daily login cycle: its kind, its amount and the sprite the pop-up
// shows for it (an asset path under sprites/).
#pragma once
#include <string>

#include "framework/Gameplay/Systems/DailyLoginReward/DailyLoginRewardType.h"

namespace vantry::Game::Gameplay::Systems::DailyLoginReward {

class DailyLoginReward {
 public:
  DailyLoginRewardType rewardType = DailyLoginRewardType::None;
  // Coins for Currency, levels per power-up for the upgrades, magnet seconds for Magnet; unused
  // by the skins.
  int rewardAmountOptional = 1;
  std::string rewardIcon;

  template <class F>
  static void Describe(F& f) {
    f.Field("rewardType", &DailyLoginReward::rewardType);
    f.Field("rewardAmountOptional", &DailyLoginReward::rewardAmountOptional);
    f.Field("rewardIcon", &DailyLoginReward::rewardIcon);
  }

  DailyLoginReward() = default;
  DailyLoginReward(DailyLoginRewardType rewardType, int rewardAmountOptional, std::string rewardIcon)
      : rewardType(rewardType), rewardAmountOptional(rewardAmountOptional), rewardIcon(std::move(rewardIcon)) {}

  DailyLoginRewardType RewardType() const { return rewardType; }
  int RewardAmountOptional() const { return rewardAmountOptional; }
  const std::string& RewardIcon() const { return rewardIcon; }
};

// The four rewards of one day of the cycle.
class DailyLoginRewardData {
 public:
  DailyLoginReward freeReward;
  DailyLoginReward freeRewardFallback;
  DailyLoginReward premiumReward;
  DailyLoginReward premiumRewardFallback;

  template <class F>
  static void Describe(F& f) {
    f.Field("freeReward", &DailyLoginRewardData::freeReward);
    f.Field("freeRewardFallback", &DailyLoginRewardData::freeRewardFallback);
    f.Field("premiumReward", &DailyLoginRewardData::premiumReward);
    f.Field("premiumRewardFallback", &DailyLoginRewardData::premiumRewardFallback);
  }

  const DailyLoginReward& FreeReward() const { return freeReward; }
  const DailyLoginReward& FreeRewardFallback() const { return freeRewardFallback; }
  const DailyLoginReward& PremiumReward() const { return premiumReward; }
  const DailyLoginReward& PremiumRewardFallback() const { return premiumRewardFallback; }
};

}  // namespace vantry::Game::Gameplay::Systems::DailyLoginReward
