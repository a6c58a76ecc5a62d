// The game's single gate to the publisher's SDK for rewarded videos, interstitials and the banner:
// waits for the SDK's start-up, applies the minimum level for interstitials and logs the ad events.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/Analytics/IAnalyticsTracker.h"
#include "framework/Events/Event.h"

namespace vantry::Game::Gameplay::Systems {

class AdsControllerSystem {
 public:
  // What the controller reads from the rest of the game; the registry fills these in.
  struct Dependencies {
    std::function<Commons::Analytics::IAnalyticsTracker*()> analytics;  // may return nullptr
    std::function<int32_t()> interstitialAdMinDisplayLevel;            // the A/B parameter
  };

  static std::unique_ptr<AdsControllerSystem> Create(Dependencies dependencies = {});
  ~AdsControllerSystem();

  void Initialize();
  void OnTambrelFinishedInitializing();

  bool IsRewardedVideoAvailable() const;
  // The callback receives the SDK's availability flag each time a rewarded video has loaded.
  Commons::Events::EventToken SubscribeOnRewardedVideoLoaded(std::function<void(bool)> callback);
  void UnSubscribeOnRewardedVideoLoaded(Commons::Events::EventToken token);

  // Calls onCompleteCallback exactly once: false at once when refused, else the SDK's outcome.
  void ShowRewardedVideo(std::function<void(bool)> onCompleteCallback, const std::string& rewardedType);
  // interstitialType is the placement name; onComplete may be empty.
  void ShowInterstitialAd(int32_t levelNumber, std::function<void(bool)> onComplete, bool ignoreConditions,
                          const std::string& interstitialType);
  void ShowBannerAd();
  void HideBannerAd();

  bool IsInitialized() const { return isInitialized; }
  bool IsBannerAdActive() const { return isBannerAdActive; }

 private:
  explicit AdsControllerSystem(Dependencies dependencies) : deps(std::move(dependencies)) {}
  void Log(const std::string& eventID, const std::string& parameter, const std::string& value);

  Dependencies deps;
  bool isInitialized = false;
  bool isBannerAdActive = false;
  int initToken = 0;
  int loadedToken = 0;
  Commons::Events::Event<bool> rewardedVideoLoaded;
};

}  // namespace vantry::Game::Gameplay::Systems
