/*
 * Adds to the pop-up base what a choice between video and refusal needs: the delayed no-thanks
 * button, the video call and the background fade. Subclasses supply the two press handlers and
 * call ShowRewardedVideo, which hands them the outcome and then logs it. noThanksDelayTimerId
 * names the one pending timer that may still change the no-thanks button.
 */
#include "screens/Popups/RvPopupPanel.h"

#include "engine/core/GameObject.h"
#include "framework/Analytics/Analytics.h"
#include "framework/Analytics/GameAnalyticsParameter.h"
#include "framework/Gameplay/Systems/AdsControllerSystem.h"
#include "framework/Init/GameSystems.h"
#include "framework/Utility/Timer/TimerUtility.h"
#include "screens/Results/LevelResultSeams.h"

namespace vantry::Game::UI {

namespace {

[[maybe_unused]] const bool kMethods = [] {
  engine::UiMethods::Register<RvPopupPanel>("OnRvButtonPressed", &RvPopupPanel::OnRvButtonPressed);
  engine::UiMethods::Register<RvPopupPanel>("OnNoThanksButtonPressed", &RvPopupPanel::OnNoThanksButtonPressed);
  return true;
}();

using Commons::Utility::Timer::CountdownScope;
using Commons::Utility::Timer::TimerUtility;
using ProjectInitializer::Init::GameSystems;

}  // namespace

void RvPopupPanel::Open(float delay) {
  PopupPanel::Open(delay);
  RefreshRvButton();
  // Counts from the Open call, not from the end of its delay: opened with 0.5, the default 2.0
  // shows the button about 1.5 seconds after the pop-up at normal time scale.
  ToggleNoThanksButton(true, noThanksButtonEnableDelay);
  if (ScreenFader* fader = screenFader.Get()) fader->FadeDefault();
}

void RvPopupPanel::Close(bool isAnimated) {
  PopupPanel::Close(isAnimated);
  if (ScreenFader* fader = screenFader.Get()) fader->UnfadeDefault();
}

void RvPopupPanel::ToggleNoThanksButton(bool isEnabled, float delay) {
  // A delay of 0 or less and a missing timer service take the same path, so without the service a
  // delayed change happens at once.
  TimerUtility* timers = delay > 0.0f ? TimerUtility::Instance() : nullptr;
  if (timers == nullptr) {
    // An empty id no longer matches that of a pending timer, so its callback does nothing.
    noThanksDelayTimerId.clear();
    if (engine::Button* button = noThanksButton.Get()) button->GetGameObject().SetActive(isEnabled);
    return;
  }
  noThanksDelayTimerId = timers->RegisterTimer(
      delay, CountdownScope::Game, [alive = engine::Ref<RvPopupPanel>(this), isEnabled](const std::string& id) {
        RvPopupPanel* popup = alive.Get();
        // When a second timer has replaced the first, the first still fires, but its id differs
        // from the stored one and the button is left alone.
        if (popup == nullptr || id != popup->noThanksDelayTimerId) return;
        popup->noThanksDelayTimerId.clear();
        if (engine::Button* button = popup->noThanksButton.Get()) button->GetGameObject().SetActive(isEnabled);
      });
}

void RvPopupPanel::SetRvButtonInteractable(bool interactable) {
  if (engine::Button* button = rvButton.Get()) button->interactable = interactable;
}

void RvPopupPanel::RefreshRvButton() {
  if (RvButtonInteractivityController* controller = rvButtonInteractivityController.Get()) controller->Refresh();
}

void RvPopupPanel::ShowRewardedVideo(const std::string& rewardedType, std::function<void(bool watched)> onResult) {
  auto& ads = GameSystems::AdsControllerSystem;
  // onResult is not called in this case, so a caller must not wait for an answer.
  if (!ads || !ads->IsRewardedVideoAvailable()) return;
  ads->ShowRewardedVideo(
      [alive = engine::Ref<RvPopupPanel>(this), onResult = std::move(onResult), rewardedType](bool watched) {
        // This test is what lets subclasses capture a plain this in onResult. The report is static
        // and goes out even when the pop-up is gone.
        if (alive.Get() != nullptr && onResult) onResult(watched);
        ReportRewardedVideo(rewardedType, watched);
      },
      rewardedType);
}

void RvPopupPanel::ReportRewardedVideo(const std::string& rewardedType, bool watched) {
  if (!GameSystems::AnalyticsSystem) return;
  GameSystems::AnalyticsSystem->LogEvent("REWARDED_VIDEO_FINISHED", 0,
                                         {Support::AnalyticsParametersGameSpecific::Parse("Rewarded_Type", rewardedType),
                                          Support::AnalyticsParametersGameSpecific::Parse("Has_Finished_Watching", watched)});
}

// Callers test for nullptr at each use; the pointer is borrowed from GameSystems, not owned.
Commons::Store::StoreSystem* RvPopupPanel::ReadyStore() {
  return GameSystems::StoreSystem && Commons::Store::StoreSystem::IsInitialized ? GameSystems::StoreSystem.get() : nullptr;
}

void RvPopupPanel::Haptic() { LevelResults::HapticImpactMedium(); }

}  // namespace vantry::Game::UI
