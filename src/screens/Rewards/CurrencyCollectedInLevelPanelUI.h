// The level's coins on the success screen: the counter shows the raw coins, counts up by the
// landing zone's multiplier, then by the power-up multiplier (or, after a video on the multiplier
// bar, to the video's multiple), each step with its "X" label, and drains to 0 on collect.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenAnimationComponent.h"
#include "engine/ui/Text.h"
#include "framework/Gameplay/Fx/FxEventTypes.h"

namespace vantry::Game::UI {

class CurrencyCollectedInLevelPanelUI : public engine::Component {
 public:
  using Callback = std::function<void()>;

  struct Settings {
    float animSequenceInitialDelay = 1.0f;
    float animSequencePowerUpMultiplicationDelay = 1.0f;
    float defaultCurrencyTextUpdateTime = 0.5f;

    template <class F>
    static void Describe(F& f) {
      f.Field("animSequenceInitialDelay", &Settings::animSequenceInitialDelay);
      f.Field("animSequencePowerUpMultiplicationDelay", &Settings::animSequencePowerUpMultiplicationDelay);
      f.Field("defaultCurrencyTextUpdateTime", &Settings::defaultCurrencyTextUpdateTime);
    }
  };

  // One "X" label: shown by activating its scale animation's object.
  struct AnimatedMultiplierContainer {
    engine::Ref<engine::Text> multiplierText;
    engine::Ref<engine::TweenAnimationComponent> scaleAnimation;
    std::vector<engine::Ref<engine::TweenAnimationComponent>> textFadeAnimations;
    std::optional<Gameplay::Fx::FxEventTypes> fxToTriggerOnActive;

    template <class F>
    static void Describe(F& f) {
      f.Field("multiplierText", &AnimatedMultiplierContainer::multiplierText);
      f.Field("scaleAnimation", &AnimatedMultiplierContainer::scaleAnimation);
      f.Field("textFadeAnimations", &AnimatedMultiplierContainer::textFadeAnimations);
      f.Field("fxToTriggerOnActive", &AnimatedMultiplierContainer::fxToTriggerOnActive);
    }
  };

  template <class F>
  static void Describe(F& f) {
    f.Field("coinsCollectedInLevelTxt", &CurrencyCollectedInLevelPanelUI::coinsCollectedInLevelTxt);
    f.Field("multiplierZoneMultiplierContainer", &CurrencyCollectedInLevelPanelUI::multiplierZoneMultiplierContainer);
    f.Field("powerUpMultiplierContainer", &CurrencyCollectedInLevelPanelUI::powerUpMultiplierContainer);
    f.Field("rvRewardMultiplierContainer", &CurrencyCollectedInLevelPanelUI::rvRewardMultiplierContainer);
    f.Field("settings", &CurrencyCollectedInLevelPanelUI::settings);
  }

  // Stops every count and pending step, empties the counter and hides the labels.
  void ResetPanel();
  void ResetContainer(AnimatedMultiplierContainer& container);
  // Raw coins at once, the zone step after 1 s, the power-up step 1 s later.
  void AnimateMultiplierSequence();
  void ForceInstantUpdateCoinsCollectedInLevelText(int newAmount);
  // Counts the shown coins to newAmount over animDuration, then calls back. Two counts never run
  // on one timer: this one stops a running count of either kind and drops the pending steps.
  void UpdateCoinsCollectedInLevelText(int newAmount, float animDuration, Callback updateCompleteCallback);
  // A step's count: it replaces a running step's count, and gives way to a count with a callback.
  void UpdateCoinsCollectedInLevelTextNoCallback(int newAmount, float animDuration);
  // After a video on the bar: drops the pending steps and counts to multiplier x the payout.
  void AnimateRvWatchedSequence(int multiplier, Callback updateCompleteCallback);
  void AnimateMultiplierZoneMultiplier(int multiplier);
  void AnimatePowerUpMultiplier(float multiplier);
  void AnimateRewardedVideoMultiplier(int multiplier);
  void AnimateMultiplierContainer(AnimatedMultiplierContainer& container, const std::string& text);

  int CurrencyCurrent() const { return currencyCurrent; }
  int CurrencyTarget() const { return currencyTarget; }
  bool IsCounting() const { return updateCoinsCollectedInLevelTextRoutine.IsRunning() || updateCoinsCollectedInLevelTextNoCallbackRoutine.IsRunning(); }
  const AnimatedMultiplierContainer& ZoneLabel() const { return multiplierZoneMultiplierContainer; }
  const AnimatedMultiplierContainer& PowerUpLabel() const { return powerUpMultiplierContainer; }
  const AnimatedMultiplierContainer& VideoLabel() const { return rvRewardMultiplierContainer; }

  Settings settings;

 private:
  engine::Routine Count(int newAmount, float animDuration, Callback updateCompleteCallback, bool withCallback);
  void StopCounts();
  void ShowCurrent();
  void OnZoneStepTimer(const std::string& id);
  void OnPowerUpStepTimer(const std::string& id);

  engine::Ref<engine::Text> coinsCollectedInLevelTxt;
  AnimatedMultiplierContainer multiplierZoneMultiplierContainer;
  AnimatedMultiplierContainer powerUpMultiplierContainer;
  AnimatedMultiplierContainer rvRewardMultiplierContainer;
  int currencyPrevious = 0;
  int currencyCurrent = 0;
  int currencyTarget = 0;
  float currencyChangeTimer = 0.0f;
  std::string inLevelCollectedCoinDelayId;
  std::string powerUpMultiplierDelayId;
  engine::RoutineHandle updateCoinsCollectedInLevelTextNoCallbackRoutine;
  engine::RoutineHandle updateCoinsCollectedInLevelTextRoutine;
};

}  // namespace vantry::Game::UI
