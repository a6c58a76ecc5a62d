/*
 * Simulates an ad and consent SDK with timers over one shared SdkState. RunStartInit and the show
 * calls only note what is due and when; Update, run as a frame hook, counts frames, compares
 * deadlines with real time and makes the deliveries. Configure belongs before RunStartInit, which
 * reads the start-up frame count once, while most other settings are read at the moment they
 * matter. No ad is available until the start-up result exists, and one ad at most plays at a time.
 * EngineAnalytics keeps its running flag in the same state.
 */
#include "engine/services/PublisherSdk.h"

#include <span>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Listeners.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"

namespace engine {

namespace {

enum class AdKind { Rewarded, Interstitial };

// The ad on screen. The callback waits here until the first Update at or after endsAt, a
// RealtimeSinceStartup value in seconds.
struct PlayingAd {
  AdKind kind;
  std::string placement;
  std::function<void(bool)> onComplete;
  double endsAt = 0;
};

// Everything the SDK remembers between calls. Reset replaces it whole, so the initial values here
// are also the state after a reset.
struct SdkState {
  StandInConfig config;
  bool creationInitDone = false;
  bool startRequested = false;
  // Updates left before the start-up result; -1 when no countdown is running.
  int framesUntilResult = -1;
  std::optional<SdkInitResult> result;
  Listeners<const SdkInitResult&> initListeners;
  Listeners<bool> loadedListeners;
  // 0 means the frame hook is not registered.
  int hookToken = 0;
  std::optional<PlayingAd> playing;
  bool rewardedLoaded = false;
  // Real time at which the next rewarded video becomes loaded; negative when no load is pending.
  double rewardedReloadAt = -1;
  // Far enough in the past that the first interstitial passes the cooldown test.
  double lastInterstitialAt = -1e9;
  bool banner = false;
  bool crossPromo = false;
  bool analyticsRunning = true;
};

SdkState& S() {
  static SdkState state;
  return state;
}

const char* ModeName(SdkAdsMode mode) {
  return mode == SdkAdsMode::Fill ? "fill" : mode == SdkAdsMode::None ? "none" : "fail";
}

void TraceSdk(const std::string& text) { Trace::Line("sdk", text); }

// Registers Update once, however many calls need it; a second hook would run the start-up
// countdown twice as fast.
void EnsureHook() {
  SdkState& s = S();
  if (s.hookToken != 0) return;
  s.hookToken = Loop::AddFrameHook([](float, float) { PublisherSdk::Update(); });
}

double Now() { return Time::RealtimeSinceStartup(); }

[[maybe_unused]] const bool g_registered = [] {
  AddEngineReset([] {
    PublisherSdk::Reset();
    EngineAnalytics::Reset();
  });
  return true;
}();

}  // namespace

ENGINE_REGISTER_COMPONENT(PublisherSdkComponent, "engine.services.PublisherSdkComponent");

// Replaces the settings only. A countdown already running, or an ad's end time, stays as it was.
void PublisherSdk::Configure(const StandInConfig& config) { S().config = config; }

// Builds the settings in three layers: the struct's defaults, then the settings file if it exists,
// then each override that holds a value. With "ads" set to "none" in the file and an override of
// Fill, the result is Fill; without the override it stays None.
void PublisherSdk::Configure(const SdkOverrides& overrides) {
  StandInConfig config;
  if (Assets::Exists("settings/PublisherSdkStandIn.json")) {
    config = *Assets::LoadSettings<StandInConfig>("settings/PublisherSdkStandIn");
  }
  if (overrides.cohort) config.cohort = *overrides.cohort;
  if (overrides.adsConsent) config.adsConsent = *overrides.adsConsent;
  if (overrides.analyticsConsent) config.analyticsConsent = *overrides.analyticsConsent;
  if (overrides.ads) config.ads = *overrides.ads;
  if (overrides.adSeconds) config.adSeconds = *overrides.adSeconds;
  S().config = config;
}

const StandInConfig& PublisherSdk::Config() { return S().config; }

void PublisherSdk::RunCreationInit() {
  S().creationInitDone = true;
  TraceSdk("creation-time init");
}

void PublisherSdk::RunStartInit() {
  SdkState& s = S();
  TraceSdk("start-time init");
  // A repeated call is traced but does not restart the countdown.
  if (s.startRequested) return;
  s.startRequested = true;
  // At least 1, since Update ignores a count of 0 and the result would never come. A value of 3
  // goes 3, 2, 1, 0 and delivers on the third Update.
  s.framesUntilResult = std::max(1, s.config.startupFrames);
  EnsureHook();
}

bool PublisherSdk::IsInitialized() { return S().result.has_value(); }
std::optional<SdkInitResult> PublisherSdk::InitResult() { return S().result; }

int PublisherSdk::AddInitFinishedListener(InitListener listener) { return S().initListeners.Add(std::move(listener)); }

int PublisherSdk::AddRewardedVideoLoadedListener(LoadedListener listener) {
  return S().loadedListeners.Add(std::move(listener));
}

void PublisherSdk::RemoveListener(int token) {
  if (!S().initListeners.Remove(token)) S().loadedListeners.Remove(token);
}

std::optional<std::string> PublisherSdk::CohortName() {
  const std::string& cohort = S().config.cohort;
  TraceSdk("cohort? " + (cohort.empty() ? std::string("none") : cohort));
  if (cohort.empty()) return std::nullopt;
  return cohort;
}

bool PublisherSdk::IsRewardedVideoAvailable(bool withLogging) {
  SdkState& s = S();
  // Fail mode counts as available: the video is shown and then reports failure. An ad of either
  // kind that is playing blocks this one.
  const bool available = s.result.has_value() && s.config.ads != SdkAdsMode::None && s.rewardedLoaded &&
                         !s.playing.has_value();
  if (withLogging) TraceSdk(std::string("rewarded video available? ") + (available ? "yes" : "no"));
  return available;
}

void PublisherSdk::ShowRewardedVideo(std::function<void(bool)> onComplete, const std::string& placement) {
  SdkState& s = S();
  EnsureHook();
  // A refusal calls onComplete(false) before this method returns, not from Update, so the caller
  // must be ready for it at once.
  if (!IsRewardedVideoAvailable(false)) {
    Trace::Line("ad", "rewarded " + placement + " refused: none available");
    if (onComplete) onComplete(false);
    return;
  }
  Trace::Line("ad", "rewarded " + placement + " showing");
  // Showing uses up the loaded video; Update schedules the next one when this one ends.
  s.rewardedLoaded = false;
  s.playing = PlayingAd{AdKind::Rewarded, placement, std::move(onComplete), Now() + s.config.adSeconds};
}

// Interstitials need no loading step, so start-up, the ads mode and a free screen decide. The
// cooldown is tested separately.
bool PublisherSdk::IsInterstitialAvailable() {
  SdkState& s = S();
  const bool available = s.result.has_value() && s.config.ads != SdkAdsMode::None && !s.playing.has_value();
  TraceSdk(std::string("interstitial available? ") + (available ? "yes" : "no"));
  return available;
}

bool PublisherSdk::InterstitialConditionsMet() {
  SdkState& s = S();
  // The cooldown counts from the start of the last interstitial, not its end: with 30 s and a 2 s
  // ad, the next is allowed 28 s after the ad closes.
  const bool met = Now() - s.lastInterstitialAt >= s.config.interstitialCooldown;
  TraceSdk(std::string("interstitial conditions met? ") + (met ? "yes" : "no"));
  return met;
}

void PublisherSdk::ShowInterstitial(std::function<void(bool)> onComplete, bool ignoreConditions,
                                    const std::string& placement) {
  SdkState& s = S();
  EnsureHook();
  // ignoreConditions skips only the cooldown, never availability. As with rewarded videos, a
  // refusal calls back before returning.
  if (!IsInterstitialAvailable() || (!ignoreConditions && !InterstitialConditionsMet())) {
    Trace::Line("ad", "interstitial " + placement + " refused");
    if (onComplete) onComplete(false);
    return;
  }
  Trace::Line("ad", "interstitial " + placement + " showing");
  s.lastInterstitialAt = Now();
  s.playing = PlayingAd{AdKind::Interstitial, placement, std::move(onComplete), Now() + s.config.adSeconds};
}

void PublisherSdk::ShowBanner() {
  S().banner = true;
  TraceSdk("banner shown");
}
void PublisherSdk::HideBanner() {
  S().banner = false;
  TraceSdk("banner hidden");
}
bool PublisherSdk::BannerVisible() { return S().banner; }
void PublisherSdk::ShowCrossPromotion() {
  S().crossPromo = true;
  TraceSdk("cross-promotion shown");
}
void PublisherSdk::HideCrossPromotion() {
  S().crossPromo = false;
  TraceSdk("cross-promotion hidden");
}
bool PublisherSdk::CrossPromotionVisible() { return S().crossPromo; }
bool PublisherSdk::PrivacySettingsApply() {
  TraceSdk(std::string("privacy rules apply? ") + (S().config.privacyRulesApply ? "yes" : "no"));
  return S().config.privacyRulesApply;
}
void PublisherSdk::ShowPrivacySettings() { TraceSdk("privacy settings shown"); }

void PublisherSdk::GameStarted(const std::string& levelNumber) { TraceSdk("game started " + levelNumber); }
void PublisherSdk::GameInteractable() { TraceSdk("game interactable"); }
void PublisherSdk::GameFinished(bool complete, const std::string& levelNumber) {
  TraceSdk("game finished " + levelNumber + (complete ? " complete" : " not complete"));
}
void PublisherSdk::OfflinePlay() { TraceSdk("offline play"); }

bool PublisherSdk::AdPlaying() { return S().playing.has_value(); }
double PublisherSdk::AdSecondsLeft() {
  const SdkState& s = S();
  // An ad stays in the playing state until the next Update notices its end, so the difference can
  // be slightly negative; it is clamped to 0.
  return s.playing ? std::max(0.0, s.playing->endsAt - Now()) : 0.0;
}

// Runs three steps in order: start-up result, end of the playing ad, loading of the rewarded
// video. Callbacks may call back into the SDK, so each step updates the state before it notifies
// and the later steps test the state afresh.
void PublisherSdk::Update() {
  SdkState& s = S();
  if (s.framesUntilResult > 0 && --s.framesUntilResult == 0) {
    SdkInitResult result;
    result.adsConsentGranted = s.config.adsConsent;
    result.analyticsConsentGranted = s.config.analyticsConsent;
    result.isEmbargoCountry = s.config.embargo;
    result.countryCode = s.config.countryCode;
    s.result = result;
    s.framesUntilResult = -1;
    TraceSdk(std::string("start-up finished: ads consent ") + (result.adsConsentGranted ? "yes" : "no") +
             ", analytics consent " + (result.analyticsConsentGranted ? "yes" : "no") + ", embargo " +
             (result.isEmbargoCountry ? "yes" : "no") + ", country " + result.countryCode + ", ads " +
             ModeName(s.config.ads));
    // Due at once, so the last step of this same Update loads the first rewarded video, after the
    // init listeners have run. If one of them starts an interstitial, loading waits until that ad
    // ends.
    if (s.config.ads != SdkAdsMode::None) s.rewardedReloadAt = Now();
    s.initListeners.Notify("sdk init finished", result);
  }
  if (s.playing && Now() >= s.playing->endsAt) {
    // Moved out and cleared before the callback runs, so the callback can show another ad without
    // overwriting the function being executed.
    PlayingAd ad = std::move(*s.playing);
    s.playing.reset();
    // The mode is read when the ad ends, not when it was shown.
    const bool success = s.config.ads == SdkAdsMode::Fill;
    Trace::Line("ad", std::string(ad.kind == AdKind::Rewarded ? "rewarded " : "interstitial ") + ad.placement +
                          (success ? " completed" : " failed"));
    if (ad.kind == AdKind::Rewarded && s.config.ads != SdkAdsMode::None) {
      // The reload delay starts when the video ends, whether it succeeded or failed.
      s.rewardedReloadAt = Now() + s.config.rewardedReloadSeconds;
    }
    if (ad.onComplete) GuardedCall("sdk ad completed", nullptr, [&] { ad.onComplete(success); });
    // A loaded rewarded video was unavailable while the interstitial played: it is available again.
    if (ad.kind == AdKind::Interstitial && s.rewardedLoaded && !s.playing && s.config.ads != SdkAdsMode::None) {
      TraceSdk("rewarded video loaded");
      s.loadedListeners.Notify("sdk rewarded loaded", true);
    }
  }
  // A load that falls due during an ad stays pending. Due at 11.0 s with an interstitial playing
  // from 10.5 to 12.5, it happens in the Update that ends the interstitial, and listeners hear of
  // it once.
  if (s.rewardedReloadAt >= 0 && Now() >= s.rewardedReloadAt && !s.playing) {
    s.rewardedReloadAt = -1;
    s.rewardedLoaded = true;
    TraceSdk("rewarded video loaded");
    s.loadedListeners.Notify("sdk rewarded loaded", true);
  }
}

void PublisherSdk::Reset() {
  // The hook is removed while its token is still known; clearing the state first would leave it
  // registered and let EnsureHook add another. The settings return to their defaults too, so
  // Configure is needed again.
  const int hook = S().hookToken;
  if (hook != 0) Loop::RemoveFrameHook(hook);
  S() = SdkState();
}

void EngineAnalytics::HoldBack() {
  S().analyticsRunning = false;
  Trace::Line("analytics", "engine analytics held back");
}
void EngineAnalytics::Resume() {
  S().analyticsRunning = true;
  Trace::Line("analytics", "engine analytics resumed");
}
bool EngineAnalytics::Running() { return S().analyticsRunning; }
void EngineAnalytics::Reset() { S().analyticsRunning = true; }

}  // namespace engine
