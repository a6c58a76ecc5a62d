// Base of an ad-network adapter: supplies one provider per format and reports events to the
// listener it is initialised with.
#pragma once
#include <memory>
#include <string>

#include "framework/Advertisements/IAdSystemListener.h"

namespace vantry::Commons::Advertisements::Common {

class AdSystemProviderBase {
 public:
  using SdkInitializationResult = Advertisements::SdkInitializationResult;

  struct AdUnits {
    std::string rewardedAdUnit;
    std::string interstitialAdUnit;
    std::string bannerAdUnit;
    bool HasRewardedVideo() const { return !rewardedAdUnit.empty(); }
    bool HasInterstitial() const { return !interstitialAdUnit.empty(); }
    bool HasBanner() const { return !bannerAdUnit.empty(); }
    // The rewarded unit when set, else the interstitial unit when set, else the banner unit.
    const std::string& UnitID() const {
      return HasRewardedVideo() ? rewardedAdUnit : HasInterstitial() ? interstitialAdUnit : bannerAdUnit;
    }
  };

  // Throws "You must provide at least one adUnitID for system to work properly." when all are empty.
  AdSystemProviderBase(std::string rewardedAdUnitID, std::string interstitialAdUnitID, std::string bannerAdUnitID);
  virtual ~AdSystemProviderBase() = default;

  // Runs Setup on the first call; stores the listener on every call.
  virtual void Initialize(IAdSystemListener* newListener);
  virtual void Release() { listener = nullptr; }
  virtual bool IsConnected() const = 0;
  virtual void SetIsConnected(bool connected) = 0;

  IBannerProvider* Banner() const { return banner.get(); }
  Advertisements::IInterstitialProvider* Interstitial() const { return interstitial.get(); }
  IRewardedVideoProvider* Rewarded() const { return rewarded.get(); }
  const AdUnits& Units() const { return adUnitIDs; }

 protected:
  virtual void Setup() = 0;

  // Event reporters for subclasses: each reaches the listener when one is set.
  void SetRewardEvent(const std::string& rewardName, float amount);
  void SetRewardedVideoBufferEvent(RewardedVideoProvider::RewardedVideoBufferEvents e);
  void SetRewardedVideoInteractionEvent(RewardedVideoProvider::RewardedVideoInteractionEvents e);
  void SetRewardedVideoDisplayEvent(RewardedVideoProvider::RewardedVideoDisplayEvents e);
  void SetInterstitialBufferEvent(Advertisements::InterstitialProviderBase::InterstitialBufferEvents e);
  void SetInterstitialInteractionEvent(Advertisements::InterstitialProviderBase::InterstitialInteractionEvents e);
  void SetBannerBufferEvent(BannerProviderBase::BannerBufferEvents e);
  void SetBannerInteractionEvent(BannerProviderBase::BannerInteractionEvents e);

  std::unique_ptr<BannerProviderBase> banner;
  std::unique_ptr<Advertisements::InterstitialProviderBase> interstitial;
  std::unique_ptr<RewardedVideoProvider> rewarded;
  AdUnits adUnitIDs;
  IAdSystemListener* listener = nullptr;
  bool hasSetup = false;
};

}  // namespace vantry::Commons::Advertisements::Common
