/*
 * Puts three small format views in front of one rekindler. The views exist from construction, so
 * callers may keep references to them before the system starts, and each call looks up the owner's
 * rekindler afresh. Initialize creates that rekindler, after which the same views begin to
 * forward. Events travel the other way, from the adapter through the rekindler to the listener
 * holder.
 */
#include "framework/Advertisements/AdSystemBase.h"

#include <stdexcept>

#include "engine/platform/Log.h"

namespace vantry::Commons::Advertisements {

// Before Initialize the formats answer "unavailable" and ignore requests.
class AdSystemBase::RewardedView : public Common::IRewardedVideoProvider {
 public:
  explicit RewardedView(AdSystemBase& owner) : owner(owner) {}
  void Show() override {
    if (owner.rekindler) owner.rekindler->ShowRewarded();
  }
  void Load() override {
    if (owner.rekindler) owner.rekindler->LoadRewarded();
  }
  bool IsAvailable() override { return owner.rekindler && owner.rekindler->IsRewardedAvailable(); }

 private:
  AdSystemBase& owner;
};

class AdSystemBase::InterstitialView : public IInterstitialProvider {
 public:
  explicit InterstitialView(AdSystemBase& owner) : owner(owner) {}
  void Request() override {
    if (owner.rekindler) owner.rekindler->RequestInterstitial();
  }
  void Show() override {
    if (owner.rekindler) owner.rekindler->ShowInterstitial();
  }
  bool IsAvailable() override { return owner.rekindler && owner.rekindler->IsInterstitialAvailable(); }

 private:
  AdSystemBase& owner;
};

class AdSystemBase::BannerView : public Common::IBannerProvider {
 public:
  explicit BannerView(AdSystemBase& owner) : owner(owner) {}
  void LoadAndShowBanner(BannerPositionType location, MaxAdSize maxAdSize) override {
    if (owner.rekindler) owner.rekindler->LoadAndShowBanner(location, maxAdSize);
  }
  void HideBanner() override {
    if (owner.rekindler) owner.rekindler->HideBanner();
  }
  // The rekindler's IsAvailable and IsShown, without a format in their names, are the banner's.
  bool IsAvailable() override { return owner.rekindler && owner.rekindler->IsAvailable(); }
  bool IsShown() override { return owner.rekindler && owner.rekindler->IsShown(); }

 private:
  AdSystemBase& owner;
};

// The views only store the reference to this object here, so handing out *this before construction
// has finished does no harm.
AdSystemBase::AdSystemBase()
    : rewardedView(std::make_unique<RewardedView>(*this)),
      interstitialView(std::make_unique<InterstitialView>(*this)),
      bannerView(std::make_unique<BannerView>(*this)) {}

// Defined here because the view classes are complete only in this source file. Members go in
// reverse order of declaration, so the rekindler is destroyed before the listener holder it points
// to.
AdSystemBase::~AdSystemBase() = default;

Common::MultipleAdEventListenerholder& AdSystemBase::Listeners() {
  if (!listeners) listeners = std::make_unique<Common::MultipleAdEventListenerholder>();
  return *listeners;
}

void AdSystemBase::Initialize() {
  // An existing holder shows only that Listeners was called, not that a listener was added.
  if (!listeners) throw std::runtime_error("No event listeners set. Initialization callback might be lost.");
  // The rekindler lives for the rest of the run and restarts the adapter itself. A second call may
  // come from a listener inside one of the rekindler's own time-outs: replacing it there would
  // destroy it under its own callback.
  if (rekindler) {
    engine::Log::Warning("[AdSystemBase] Initialize called again; the ad system is already initialised");
    return;
  }
  // The rekindler is stored before it is started, so a listener called during the start already
  // finds working formats. The adapter is asked for here because the virtual call could not reach
  // the subclass from the constructor.
  rekindler = std::make_unique<Common::AdSystemRekindler>(GetAdSystemProvider(), listeners.get());
  rekindler->Initialize();
}

bool AdSystemBase::IsConnected() const { return rekindler && rekindler->IsConnected(); }

Common::IBannerProvider& AdSystemBase::Banner() { return *bannerView; }
IInterstitialProvider& AdSystemBase::Interstitial() { return *interstitialView; }
Common::IRewardedVideoProvider& AdSystemBase::RewardedVideo() { return *rewardedView; }

}  // namespace vantry::Commons::Advertisements
