/*
 * Stands between the game's ad requests and the publisher SDK. Create builds the object and
 * registers its SDK listeners; until the SDK has started, rewarded videos and interstitials are
 * refused with a false callback and banner calls do nothing. An accepted request hands the
 * caller's callback on to the SDK, so no pending ad is kept here. The SDK's video-loaded notice is
 * passed on through the controller's own event, and the destructor removes the listeners because
 * they capture this.
 */
#include "framework/Gameplay/Systems/AdsControllerSystem.h"

#include "engine/platform/Trace.h"
#include "engine/services/PublisherSdk.h"

namespace vantry::Game::Gameplay::Systems {

std::unique_ptr<AdsControllerSystem> AdsControllerSystem::Create(Dependencies dependencies) {
  auto system = std::unique_ptr<AdsControllerSystem>(new AdsControllerSystem(std::move(dependencies)));
  system->Initialize();
  return system;
}

AdsControllerSystem::~AdsControllerSystem() {
  if (initToken != 0) engine::PublisherSdk::RemoveListener(initToken);
  if (loadedToken != 0) engine::PublisherSdk::RemoveListener(loadedToken);
}

// Create calls this once, as each token field has room for one registration. If the SDK is already
// running, the flag is set directly and no start-up listener is added, so initToken stays 0.
void AdsControllerSystem::Initialize() {
  loadedToken = engine::PublisherSdk::AddRewardedVideoLoadedListener([this](bool available) { rewardedVideoLoaded.Raise(available); });
  if (engine::PublisherSdk::IsInitialized()) {
    isInitialized = true;
    return;
  }
  initToken = engine::PublisherSdk::AddInitFinishedListener([this](const engine::SdkInitResult&) { OnTambrelFinishedInitializing(); });
}

void AdsControllerSystem::OnTambrelFinishedInitializing() {
  isInitialized = true;
  // Zeroing the token after removal keeps the destructor from removing the same listener again.
  if (initToken != 0) {
    engine::PublisherSdk::RemoveListener(initToken);
    initToken = 0;
  }
}

bool AdsControllerSystem::IsRewardedVideoAvailable() const { return engine::PublisherSdk::IsRewardedVideoAvailable(true); }

Commons::Events::EventToken AdsControllerSystem::SubscribeOnRewardedVideoLoaded(std::function<void(bool)> callback) {
  return rewardedVideoLoaded.Subscribe(std::move(callback));
}

void AdsControllerSystem::UnSubscribeOnRewardedVideoLoaded(Commons::Events::EventToken token) {
  rewardedVideoLoaded.Unsubscribe(token);
}

// The tracker is looked up on each call, so it may appear after this object is created; without
// one the event is dropped.
void AdsControllerSystem::Log(const std::string& eventID, const std::string& parameter, const std::string& value) {
  Commons::Analytics::IAnalyticsTracker* analytics = deps.analytics ? deps.analytics() : nullptr;
  if (analytics == nullptr) return;
  analytics->LogEvent(eventID, 0, {std::make_shared<Commons::Analytics::AnalyticsParameter>(parameter, value)});
}

void AdsControllerSystem::ShowRewardedVideo(std::function<void(bool)> onCompleteCallback, const std::string& rewardedType) {
  // A refusal runs the callback before this method returns, so callers must be ready for it to run
  // inside their own call.
  if (!isInitialized || !engine::PublisherSdk::IsRewardedVideoAvailable(true)) {
    engine::Trace::Line("ad", "rewarded " + rewardedType + " refused by the ads controller" +
                                  (isInitialized ? ": none available" : ": SDK not started"));
    if (onCompleteCallback) onCompleteCallback(false);
    return;
  }
  Log("REWARDED_VIDEO_STARTED", "Rewarded_Type", rewardedType);
  engine::PublisherSdk::ShowRewardedVideo(std::move(onCompleteCallback), rewardedType);
}

void AdsControllerSystem::ShowInterstitialAd(int32_t levelNumber, std::function<void(bool)> onComplete,
                                             bool ignoreConditions, const std::string& interstitialType) {
  // In this order: the A/B minimum is read only once the SDK has started and has an interstitial,
  // so a request before the start-up tail is refused instead of reading an unset configuration.
  const auto minLevel = [this] {
    // Without a configured minimum every level from 0 up passes. The minimum itself is allowed:
    // with 5, level 4 is refused and level 5 goes on.
    return deps.interstitialAdMinDisplayLevel ? deps.interstitialAdMinDisplayLevel() : 0;
  };
  if (isInitialized && engine::PublisherSdk::IsInterstitialAvailable() && levelNumber >= minLevel()) {
    // The SDK gets the request even when its conditions are not met; this test only decides
    // whether the event is logged.
    if (ignoreConditions || engine::PublisherSdk::InterstitialConditionsMet()) {
      Log("INTERSTITIAL_VIDEO_WATCHED", "Interstitial_Ad_Type", interstitialType);
    }
    engine::PublisherSdk::ShowInterstitial(std::move(onComplete), ignoreConditions, interstitialType);
    return;
  }
  engine::Trace::Line("ad", "interstitial " + interstitialType + " for level " + std::to_string(levelNumber) +
                                " refused by the ads controller");
  if (onComplete) onComplete(false);
}

void AdsControllerSystem::ShowBannerAd() {
  // A request made before the SDK has started is dropped, not queued, so the caller has to ask
  // again. The flag makes repeated calls harmless.
  if (!isInitialized || isBannerAdActive) return;
  engine::PublisherSdk::ShowBanner();
  isBannerAdActive = true;
}

void AdsControllerSystem::HideBannerAd() {
  if (!isInitialized || !isBannerAdActive) return;
  engine::PublisherSdk::HideBanner();
  isBannerAdActive = false;
}

}  // namespace vantry::Game::Gameplay::Systems
