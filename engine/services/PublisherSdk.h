// The publisher's SDK as the game sees it. The real SDK lies outside this system; this is a
// stand-in that behaves like one from the game's side: start-up with consent and country on a
// later frame, the player's cohort, rewarded videos, interstitials, banner, cross-promotion, the
// privacy settings screen and the game-progress notifications.
//
// Every notification and completion callback runs on the main thread, from the SDK's frame hook
// (the "timers, tweens, routines" step of the frame). A show request's callback is called exactly
// once. An ad "plays" for StandInConfig::adSeconds of real time before it completes.
#pragma once
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/FieldCodecs.h"

namespace engine {

struct SdkInitResult {
  bool adsConsentGranted = false;
  bool analyticsConsentGranted = false;
  bool isEmbargoCountry = false;
  std::string countryCode;
};

enum class SdkAdsMode { Fill, None, Fail };  // ads available and rewarded / none available / shown but fail
inline std::span<const EnumName<SdkAdsMode>> EnumNames(SdkAdsMode) {
  static const EnumName<SdkAdsMode> names[] = {
      {SdkAdsMode::Fill, "fill"}, {SdkAdsMode::None, "none"}, {SdkAdsMode::Fail, "fail"}};
  return names;
}

struct StandInConfig {
  std::string cohort;  // empty: the SDK names no cohort
  bool adsConsent = true;
  bool analyticsConsent = true;
  bool embargo = false;
  std::string countryCode = "US";
  SdkAdsMode ads = SdkAdsMode::Fill;
  float adSeconds = 2.0f;             // real time an ad plays
  int startupFrames = 1;              // frames after the start-time call until the result arrives
  float interstitialCooldown = 30.0f; // the SDK's own display condition, in real seconds
  float rewardedReloadSeconds = 1.0f; // until the next rewarded video is "loaded" again
  bool privacyRulesApply = true;

  template <class F>
  static void Describe(F& f) {
    f.Field("cohort", &StandInConfig::cohort);
    f.Field("adsConsent", &StandInConfig::adsConsent);
    f.Field("analyticsConsent", &StandInConfig::analyticsConsent);
    f.Field("embargo", &StandInConfig::embargo);
    f.Field("countryCode", &StandInConfig::countryCode);
    f.Field("ads", &StandInConfig::ads);
    f.Field("adSeconds", &StandInConfig::adSeconds);
    f.Field("startupFrames", &StandInConfig::startupFrames);
    f.Field("interstitialCooldown", &StandInConfig::interstitialCooldown);
    f.Field("rewardedReloadSeconds", &StandInConfig::rewardedReloadSeconds);
    f.Field("privacyRulesApply", &StandInConfig::privacyRulesApply);
  }
};

// Command-line overrides applied over the settings file (--cohort, --consent, --ads).
struct SdkOverrides {
  std::optional<std::string> cohort;
  std::optional<bool> adsConsent;
  std::optional<bool> analyticsConsent;
  std::optional<SdkAdsMode> ads;
  std::optional<float> adSeconds;
};

class PublisherSdk {
 public:
  // Reads assets/settings/PublisherSdkStandIn.json (when present) and applies the overrides.
  static void Configure(const SdkOverrides& overrides);
  static void Configure(const StandInConfig& config);
  static const StandInConfig& Config();

  // The SDK component's creation-time and start-time initialisation. The start-up result is
  // delivered StandInConfig::startupFrames frames after RunStartInit.
  static void RunCreationInit();
  static void RunStartInit();
  static bool IsInitialized();
  // The result, once start-up has finished.
  static std::optional<SdkInitResult> InitResult();

  using InitListener = std::function<void(const SdkInitResult&)>;
  static int AddInitFinishedListener(InitListener listener);
  static void RemoveListener(int token);

  // The cohort name the SDK assigned, or none.
  static std::optional<std::string> CohortName();

  static bool IsRewardedVideoAvailable(bool withLogging = true);
  using LoadedListener = std::function<void(bool available)>;
  static int AddRewardedVideoLoadedListener(LoadedListener listener);
  static void ShowRewardedVideo(std::function<void(bool rewarded)> onComplete, const std::string& placement);

  static bool IsInterstitialAvailable();
  static bool InterstitialConditionsMet();
  // onComplete may be empty.
  static void ShowInterstitial(std::function<void(bool shown)> onComplete, bool ignoreConditions,
                               const std::string& placement);

  static void ShowBanner();
  static void HideBanner();
  static bool BannerVisible();
  static void ShowCrossPromotion();
  static void HideCrossPromotion();
  static bool CrossPromotionVisible();
  static bool PrivacySettingsApply();
  static void ShowPrivacySettings();

  static void GameStarted(const std::string& levelNumber);
  static void GameInteractable();
  static void GameFinished(bool complete, const std::string& levelNumber);
  static void OfflinePlay();

  // For the window's full-screen "Ad" card.
  static bool AdPlaying();
  static double AdSecondsLeft();

  // Drives pending deliveries; registered as a frame hook on first use.
  static void Update();
  static void Reset();
};

// The SDK's scene component, placed in the start-up scene. Its owner (the game's SDK adapter)
// asks it for the creation-time and then the start-time initialisation.
class PublisherSdkComponent : public Component {
 public:
  void RunCreationInit() { PublisherSdk::RunCreationInit(); }
  void RunStartInit() { PublisherSdk::RunStartInit(); }
};

// The engine's built-in analytics: start-up holds it back and resumes it on consent.
class EngineAnalytics {
 public:
  static void HoldBack();
  static void Resume();
  static bool Running();
  static void Reset();
};

}  // namespace engine
