/*
 * Keeps the magnet offer in step with the level, the magnet's state and the availability of a
 * rewarded video. PrepareForLevel and the video-loaded callback feed UpdateButton, which decides
 * between hidden, loading and ready. A press shows the video, and RewardedVideoResult turns a
 * completed one into a magnet request and withdraws the offer until the next PrepareForLevel.
 * Initialize must run first, since it makes the subscriptions that OnDestroyed later removes.
 */
#include "screens/UI/MagnetRvButton.h"

#include "engine/ui/UiMethods.h"
#include "framework/Analytics/GameAnalyticsParameter.h"
#include "framework/Analytics/Analytics.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Gameplay/Systems/AdsControllerSystem.h"
#include "framework/Init/GameSystems.h"
#include "framework/Levels/LevelSystem.h"
#include "framework/UI/UIEvents/UIEvents.h"

namespace vantry::Game::UI {

ENGINE_REGISTER_COMPONENT(MagnetRvButton, "vantry.Game.UI.MagnetRvButton");

namespace {
// The lambda runs during static initialisation, so the press handler can be found by its string
// name without any call from this class.
[[maybe_unused]] const bool g_methods = [] {
  engine::UiMethods::Register<MagnetRvButton>("OnRvButtonPressed", &MagnetRvButton::OnRvButtonPressed);
  return true;
}();

using ProjectInitializer::Init::GameSystems;
}  // namespace

void MagnetRvButton::Initialize() {
  if (isInitialized) return;
  isInitialized = true;
  UIEvents::OnMagnetActiveStateChanged.Subscribe<&MagnetRvButton::OnMagnetActiveStateChanged>(this);
  if (GameSystems::AdsControllerSystem) {
    // The callback holds a Ref instead of a bare this, so a call that arrives after the component
    // is gone finds null and does nothing.
    videoLoadedToken = GameSystems::AdsControllerSystem->SubscribeOnRewardedVideoLoaded(
        [alive = engine::Ref<MagnetRvButton>(this)](bool available) {
          if (MagnetRvButton* button = alive.Get()) button->OnRewardedVideoLoaded(available);
        });
  }
}

void MagnetRvButton::OnDestroyed() {
  if (!isInitialized) return;
  UIEvents::OnMagnetActiveStateChanged.Unsubscribe<&MagnetRvButton::OnMagnetActiveStateChanged>(this);
  if (GameSystems::AdsControllerSystem) GameSystems::AdsControllerSystem->UnSubscribeOnRewardedVideoLoaded(videoLoadedToken);
  isInitialized = false;
}

// Stores the flag without redrawing; the button reflects it at the next UpdateButton.
void MagnetRvButton::OnMagnetActiveStateChanged(bool isActive) { isMagnetActive = isActive; }

void MagnetRvButton::OnRewardedVideoLoaded(bool available) { UpdateButton(available, false); }

void MagnetRvButton::PrepareForLevel(int) {
  // Cleared before UpdateButton, which reads it to decide whether the offer stands.
  hasMagnetActivatedForCurrentLevel = false;
  UpdateButton(GameSystems::AdsControllerSystem && GameSystems::AdsControllerSystem->IsRewardedVideoAvailable(), true);
}

engine::GameObject* MagnetRvButton::ButtonObject() const {
  engine::Button* button = magnetRvButton.Get();
  return button != nullptr ? &button->GetGameObject() : nullptr;
}

void MagnetRvButton::UpdateButton(bool isRewardedVideoAvailable, bool deactivateButtonIfNoRvAvailable) {
  engine::GameObject* object = ButtonObject();
  // The index counts from 0 and the threshold from 1: with the default threshold of 2, index 0 is
  // level 1 and stays hidden, while index 1 is level 2 and qualifies.
  const int levelNumber = GameSystems::LevelSystem ? GameSystems::LevelSystem->LevelIndex() + 1 : 1;
  const bool offered = !hasMagnetActivatedForCurrentLevel && !isMagnetActive && levelNumber >= levelNumberAtButtonStartsShowing;
  if (!offered) {
    if (object != nullptr) object->SetActive(false);
    return;
  }
  if (engine::GameObject* icon = freeRvAdIcon.Get()) icon->SetActive(isRewardedVideoAvailable);
  if (engine::GameObject* icon = freeRvLoadingIcon.Get()) icon->SetActive(!isRewardedVideoAvailable);
  if (engine::Button* button = magnetRvButton.Get()) button->interactable = isRewardedVideoAvailable;
  // Without a video, a true flag hides the button, while false leaves it visible with the loading
  // icon and not interactable.
  if (object != nullptr) object->SetActive(!deactivateButtonIfNoRvAvailable || isRewardedVideoAvailable);
}

void MagnetRvButton::OnRvButtonPressed() {
  auto& ads = GameSystems::AdsControllerSystem;
  // Availability is asked again because it may have changed since the button was last drawn; if
  // so, the button falls back to its loading state.
  if (!ads || !ads->IsRewardedVideoAvailable()) {
    UpdateButton(false, false);
    return;
  }
  ads->ShowRewardedVideo(
      [alive = engine::Ref<MagnetRvButton>(this)](bool watched) {
        if (MagnetRvButton* button = alive.Get()) button->RewardedVideoResult(watched);
      },
      kRewardedType);
}

void MagnetRvButton::RewardedVideoResult(bool watched) {
  if (GameSystems::AnalyticsSystem) {
    GameSystems::AnalyticsSystem->LogEvent(
        "REWARDED_VIDEO_FINISHED", 0,
        {Support::AnalyticsParametersGameSpecific::Parse("Rewarded_Type", std::string(kRewardedType)),
         Support::AnalyticsParametersGameSpecific::Parse("Has_Finished_Watching", watched)});
  }
  if (!watched) return;
  Gameplay::GameplayEvents::TriggerMagnetActivationRequest(magnetDuration, true);
  // Set before UpdateButton so the offer no longer stands and the button is hidden whatever the
  // arguments.
  hasMagnetActivatedForCurrentLevel = true;
  UpdateButton(false, true);
}

void MagnetRvButton::OnLevelInitiated() {
  if (engine::GameObject* object = ButtonObject()) object->SetActive(false);
}

}  // namespace vantry::Game::UI
