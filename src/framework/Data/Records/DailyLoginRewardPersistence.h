// Save record 301: the last login day, the count of login days and the claims per day of the
// cycle. The daily login system owns its meaning; the fields are the serialized shape. Every
// change made through the operations raises OnSaveRequest, whose handler writes the file.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "framework/Data/DateTime.h"
#include "framework/Events/Event.h"

namespace vantry::Game::Gameplay::Systems::DailyLoginReward {

struct DailyLoginRewardClaimStates {
  bool hasFreeRewardBeenClaimed = false;
  bool hasPremiumRewardBeenClaimed = false;
  bool operator==(const DailyLoginRewardClaimStates&) const = default;

  bool HasFreeRewardBeenClaimed() const { return hasFreeRewardBeenClaimed; }
  bool HasPremiumRewardBeenClaimed() const { return hasPremiumRewardBeenClaimed; }
  void SetRewardClaimState(bool isClaimed, bool isPremiumReward) {
    (isPremiumReward ? hasPremiumRewardBeenClaimed : hasFreeRewardBeenClaimed) = isClaimed;
  }
};

struct DailyLoginRewardPersistence {
  using ClaimStatesArray = std::vector<std::shared_ptr<DailyLoginRewardClaimStates>>;

  vantry::Commons::Data::DateTime lastLoginDate;
  int32_t totalUniqueLoginDays = 0;
  // A file may hold no array (absent) or null days; the operations read those as unclaimed.
  std::optional<ClaimStatesArray> dailyRewardClaimStatesArray;

  // Raised after every change below; not serialized.
  static inline Commons::Events::Event<> OnSaveRequest;

  DailyLoginRewardPersistence() = default;
  DailyLoginRewardPersistence(Commons::Data::DateTime lastLoginDate, int32_t totalUniqueLoginDays,
                              ClaimStatesArray dailyRewardClaimStatesArray)
      : lastLoginDate(lastLoginDate),
        totalUniqueLoginDays(totalUniqueLoginDays),
        dailyRewardClaimStatesArray(std::move(dailyRewardClaimStatesArray)) {}

  void UpdateLoginData(Commons::Data::DateTime date, int32_t total);
  // day is 1-based; outside 1..N throws std::out_of_range "Day number is not valid".
  void ClaimRewardForDay(int day, bool isPremiumReward);
  bool HasRewardBeenClaimedForDay(int day, bool isPremiumReward) const;
  void OverwriteDailyRewardClaimStatesArray(ClaimStatesArray newArray);
  void ResetDailyClaimStates();

  Commons::Data::DateTime LastLoginDate() const { return lastLoginDate; }
  int32_t TotalUniqueLoginDays() const { return totalUniqueLoginDays; }
  int ClaimDayCount() const {
    return dailyRewardClaimStatesArray ? static_cast<int>(dailyRewardClaimStatesArray->size()) : 0;
  }
};

}  // namespace vantry::Game::Gameplay::Systems::DailyLoginReward
