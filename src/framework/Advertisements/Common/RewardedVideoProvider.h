// Rewarded-video format: the interface the ad system exposes and the base an adapter's provider
// derives from.
#pragma once
#include <functional>
#include <string>

namespace vantry::Commons::Advertisements::Common {

class IRewardedVideoProvider {
 public:
  // Virtual so that a provider can be deleted through a pointer to this interface.
  virtual ~IRewardedVideoProvider() = default;
  virtual void Show() = 0;
  virtual void Load() = 0;
  virtual bool IsAvailable() = 0;
};

// Holds the four callbacks through which an adapter's provider reports, and leaves Show, Load and
// IsAvailable to that provider.
class RewardedVideoProvider : public IRewardedVideoProvider {
 public:
  // StubAdSystemTester uses these numbers as an index into its table of names, so a renumbering
  // has to be carried over there.
  enum class RewardedVideoDisplayEvents { Closed = 0, Failed = 1, Expired = 2, Shown = 3 };
  enum class RewardedVideoInteractionEvents { Clicked = 0, LeavingApp = 1 };
  enum class RewardedVideoBufferEvents { Failed = 0, Loaded = 1 };

  // The callbacks are taken over unchecked. A provider that calls an empty one gets
  // std::bad_function_call.
  RewardedVideoProvider(std::function<void(RewardedVideoDisplayEvents)> onDisplay,
                        std::function<void(RewardedVideoInteractionEvents)> onInteraction,
                        std::function<void(RewardedVideoBufferEvents)> onBuffer,
                        std::function<void(const std::string&, float)> onReward)
      : onRewardedVideoDisplayCallback(std::move(onDisplay)),
        onRewardedVideoInteractionCallback(std::move(onInteraction)),
        onRewardedVideoBufferEventCallback(std::move(onBuffer)),
        onRewardAcquiredCallback(std::move(onReward)) {}

 protected:
  std::function<void(RewardedVideoDisplayEvents)> onRewardedVideoDisplayCallback;
  std::function<void(RewardedVideoInteractionEvents)> onRewardedVideoInteractionCallback;
  std::function<void(RewardedVideoBufferEvents)> onRewardedVideoBufferEventCallback;
  // Carries the reward's name and amount. A reward is reported apart from the display events, so
  // Closed alone does not mean that one was earned.
  std::function<void(const std::string&, float)> onRewardAcquiredCallback;
};

}  // namespace vantry::Commons::Advertisements::Common
