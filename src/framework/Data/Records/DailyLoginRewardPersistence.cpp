/*
 * Changes the login record in memory first and raises the shared OnSaveRequest last, so its
 * handlers already see the new state.
 */
#include "framework/Data/Records/DailyLoginRewardPersistence.h"

#include <stdexcept>

namespace vantry::Game::Gameplay::Systems::DailyLoginReward {

namespace {

void CheckDay(int day, int count) {
  // An absent array counts as 0 days, so every day is refused here; callers rely on that before
  // they dereference the array.
  if (day < 1 || day > count) throw std::out_of_range("Day number is not valid");
}

}  // namespace

void DailyLoginRewardPersistence::UpdateLoginData(Commons::Data::DateTime date, int32_t total) {
  lastLoginDate = date;
  totalUniqueLoginDays = total;
  OnSaveRequest.Raise();
}

void DailyLoginRewardPersistence::ClaimRewardForDay(int day, bool isPremiumReward) {
  CheckDay(day, ClaimDayCount());
  auto& states = (*dailyRewardClaimStatesArray)[static_cast<size_t>(day - 1)];
  // A null day gets its record on the first claim. The reference writes it into the array slot,
  // day 1 being index 0.
  if (!states) states = std::make_shared<DailyLoginRewardClaimStates>();
  states->SetRewardClaimState(true, isPremiumReward);
  OnSaveRequest.Raise();
}

bool DailyLoginRewardPersistence::HasRewardBeenClaimedForDay(int day, bool isPremiumReward) const {
  CheckDay(day, ClaimDayCount());
  const auto& states = (*dailyRewardClaimStatesArray)[static_cast<size_t>(day - 1)];
  if (!states) return false;
  return isPremiumReward ? states->hasPremiumRewardBeenClaimed : states->hasFreeRewardBeenClaimed;
}

void DailyLoginRewardPersistence::OverwriteDailyRewardClaimStatesArray(ClaimStatesArray newArray) {
  dailyRewardClaimStatesArray = std::move(newArray);
  OnSaveRequest.Raise();
}

void DailyLoginRewardPersistence::ResetDailyClaimStates() {
  if (dailyRewardClaimStatesArray) {
    // Each day gets a new object, so a pointer taken earlier keeps its old claims. The number of
    // days stays the same.
    for (auto& states : *dailyRewardClaimStatesArray) states = std::make_shared<DailyLoginRewardClaimStates>();
  }
  OnSaveRequest.Raise();
}

}  // namespace vantry::Game::Gameplay::Systems::DailyLoginReward
