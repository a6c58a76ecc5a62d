// Fans ad-system events out to any number of listeners, from the last added to the first.
#pragma once
#include <vector>

#include "framework/Advertisements/IAdSystemListener.h"

namespace vantry::Commons::Advertisements::Common {

class MultipleAdEventListenerholder : public IAdSystemListener {
 public:
  // Ignores a listener already present.
  void Add(IAdSystemListener* listener);
  // Throws "Trying to remove an ad listener which hasn't been added before!" for an unknown one.
  void Remove(IAdSystemListener* listener);

  void OnRewardEvent(const std::string& rewardName, float amount) override;
  void OnRewardedVideoBufferEvent(Rewarded::RewardedVideoBufferEvents e) override;
  void OnRewardedVideoInteractionEvent(Rewarded::RewardedVideoInteractionEvents e) override;
  void OnRewardedVideoDisplayEvent(Rewarded::RewardedVideoDisplayEvents e) override;
  void OnInterstitialBufferEvent(Interstitial::InterstitialBufferEvents e) override;
  void OnInterstitialInteractionEvent(Interstitial::InterstitialInteractionEvents e) override;
  void OnBannerBufferEvent(Banner::BannerBufferEvents e) override;
  void OnBannerInteractionEvent(Banner::BannerInteractionEvents e) override;
  void OnSystemInitializationResult(SdkInitializationResult result) override;
  void OnSystemStateUpdate(bool isBusy) override;

 private:
  template <class F>
  void Each(F&& call) {
    const auto snapshot = listeners;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) call(**it);
  }
  std::vector<IAdSystemListener*> listeners;
};

}  // namespace vantry::Commons::Advertisements::Common
