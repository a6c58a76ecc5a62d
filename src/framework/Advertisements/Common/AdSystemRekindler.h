// Sits between an ad system and its adapter: watches every start-up, load and show with a
// time-out, reports failures to the listeners when one expires, reloads formats after failures and
// closings, and restarts the adapter when it has lost its connection.
#pragma once
#include <memory>
#include <string>

#include "framework/Advertisements/Common/AdSystemProviderBase.h"
#include "framework/Utility/Timer/Timeout/TimeoutHandler.h"

namespace vantry::Commons::Advertisements::Common {

// It takes the three formats' requests under distinct names (the formats share operation names);
// AdSystemBase exposes them through the format interfaces.
class AdSystemRekindler : public IAdSystemListener, public IBannerProvider {
 public:
  static constexpr float REWARDED_VIDEO_LOAD_TIMEOUT = 10;
  static constexpr float REWARDED_VIDEO_SHOW_TIMEOUT = 15;
  static constexpr float INTERSTITIAL_LOAD_TIMEOUT = 10;
  static constexpr float INTERSTITIAL_PLAY_TIMEOUT = 15;
  static constexpr float BANNER_LOAD_TIMEOUT = 10;
  static constexpr float SYSTEM_INITIALIZATION_TIMEOUT = 20;
  static constexpr float REWARDED_RELOAD_DELAY = 5;
  static constexpr float INTERSTITIAL_RELOAD_DELAY = 5;

  AdSystemRekindler(AdSystemProviderBase* adSystem, IAdSystemListener* listener);
  ~AdSystemRekindler() override;

  void Initialize();

  // Format requests from the ad system.
  void LoadRewarded();
  void ShowRewarded();
  bool IsRewardedAvailable();
  void RequestInterstitial();
  void ShowInterstitial();
  bool IsInterstitialAvailable();
  void LoadAndShowBanner(BannerPositionType location, MaxAdSize maxAdSize) override;
  void HideBanner() override;
  bool IsShown() override;
  bool IsAvailable() override;  // banner
  bool IsConnected() const;

  // Adapter events.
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
  enum class Format { Rewarded, Interstitial, Banner };
  struct PendingBannerParameters {
    BannerPositionType location = BannerPositionType::BottomCenter;
    MaxAdSize maxAdSize = MaxAdSize::Width320Height50;
  };

  void Reload(Format format);
  void Restart();
  void DelayedReload(Format format);
  void OnSystemTimeout(const std::string& cue);
  void OnRewardedTimeout(const std::string& cue);
  void OnInterstitialTimeout(const std::string& cue);
  void OnBannerTimeout(const std::string& cue);

  AdSystemProviderBase* adSystem;
  IAdSystemListener* listener;
  using TimeoutHandler = Utility::Timer::Timeout::TimeoutHandler;
  TimeoutHandler rewardedLoadTimeout;
  TimeoutHandler rewardedPlayTimeout;
  TimeoutHandler interstitialLoadTimeout;
  TimeoutHandler interstitialPlayTimeout;
  TimeoutHandler bannerLoadTimeout;
  TimeoutHandler systemInitializationTimeout;
  bool isBannerAvailable = false;
  bool isRewardedVideoAvailable = false;
  bool isInterstitialAvailable = false;
  PendingBannerParameters pendingBannerParameters;
  std::string rewardedReloadDelayExpectedTimerID;
  std::string interstitialReloadDelayExpectedTimerID;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace vantry::Commons::Advertisements::Common
