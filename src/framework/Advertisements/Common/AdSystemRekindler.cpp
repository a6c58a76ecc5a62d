/*
 * Stands between an ad adapter and the application's listener, and keeps ads loading when the
 * adapter fails or goes silent. Requests arm a time-out and go down to the adapter's providers;
 * the adapter's events come back here, disarm the time-out, start the next load where one is due,
 * and are passed on. When a time-out fires, the listener gets the failure the adapter never
 * reported. Loads go through Reload, which restarts the whole adapter if it is disconnected.
 */
#include "framework/Advertisements/Common/AdSystemRekindler.h"

#include "framework/Utility/Timer/TimerUtility.h"

namespace vantry::Commons::Advertisements::Common {
namespace {
// The cue handed to a time-out comes back to its handler. A format's load and play time-outs share
// one handler, so the cue is what tells them apart.
constexpr const char* kSystemInitializationCue = "SystemInitializationCue";
constexpr const char* kRewardedReloadCue = "RewardedReloadCue";
constexpr const char* kRewardedPlayCue = "RewardedPlayCue";
constexpr const char* kInterstitialReloadCue = "InterstitialReloadCue";
constexpr const char* kInterstitialPlayCue = "InterstitialPlayCue";
constexpr const char* kBannerReloadCue = "BannerReloadCue";
}  // namespace

using RV = RewardedVideoProvider;
using IS = Advertisements::InterstitialProviderBase;

// Both pointers are borrowed and are used without null checks. The time-out callbacks capture
// this, so the object must stay at one address.
AdSystemRekindler::AdSystemRekindler(AdSystemProviderBase* adSystem_, IAdSystemListener* listener_)
    : adSystem(adSystem_),
      listener(listener_),
      rewardedLoadTimeout(REWARDED_VIDEO_LOAD_TIMEOUT, [this](const std::string& c) { OnRewardedTimeout(c); }),
      rewardedPlayTimeout(REWARDED_VIDEO_SHOW_TIMEOUT, [this](const std::string& c) { OnRewardedTimeout(c); }),
      interstitialLoadTimeout(INTERSTITIAL_LOAD_TIMEOUT, [this](const std::string& c) { OnInterstitialTimeout(c); }),
      interstitialPlayTimeout(INTERSTITIAL_PLAY_TIMEOUT, [this](const std::string& c) { OnInterstitialTimeout(c); }),
      bannerLoadTimeout(BANNER_LOAD_TIMEOUT, [this](const std::string& c) { OnBannerTimeout(c); }),
      systemInitializationTimeout(SYSTEM_INITIALIZATION_TIMEOUT, [this](const std::string& c) { OnSystemTimeout(c); }) {}

AdSystemRekindler::~AdSystemRekindler() { *alive = false; }

void AdSystemRekindler::Initialize() {
  // Armed before the adapter starts: a result delivered from inside Initialize would otherwise be
  // followed by a time-out that nothing resets.
  systemInitializationTimeout.Set(kSystemInitializationCue);
  adSystem->Initialize(this);
}

// ---- requests ----

void AdSystemRekindler::LoadRewarded() { Reload(Format::Rewarded); }

// The busy state set here ends with a Closed or Failed event or with the play time-out. With no
// rewarded provider nothing is shown, and the time-out ends it.
void AdSystemRekindler::ShowRewarded() {
  listener->OnSystemStateUpdate(true);
  rewardedPlayTimeout.Set(kRewardedPlayCue);
  if (auto* rewarded = adSystem->Rewarded()) rewarded->Show();
}

bool AdSystemRekindler::IsRewardedAvailable() {
  auto* rewarded = adSystem->Rewarded();
  return rewarded != nullptr && rewarded->IsAvailable();
}

void AdSystemRekindler::RequestInterstitial() { Reload(Format::Interstitial); }

void AdSystemRekindler::ShowInterstitial() {
  interstitialPlayTimeout.Set(kInterstitialPlayCue);
  if (auto* interstitial = adSystem->Interstitial()) interstitial->Show();
}

bool AdSystemRekindler::IsInterstitialAvailable() {
  auto* interstitial = adSystem->Interstitial();
  return interstitial != nullptr && interstitial->IsAvailable();
}

void AdSystemRekindler::LoadAndShowBanner(BannerPositionType location, MaxAdSize maxAdSize) {
  // Reload takes only a format, so the banner's arguments reach it through this field and must be
  // stored first.
  pendingBannerParameters.location = location;
  pendingBannerParameters.maxAdSize = maxAdSize;
  Reload(Format::Banner);
}

void AdSystemRekindler::HideBanner() {
  if (auto* banner = adSystem->Banner()) banner->HideBanner();
}
bool AdSystemRekindler::IsShown() {
  auto* banner = adSystem->Banner();
  return banner != nullptr && banner->IsShown();
}
bool AdSystemRekindler::IsAvailable() {
  auto* banner = adSystem->Banner();
  return banner != nullptr && banner->IsAvailable();
}
bool AdSystemRekindler::IsConnected() const { return adSystem->IsConnected(); }

// ---- adapter events ----

void AdSystemRekindler::OnSystemInitializationResult(SdkInitializationResult result) {
  systemInitializationTimeout.Reset();
  // The adapter must already answer IsConnected with true when it reports success, or the first
  // Reload restarts it. A reported failure is only passed on; the next Reload that finds the
  // adapter disconnected restarts it.
  if (result == SdkInitializationResult::Success) {
    Reload(Format::Interstitial);
    Reload(Format::Rewarded);
  }
  listener->OnSystemInitializationResult(result);
}

void AdSystemRekindler::OnRewardedVideoBufferEvent(RV::RewardedVideoBufferEvents e) {
  // Any buffer event, good or bad, proves that the adapter answered, so the load time-out stops.
  rewardedLoadTimeout.Reset();
  // A reported failure waits the reload delay: reloading at once would retry without end.
  if (e == RV::RewardedVideoBufferEvents::Failed) DelayedReload(Format::Rewarded);
  listener->OnRewardedVideoBufferEvent(e);
}

void AdSystemRekindler::OnRewardedVideoDisplayEvent(RV::RewardedVideoDisplayEvents e) {
  switch (e) {
    case RV::RewardedVideoDisplayEvents::Closed:
    case RV::RewardedVideoDisplayEvents::Failed:
      // Disarm the play watchdog too: an ad that ends without "Shown" must not time out later.
      rewardedPlayTimeout.Reset();
      // Listeners hear that the busy state is over before they hear how the ad ended.
      listener->OnSystemStateUpdate(false);
      Reload(Format::Rewarded);
      break;
    // Shown stops only the wait for the ad to appear; the busy state lasts until Closed or Failed.
    case RV::RewardedVideoDisplayEvents::Shown: rewardedPlayTimeout.Reset(); break;
    case RV::RewardedVideoDisplayEvents::Expired: break;
  }
  listener->OnRewardedVideoDisplayEvent(e);
}

void AdSystemRekindler::OnInterstitialBufferEvent(IS::InterstitialBufferEvents e) {
  interstitialLoadTimeout.Reset();
  if (e == IS::InterstitialBufferEvents::Failed) DelayedReload(Format::Interstitial);
  listener->OnInterstitialBufferEvent(e);
}

void AdSystemRekindler::OnInterstitialInteractionEvent(IS::InterstitialInteractionEvents e) {
  if (e == IS::InterstitialInteractionEvents::Shown) interstitialPlayTimeout.Reset();
  if (e == IS::InterstitialInteractionEvents::Dismissed) {
    // Dismissed may arrive without Shown, so it has to disarm the time-out as well.
    interstitialPlayTimeout.Reset();
    Reload(Format::Interstitial);
  }
  listener->OnInterstitialInteractionEvent(e);
}

void AdSystemRekindler::OnBannerBufferEvent(Banner::BannerBufferEvents e) {
  // A failed banner is not reloaded from here, unlike the other two formats; another
  // LoadAndShowBanner call does that.
  bannerLoadTimeout.Reset();
  listener->OnBannerBufferEvent(e);
}

void AdSystemRekindler::OnRewardEvent(const std::string& rewardName, float amount) {
  listener->OnRewardEvent(rewardName, amount);
}
void AdSystemRekindler::OnRewardedVideoInteractionEvent(RV::RewardedVideoInteractionEvents e) {
  listener->OnRewardedVideoInteractionEvent(e);
}
void AdSystemRekindler::OnBannerInteractionEvent(Banner::BannerInteractionEvents e) {
  listener->OnBannerInteractionEvent(e);
}
// The listeners hear busy states from the rekindler alone.
void AdSystemRekindler::OnSystemStateUpdate(bool) {}

// ---- reloads and time-outs ----

void AdSystemRekindler::Reload(Format format) {
  // The requested format is not remembered across a restart; a successful start loads the
  // interstitial and rewarded formats by itself.
  if (!adSystem->IsConnected()) {
    Restart();
    return;
  }
  switch (format) {
    case Format::Rewarded:
      // In each case the time-out is armed before the call, so an answer given during the call can
      // disarm it. If the provider is missing, the time-out still runs and reports the failure.
      rewardedLoadTimeout.Set(kRewardedReloadCue);
      if (auto* rewarded = adSystem->Rewarded()) rewarded->Load();
      break;
    case Format::Interstitial:
      interstitialLoadTimeout.Set(kInterstitialReloadCue);
      if (auto* interstitial = adSystem->Interstitial()) interstitial->Request();
      break;
    case Format::Banner:
      bannerLoadTimeout.Set(kBannerReloadCue);
      if (auto* banner = adSystem->Banner()) {
        banner->LoadAndShowBanner(pendingBannerParameters.location, pendingBannerParameters.maxAdSize);
      }
      break;
  }
}

void AdSystemRekindler::Restart() {
  systemInitializationTimeout.Set(kSystemInitializationCue);
  // Release comes first so that the adapter lets go of its old state before Initialize connects
  // this object again.
  adSystem->Release();
  adSystem->Initialize(this);
}

void AdSystemRekindler::DelayedReload(Format format) {
  // Meant for the rewarded and interstitial formats only: any format other than Rewarded uses the
  // interstitial's timer ID and delay.
  std::string& pending = format == Format::Rewarded ? rewardedReloadDelayExpectedTimerID
                                                    : interstitialReloadDelayExpectedTimerID;
  // A non-empty ID means a reload is already waiting, so repeated failures do not pile up timers.
  if (!pending.empty()) return;
  const float delay = format == Format::Rewarded ? REWARDED_RELOAD_DELAY : INTERSTITIAL_RELOAD_DELAY;
  std::weak_ptr<bool> weak = alive;
  pending = Utility::Timer::TimerUtility::RequiredInstance().RegisterTimer(
      delay, Utility::Timer::CountdownScope::Game, [this, weak, format](const std::string& id) {
        // The timer can outlive this object. The weak pointer is tested before any member is
        // touched.
        if (weak.expired()) return;
        std::string& expected = format == Format::Rewarded ? rewardedReloadDelayExpectedTimerID
                                                           : interstitialReloadDelayExpectedTimerID;
        if (id != expected) return;
        // Cleared before Reload, because a load that fails at once calls DelayedReload again, and
        // a leftover ID would make that call return without a new timer.
        expected.clear();
        Reload(format);
      });
}

void AdSystemRekindler::OnSystemTimeout(const std::string& cue) {
  if (cue != kSystemInitializationCue) return;
  listener->OnSystemStateUpdate(false);
  // The listener is told of the failure before each new attempt, so an adapter that stays silent
  // produces one Failed result per time-out.
  listener->OnSystemInitializationResult(SdkInitializationResult::Failed);
  Restart();
}

// Failures go straight to the listener and not through this class's own event handlers, so a play
// time-out takes the delayed reload below and not the immediate one that a reported Failed display
// event gets.
void AdSystemRekindler::OnRewardedTimeout(const std::string& cue) {
  if (cue == kRewardedReloadCue) {
    listener->OnRewardedVideoBufferEvent(RV::RewardedVideoBufferEvents::Failed);
  } else if (cue == kRewardedPlayCue) {
    listener->OnSystemStateUpdate(false);
    listener->OnRewardedVideoDisplayEvent(RV::RewardedVideoDisplayEvents::Failed);
  } else {
    return;
  }
  DelayedReload(Format::Rewarded);
}

void AdSystemRekindler::OnInterstitialTimeout(const std::string& cue) {
  if (cue == kInterstitialReloadCue) {
    listener->OnInterstitialBufferEvent(IS::InterstitialBufferEvents::Failed);
  } else if (cue == kInterstitialPlayCue) {
    // An interstitial that never appeared is reported as Dismissed, so code waiting for the ad to
    // end can go on.
    listener->OnInterstitialInteractionEvent(IS::InterstitialInteractionEvents::Dismissed);
  } else {
    return;
  }
  DelayedReload(Format::Interstitial);
}

void AdSystemRekindler::OnBannerTimeout(const std::string& cue) {
  if (cue == kBannerReloadCue) listener->OnBannerBufferEvent(Banner::BannerBufferEvents::Failed);
}

}  // namespace vantry::Commons::Advertisements::Common
