// Everything an ad system reports: rewards, buffer, interaction and display events of the three
// formats, the start-up result and the busy state.
#pragma once
#include <string>

#include "framework/Advertisements/Common/BannerProviderBase.h"
#include "framework/Advertisements/Common/RewardedVideoProvider.h"
#include "framework/Advertisements/InterstitialProviderBase.h"

namespace vantry::Commons::Advertisements {

// Success is 0, so a result converted to a number and tested as a condition reads the wrong way
// round; compare with the enumerator.
enum class SdkInitializationResult { Success = 0, Failed = 1 };

// An implementation must override every event method, since none has a default body. The event
// types are the provider classes' own enums, reached through the aliases below, so a new
// enumerator there also concerns the listeners.
class IAdSystemListener {
 public:
  using Rewarded = Common::RewardedVideoProvider;
  using Interstitial = InterstitialProviderBase;
  using Banner = Common::BannerProviderBase;

  virtual ~IAdSystemListener() = default;
  virtual void OnRewardEvent(const std::string& rewardName, float amount) = 0;
  virtual void OnRewardedVideoBufferEvent(Rewarded::RewardedVideoBufferEvents e) = 0;
  virtual void OnRewardedVideoInteractionEvent(Rewarded::RewardedVideoInteractionEvents e) = 0;
  virtual void OnRewardedVideoDisplayEvent(Rewarded::RewardedVideoDisplayEvents e) = 0;
  virtual void OnInterstitialBufferEvent(Interstitial::InterstitialBufferEvents e) = 0;
  // Interstitials have no display event of their own: Shown arrives here, beside Dismissed,
  // Expired and Clicked.
  virtual void OnInterstitialInteractionEvent(Interstitial::InterstitialInteractionEvents e) = 0;
  virtual void OnBannerBufferEvent(Banner::BannerBufferEvents e) = 0;
  virtual void OnBannerInteractionEvent(Banner::BannerInteractionEvents e) = 0;
  virtual void OnSystemInitializationResult(SdkInitializationResult result) = 0;
  virtual void OnSystemStateUpdate(bool isBusy) = 0;
};

}  // namespace vantry::Commons::Advertisements
