// Base of an application-level ad system: names its adapter and exposes the three formats, all
// going through a rekindler that watches time-outs and reloads.
#pragma once
#include <memory>

#include "framework/Advertisements/Common/AdSystemRekindler.h"
#include "framework/Advertisements/Common/MultipleAdEventListenerholder.h"

namespace vantry::Commons::Advertisements {

class AdSystemBase {
 public:
  AdSystemBase();
  virtual ~AdSystemBase();

  // The listener holder, created on first read. Add listeners before Initialize.
  Common::MultipleAdEventListenerholder& Listeners();
  // Throws "No event listeners set. Initialization callback might be lost." when Listeners was
  // never read. Once only: a later call changes nothing but a warning (the running rekindler
  // already restarts the adapter when it has to).
  void Initialize();
  // False before Initialize, afterwards the adapter's state.
  bool IsConnected() const;

  Common::IBannerProvider& Banner();
  IInterstitialProvider& Interstitial();
  Common::IRewardedVideoProvider& RewardedVideo();

 protected:
  virtual Common::AdSystemProviderBase* GetAdSystemProvider() = 0;

 private:
  class RewardedView;
  class InterstitialView;
  class BannerView;
  std::unique_ptr<Common::MultipleAdEventListenerholder> listeners;
  std::unique_ptr<Common::AdSystemRekindler> rekindler;
  std::unique_ptr<RewardedView> rewardedView;
  std::unique_ptr<InterstitialView> interstitialView;
  std::unique_ptr<BannerView> bannerView;
};

}  // namespace vantry::Commons::Advertisements
