/*
 * Runs the offer from display to video result. Show fills in the bonus text, matches the button to
 * video availability and reveals the no-thanks button after a delay. A press starts the video,
 * whose result comes back through OnVideoResult, which plays the coin flight, raises OnRvWatched
 * and logs. No coins are added here: OnRvWatched only passes on the outcome and the multiplier.
 * The ads callbacks hold a Ref, since they may arrive after this component is gone.
 */
#include "screens/Rewards/MultiplyOwnedCurrencyRV.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/ui/UiMethods.h"
#include "framework/Gameplay/Systems/AdsControllerSystem.h"
#include "framework/Init/GameSystems.h"
#include "framework/Shop/CurrencySystem.h"
#include "screens/Results/LevelResultSeams.h"
#include "screens/Rewards/GenericRewardAnimator/OldGenericRewardAnimator.h"
#include "screens/Rewards/RewardCalls.h"
#include "screens/UI/ObjectActivity.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::MultiplyOwnedCurrencyRV, "vantry.Game.UI.MultiplyOwnedCurrencyRV");

namespace vantry::Game::UI {

namespace {

// Registers the two press handlers under string names at static initialization; renaming a method
// does not change its registered name.
[[maybe_unused]] const bool kMethods = [] {
  engine::UiMethods::Register<MultiplyOwnedCurrencyRV>("OnRvButtonPressed", &MultiplyOwnedCurrencyRV::OnRvButtonPressed);
  engine::UiMethods::Register<MultiplyOwnedCurrencyRV>("OnNoThanksButtonPressed", &MultiplyOwnedCurrencyRV::OnNoThanksButtonPressed);
  return true;
}();

using Gameplay::Fx::FxEventTypes;
using ProjectInitializer::Init::GameSystems;

}  // namespace

int MultiplyOwnedCurrencyRV::OwnedCurrencyBonus(float multiplier, int owned) {
  const double product = (static_cast<double>(multiplier) - 1.0) * static_cast<double>(owned);
  // An infinite or NaN multiplier yields no bonus.
  if (!std::isfinite(product)) return 0;
  const double rounded = std::nearbyint(product);  // the default rounding mode: half to even
  // The limits are applied before the cast, because converting an out-of-range double to int is
  // undefined.
  if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
  if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  return static_cast<int>(rounded);
}

bool MultiplyOwnedCurrencyRV::ShouldRvBeShown(int levelIndex) const {
  // The index counts from 0, hence the + 1: with an interval of 12, indexes 11 and 23 qualify.
  // Testing the interval first also keeps the remainder from dividing by zero.
  return settings.rvShowLevelInterval > 0 && (levelIndex + 1) % settings.rvShowLevelInterval == 0;
}

// Show calls this every time; the flag keeps the subscription to a single one.
void MultiplyOwnedCurrencyRV::Initialize() {
  if (isInitialized) return;
  isInitialized = true;
  if (GameSystems::AdsControllerSystem) {
    // A video that loads while the offer is open refreshes the button and its icons.
    videoLoadedToken = GameSystems::AdsControllerSystem->SubscribeOnRewardedVideoLoaded(
        [alive = engine::Ref<MultiplyOwnedCurrencyRV>(this)](bool) {
          if (MultiplyOwnedCurrencyRV* offer = alive.Get()) offer->UpdateRvButtonState();
        });
  }
}

void MultiplyOwnedCurrencyRV::OnDestroyed() {
  if (isInitialized && GameSystems::AdsControllerSystem) GameSystems::AdsControllerSystem->UnSubscribeOnRewardedVideoLoaded(videoLoadedToken);
}

void MultiplyOwnedCurrencyRV::Show() {
  Initialize();
  GetGameObject().SetActive(true);
  // Without a currency system the amount counts as 0 and the text reads "+ 0".
  const int owned = GameSystems::CurrencySystem ? GameSystems::CurrencySystem->SoftCurrencyAmount() : 0;
  if (engine::Text* text = currencyToAddText.Get()) text->SetText("+ " + std::to_string(OwnedCurrencyBonus(settings.multiplier, owned)));
  // Hidden first, because the button may still be visible from an earlier showing; the toggle
  // below brings it back after the delay.
  SetObjectActive(noThanksButton.Get(), false);
  UpdateRvButtonState();
  ToggleNoThanksButton(true, settings.noThanksButtonEnableDelay);
}

void MultiplyOwnedCurrencyRV::Hide() {
  // Otherwise the waiting routine could still switch the no-thanks button on after the offer is
  // hidden.
  StopRoutine(noThanksButtonDelayRoutine);
  GetGameObject().SetActive(false);
}

// The watch and loading icons are set to opposite states, so one replaces the other as
// availability changes.
void MultiplyOwnedCurrencyRV::UpdateRvButtonState() {
  const bool available = Rewards::IsRewardedVideoAvailable();
  if (engine::Button* button = rvButton.Get()) button->interactable = available;
  if (engine::GameObject* icon = watchRvIcon.Get()) icon->SetActive(available);
  if (engine::GameObject* icon = rvLoadingIcon.Get()) icon->SetActive(!available);
}

engine::Routine MultiplyOwnedCurrencyRV::NoThanksAfter(bool isEnabled, float delay) {
  co_await engine::WaitSeconds{delay};
  SetObjectActive(noThanksButton.Get(), isEnabled);
}

void MultiplyOwnedCurrencyRV::ToggleNoThanksButton(bool isEnabled, float delay) {
  if (delay > 0.0f) {
    // Drops the earlier wait, so two delayed changes never compete for the button.
    StopRoutine(noThanksButtonDelayRoutine);
    noThanksButtonDelayRoutine = StartRoutine(NoThanksAfter(isEnabled, delay));
  } else {
    SetObjectActive(noThanksButton.Get(), isEnabled);
  }
}

void MultiplyOwnedCurrencyRV::OnRvButtonPressed() {
  LevelResults::InvokeFx(FxEventTypes::UINextButton);
  LevelResults::HapticImpactMedium();
  // Availability is asked again, since it may have changed since the button was last updated. The
  // press sound and haptic have already played by then.
  if (!Rewards::IsRewardedVideoAvailable()) return;
  Rewards::ShowRewardedVideo(
      [alive = engine::Ref<MultiplyOwnedCurrencyRV>(this)](bool watched) {
        if (MultiplyOwnedCurrencyRV* offer = alive.Get()) {
          offer->OnVideoResult(watched);
        } else {
          // With the offer gone there is nobody to raise OnRvWatched, but the attempt is still
          // logged.
          Rewards::LogRewardedVideoFinished(kRewardedType, watched);
        }
      },
      kRewardedType);
}

void MultiplyOwnedCurrencyRV::OnVideoResult(bool hasFinishedWatching) {
  if (hasFinishedWatching) {
    // A no-thanks button still waiting for its delay must not appear after the reward.
    StopRoutine(noThanksButtonDelayRoutine);
    if (engine::Button* button = rvButton.Get()) button->interactable = false;
    SetObjectActive(noThanksButton.Get(), false);
    LevelResults::InvokeFx(FxEventTypes::UI_LevelEnd_Hit_03);
    if (auto* animator = Commons::Store::UI::GenericRewardAnimator::OldGenericRewardAnimator::Instance()) {
      // The 25 is the number of icons. The label is off, so the configured count is never
      // displayed, but a count of 0 would cancel the flight. The null icon selects the animator's
      // default coin.
      animator->AnimateCurrency(settings.animatedCoinCollectionCount, 25, coinAnimOrigin.Get(), coinAnimDestination.Get(), nullptr,
                                glm::vec2(100.0f, 100.0f), false, true, {}, {}, 0.0f, &GetTransform(), 200.0f);
    }
  }
  // Raised for an unfinished video too, so listeners must check the first argument before granting
  // anything.
  OnRvWatched.Raise(hasFinishedWatching, settings.multiplier);
  Rewards::LogRewardedVideoFinished(kRewardedType, hasFinishedWatching);
}

void MultiplyOwnedCurrencyRV::OnNoThanksButtonPressed() {
  LevelResults::InvokeFx(FxEventTypes::UINextButton);
  LevelResults::HapticImpactMedium();
  // Blocks a video start after declining; hiding the offer is not done here.
  if (engine::Button* button = rvButton.Get()) button->interactable = false;
}

}  // namespace vantry::Game::UI
