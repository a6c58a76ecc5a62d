// Save record 301: the last login day, the count of login days and the claims per day of the
// cycle. The daily login system owns its meaning; this is the serialized shape.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "framework/Data/DateTime.h"

namespace vantry::Game::Gameplay::Systems::DailyLoginReward {

struct DailyLoginRewardClaimStates {
  bool hasFreeRewardBeenClaimed = false;
  bool hasPremiumRewardBeenClaimed = false;
  bool operator==(const DailyLoginRewardClaimStates&) const = default;
};

struct DailyLoginRewardPersistence {
  vantry::Commons::Data::DateTime lastLoginDate;
  int32_t totalUniqueLoginDays = 0;
  std::optional<std::vector<std::shared_ptr<DailyLoginRewardClaimStates>>> dailyRewardClaimStatesArray;
};

}  // namespace vantry::Game::Gameplay::Systems::DailyLoginReward
