/*
 * Keeps the ad unit IDs and the current listener for an ad-network adapter, and passes the
 * subclass's events to that listener. A subclass creates its format providers in Setup or earlier
 * and then reports through the Set...Event methods. Without a listener, before Initialize or after
 * Release, events are dropped.
 */
#include "framework/Advertisements/Common/AdSystemProviderBase.h"

#include <stdexcept>

namespace vantry::Commons::Advertisements::Common {

AdSystemProviderBase::AdSystemProviderBase(std::string rewardedAdUnitID, std::string interstitialAdUnitID,
                                           std::string bannerAdUnitID) {
  adUnitIDs.rewardedAdUnit = std::move(rewardedAdUnitID);
  adUnitIDs.interstitialAdUnit = std::move(interstitialAdUnitID);
  adUnitIDs.bannerAdUnit = std::move(bannerAdUnitID);
  // An empty ID means the format is not used; one non-empty ID of the three is enough.
  if (!adUnitIDs.HasRewardedVideo() && !adUnitIDs.HasInterstitial() && !adUnitIDs.HasBanner()) {
    throw std::runtime_error("You must provide at least one adUnitID for system to work properly.");
  }
}

void AdSystemProviderBase::Initialize(IAdSystemListener* newListener) {
  // Setup runs once for the adapter's life, so a Release followed by Initialize only connects the
  // listener again. The flag is set first, so an Initialize called from within Setup does not run
  // it a second time.
  if (!hasSetup) {
    hasSetup = true;
    Setup();
  }
  // Stored after Setup, so events reported during the first Setup find no listener yet.
  listener = newListener;
}

void AdSystemProviderBase::SetRewardEvent(const std::string& rewardName, float amount) {
  if (listener) listener->OnRewardEvent(rewardName, amount);
}
void AdSystemProviderBase::SetRewardedVideoBufferEvent(RewardedVideoProvider::RewardedVideoBufferEvents e) {
  if (listener) listener->OnRewardedVideoBufferEvent(e);
}
void AdSystemProviderBase::SetRewardedVideoInteractionEvent(RewardedVideoProvider::RewardedVideoInteractionEvents e) {
  if (listener) listener->OnRewardedVideoInteractionEvent(e);
}
void AdSystemProviderBase::SetRewardedVideoDisplayEvent(RewardedVideoProvider::RewardedVideoDisplayEvents e) {
  if (listener) listener->OnRewardedVideoDisplayEvent(e);
}
void AdSystemProviderBase::SetInterstitialBufferEvent(Advertisements::InterstitialProviderBase::InterstitialBufferEvents e) {
  if (listener) listener->OnInterstitialBufferEvent(e);
}
void AdSystemProviderBase::SetInterstitialInteractionEvent(
    Advertisements::InterstitialProviderBase::InterstitialInteractionEvents e) {
  if (listener) listener->OnInterstitialInteractionEvent(e);
}
void AdSystemProviderBase::SetBannerBufferEvent(BannerProviderBase::BannerBufferEvents e) {
  if (listener) listener->OnBannerBufferEvent(e);
}
void AdSystemProviderBase::SetBannerInteractionEvent(BannerProviderBase::BannerInteractionEvents e) {
  if (listener) listener->OnBannerInteractionEvent(e);
}

}  // namespace vantry::Commons::Advertisements::Common
