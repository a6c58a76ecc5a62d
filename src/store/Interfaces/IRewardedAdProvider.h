// How the store shows rewarded videos; the game's adapter implements it over its ads.
#pragma once
#include <functional>
#include <string>

#include "framework/Events/Event.h"
#include "store/Interfaces/StoreEventParameters.h"

namespace vantry::Commons::Store::Interfaces {

class IRewardedAdProvider {
 public:
  virtual ~IRewardedAdProvider() = default;
  // Calls `callback(hasReward)` once the video is over (or could not be shown: no reward).
  virtual void ShowRewardedVideo(std::function<void(bool hasReward)> callback, const std::string& rewardedTypeId) = 0;
  // (available): whether a video can be shown now.
  virtual Events::Event<bool>& OnRewardedReady() = 0;
  virtual bool IsRewardedVideoAvailable() = 0;
  virtual void RewardedVideoCompleted(const StoreEventParameters& parameters) = 0;
};

}  // namespace vantry::Commons::Store::Interfaces
