/*
 * Answers the store's rewarded-video calls through the game's ads controller and turns a polled
 * yes or no into an event. UpdateFrame compares the current answer with the stored state and
 * raises onRewardedReady when they differ, so listeners hear nothing unless it keeps being called.
 * By default the controller is looked up on each call, so it may appear after this object is
 * built.
 */
#include "store/Adapter/RewardedAdProvider.h"

#include "framework/Analytics/AnalyticsParameter.h"
#include "framework/Init/GameSystems.h"

namespace vantry::Game::Gameplay::Systems {

using ProjectInitializer::Init::GameSystems;

RewardedAdProvider::RewardedAdProvider(AvailabilitySource availability_) : availability(std::move(availability_)) {
  if (!availability) {
    availability = [] { return GameSystems::AdsControllerSystem && GameSystems::AdsControllerSystem->IsRewardedVideoAvailable(); };
  }
}

bool RewardedAdProvider::IsRewardedVideoAvailable() { return availability(); }

void RewardedAdProvider::ShowRewardedVideo(std::function<void(bool hasReward)> callback, const std::string& rewardedTypeId) {
  if (!GameSystems::AdsControllerSystem) {
    // The caller gets its answer at once, inside this call, so nobody waits for a video that
    // cannot start.
    if (callback) callback(false);
    return;
  }
  GameSystems::AdsControllerSystem->ShowRewardedVideo(std::move(callback), rewardedTypeId);
}

void RewardedAdProvider::RewardedVideoCompleted(const Commons::Store::Interfaces::StoreEventParameters& parameters) {
  if (GameSystems::AnalyticsSystem) {
    GameSystems::AnalyticsSystem->LogEvent("REWARDED_VIDEO_FINISHED", 0, StoreParametersToAnalytics(parameters));
  }
}

void RewardedAdProvider::UpdateFrame(float /*deltaTime*/) {
  if (IsRewardedVideoAvailable()) {
    // NotInitiated differs from both outcomes, so even a first answer of false is announced.
    // Answers of false, false, true raise false once and then true once.
    if (rvAvailability != RewardedAdAvailability::Available) {
      rvAvailability = RewardedAdAvailability::Available;
      onRewardedReady.Raise(true);
    }
  } else if (rvAvailability != RewardedAdAvailability::Unavailable) {
    rvAvailability = RewardedAdAvailability::Unavailable;
    onRewardedReady.Raise(false);
  }
}

}  // namespace vantry::Game::Gameplay::Systems
