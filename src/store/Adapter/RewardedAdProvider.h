// The store's rewarded videos over the game's ads controller, and the availability event the
// store screen's video widgets listen to (polled each frame by the skin-store adapter).
#pragma once
#include <functional>
#include <string>

#include "framework/Events/Event.h"
#include "store/Interfaces/IRewardedAdProvider.h"

namespace vantry::Game::Gameplay::Systems {

class RewardedAdProvider : public Commons::Store::Interfaces::IRewardedAdProvider {
 public:
  enum class RewardedAdAvailability { NotInitiated = 0, Available = 1, Unavailable = 2 };

  // Whether a video can be shown now; by default GameSystems::AdsControllerSystem's answer (false
  // without one). Tests replace it.
  using AvailabilitySource = std::function<bool()>;
  explicit RewardedAdProvider(AvailabilitySource availability = {});

  void ShowRewardedVideo(std::function<void(bool hasReward)> callback, const std::string& rewardedTypeId) override;
  Commons::Events::Event<bool>& OnRewardedReady() override { return onRewardedReady; }
  bool IsRewardedVideoAvailable() override;
  // Logs "REWARDED_VIDEO_FINISHED" (class 0) with the parameters.
  void RewardedVideoCompleted(const Commons::Store::Interfaces::StoreEventParameters& parameters) override;

  // Raises OnRewardedReady on the first call and then on every change of availability.
  void UpdateFrame(float deltaTime);
  RewardedAdAvailability Availability() const { return rvAvailability; }

 private:
  Commons::Events::Event<bool> onRewardedReady;
  RewardedAdAvailability rvAvailability = RewardedAdAvailability::NotInitiated;
  AvailabilitySource availability;
};

}  // namespace vantry::Game::Gameplay::Systems
