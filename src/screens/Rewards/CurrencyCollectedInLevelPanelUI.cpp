/*
 * Drives the level's coin counter through a chain of delayed steps, each of which starts a count
 * and shows a multiplier label. Timers decide when a step begins and a routine moves the number
 * frame by frame. A step acts only if its timer's id is still the stored one, so clearing the id
 * cancels it. All counts share one start, target and clock, so one must stop before another
 * starts. A count with a callback takes precedence over the steps, because the caller waits for
 * it.
 */
#include "screens/Rewards/CurrencyCollectedInLevelPanelUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/Trace.h"
#include "engine/ui/Format.h"
#include "framework/Init/GameSystems.h"
#include "framework/Utility/Timer/TimerUtility.h"
#include "gameplay/Systems/CurrencyTrackerSystem.h"
#include "screens/Results/LevelResultSeams.h"
#include "screens/Rewards/RewardCalls.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::CurrencyCollectedInLevelPanelUI, "vantry.Game.UI.CurrencyCollectedInLevelPanelUI");

namespace vantry::Game::UI {

namespace {

using Commons::Utility::Timer::CountdownScope;
using Commons::Utility::Timer::TimerUtility;
using ProjectInitializer::Init::GameSystems;

// Null while no tracker system exists; callers then fall back to 0 coins and a multiplier of 1.
const Gameplay::Systems::CurrencyTrackerSystem* Tracker() { return GameSystems::CurrencyTrackerSystem.get(); }

void TraceStep(const char* step, int total, const std::string& factor) {
  // The check comes first so that no strings are joined for the line while tracing is off.
  if (engine::Trace::Enabled()) Rewards::Trace("count " + std::string(step) + " " + std::to_string(total) + factor);
}

}  // namespace

// Both kinds are stopped together because they write the same start, target and timer fields.
void CurrencyCollectedInLevelPanelUI::StopCounts() {
  StopRoutine(updateCoinsCollectedInLevelTextRoutine);
  StopRoutine(updateCoinsCollectedInLevelTextNoCallbackRoutine);
}

void CurrencyCollectedInLevelPanelUI::ResetPanel() {
  StopAllRoutines();
  // Emptied handles make IsCounting false, and the next count has no old routine to stop.
  updateCoinsCollectedInLevelTextRoutine = {};
  updateCoinsCollectedInLevelTextNoCallbackRoutine = {};
  currencyPrevious = 0;
  currencyTarget = 0;
  currencyChangeTimer = 0.0f;
  if (engine::Text* text = coinsCollectedInLevelTxt.Get()) text->SetText("");
  // The registered timers are not cancelled here; when one expires, its id no longer matches and
  // the step returns.
  inLevelCollectedCoinDelayId.clear();
  powerUpMultiplierDelayId.clear();
  ResetContainer(multiplierZoneMultiplierContainer);
  ResetContainer(powerUpMultiplierContainer);
  ResetContainer(rvRewardMultiplierContainer);
}

void CurrencyCollectedInLevelPanelUI::ResetContainer(AnimatedMultiplierContainer& container) {
  if (engine::Text* text = container.multiplierText.Get()) text->SetText("");
  for (const auto& fade : container.textFadeAnimations) {
    if (engine::TweenAnimationComponent* animation = fade.Get()) animation->Rewind();
  }
  if (engine::TweenAnimationComponent* scale = container.scaleAnimation.Get()) {
    // Rewound before its object is switched off, so the label is back at its start when it is next
    // shown.
    scale->Rewind();
    scale->GetGameObject().SetActive(false);
  }
}

void CurrencyCollectedInLevelPanelUI::AnimateMultiplierSequence() {
  const int raw = Tracker() ? Tracker()->CoinsCollectedInLevelNoMultipliers() : 0;
  ForceInstantUpdateCoinsCollectedInLevelText(raw);
  TraceStep("raw", raw, "");
  // The timer can outlast the panel, so the callback holds a Ref and looks the panel up on expiry.
  // Storing the new id also disowns the timer of an earlier sequence.
  inLevelCollectedCoinDelayId = TimerUtility::RequiredInstance().RegisterTimer(
      settings.animSequenceInitialDelay, CountdownScope::Game, [self = engine::Ref<CurrencyCollectedInLevelPanelUI>(this)](const std::string& id) {
        if (CurrencyCollectedInLevelPanelUI* panel = self.Get()) panel->OnZoneStepTimer(id);
      });
}

void CurrencyCollectedInLevelPanelUI::OnZoneStepTimer(const std::string& id) {
  // Rejects a timer whose step was dropped or replaced. The power-up step is registered below, so
  // dropping this step drops that one too.
  if (id != inLevelCollectedCoinDelayId) return;
  const int total = Tracker() ? Tracker()->CoinsCollectedInLevelWithOnlyMultiplierZoneMultiplier() : 0;
  const int zone = Tracker() ? Tracker()->MultiplierZoneCurrencyMultiplierAmount() : 1;
  // The total comes from the tracker with the zone multiplier already applied; the separate zone
  // value feeds just the label and the trace.
  UpdateCoinsCollectedInLevelTextNoCallback(total, settings.defaultCurrencyTextUpdateTime);
  AnimateMultiplierZoneMultiplier(zone);
  TraceStep("zone", total, " x" + std::to_string(zone));
  powerUpMultiplierDelayId = TimerUtility::RequiredInstance().RegisterTimer(
      settings.animSequencePowerUpMultiplicationDelay, CountdownScope::Game,
      [self = engine::Ref<CurrencyCollectedInLevelPanelUI>(this)](const std::string& expired) {
        if (CurrencyCollectedInLevelPanelUI* panel = self.Get()) panel->OnPowerUpStepTimer(expired);
      });
}

void CurrencyCollectedInLevelPanelUI::OnPowerUpStepTimer(const std::string& id) {
  if (id != powerUpMultiplierDelayId) return;
  const int total = Rewards::CoinsCollectedInLevelWithMultipliers();
  const float powerUp = Tracker() ? Tracker()->PowerUpCurrencyMultiplierAmount() : 1.0f;
  UpdateCoinsCollectedInLevelTextNoCallback(total, settings.defaultCurrencyTextUpdateTime);
  // A factor of 1 or less gets no label, though the count to the total still runs.
  if (powerUp > 1.0f) AnimatePowerUpMultiplier(powerUp);
  TraceStep("power-up", total, " x" + engine::Format::Float(powerUp));
}

void CurrencyCollectedInLevelPanelUI::ShowCurrent() {
  if (engine::Text* text = coinsCollectedInLevelTxt.Get()) text->SetText(engine::Format::N0(currencyCurrent));
}

void CurrencyCollectedInLevelPanelUI::ForceInstantUpdateCoinsCollectedInLevelText(int newAmount) {
  // All three are set so that the next count starts from this amount and not from an older one.
  currencyCurrent = currencyTarget = currencyPrevious = newAmount;
  ShowCurrent();
}

engine::Routine CurrencyCollectedInLevelPanelUI::Count(int newAmount, float animDuration, Callback updateCompleteCallback,
                                                       bool withCallback) {
  // The target and clock are set only after this wait, so CurrencyTarget() still gives the old
  // value right after a count is started.
  co_await engine::EndOfFrame{};
  currencyTarget = newAmount;
  currencyChangeTimer = 0.0f;
  if (animDuration > 0.0f) {
    // The loop runs until the clock has passed the duration, so the last frame is drawn at full
    // progress. A duration of 0 or less takes the other branch, which avoids dividing by it.
    while (currencyChangeTimer <= animDuration) {
      co_await engine::NextFrame{};
      currencyChangeTimer += engine::Time::DeltaTime();
      // The last frame normally overshoots: 0.52 s of 0.5 s would be 1.04, and the clamp keeps the
      // counter from passing its target.
      const float progress = std::clamp(currencyChangeTimer / animDuration, 0.0f, 1.0f);
      // Interpolates from the amount last finished or forced, not from the shown one: 100 to 250
      // at progress 0.4 gives 160. The fraction is cut off on the way up and down.
      const float value = static_cast<float>(currencyPrevious) +
                          (static_cast<float>(currencyTarget) - static_cast<float>(currencyPrevious)) * progress;
      currencyCurrent = static_cast<int>(std::trunc(value));
      ShowCurrent();
    }
  } else {
    currencyCurrent = currencyTarget;
    ShowCurrent();
  }
  // Moved only on completion; the next count starts from here.
  currencyPrevious = currencyTarget;
  currencyChangeTimer = 0.0f;
  // The handle is cleared first: a count the callback starts must not stop this finished one.
  if (withCallback) {
    updateCoinsCollectedInLevelTextRoutine = {};
    if (updateCompleteCallback) updateCompleteCallback();
  } else {
    updateCoinsCollectedInLevelTextNoCallbackRoutine = {};
  }
}

void CurrencyCollectedInLevelPanelUI::UpdateCoinsCollectedInLevelText(int newAmount, float animDuration, Callback updateCompleteCallback) {
  // A count with a callback carries the screen's flow on: the pending steps go, so nothing can
  // stop it before it calls back.
  inLevelCollectedCoinDelayId.clear();
  powerUpMultiplierDelayId.clear();
  StopCounts();
  updateCoinsCollectedInLevelTextRoutine = StartRoutine(Count(newAmount, animDuration, std::move(updateCompleteCallback), true));
}

void CurrencyCollectedInLevelPanelUI::UpdateCoinsCollectedInLevelTextNoCallback(int newAmount, float animDuration) {
  // Starting anyway would stop the running count before its callback, and the flow waiting on it
  // would not go on.
  if (updateCoinsCollectedInLevelTextRoutine.IsRunning()) return;
  StopCounts();
  updateCoinsCollectedInLevelTextNoCallbackRoutine = StartRoutine(Count(newAmount, animDuration, {}, false));
}

void CurrencyCollectedInLevelPanelUI::AnimateRvWatchedSequence(int multiplier, Callback updateCompleteCallback) {
  inLevelCollectedCoinDelayId.clear();
  powerUpMultiplierDelayId.clear();
  // Multiplied in 64 bits because the product can leave the int range: 3 x 1,000,000,000 is capped
  // at 2,147,483,647 below.
  const long long wide = static_cast<long long>(multiplier) * Rewards::CoinsCollectedInLevelWithMultipliers();
  const int total = static_cast<int>(std::clamp<long long>(wide, INT32_MIN, INT32_MAX));
  // The label and trace follow at once, while the callback waits for the count to end.
  UpdateCoinsCollectedInLevelText(total, settings.defaultCurrencyTextUpdateTime, std::move(updateCompleteCallback));
  AnimateRewardedVideoMultiplier(multiplier);
  TraceStep("video", total, " x" + std::to_string(multiplier));
}

void CurrencyCollectedInLevelPanelUI::AnimateMultiplierZoneMultiplier(int multiplier) {
  AnimateMultiplierContainer(multiplierZoneMultiplierContainer, std::to_string(multiplier));
}

void CurrencyCollectedInLevelPanelUI::AnimatePowerUpMultiplier(float multiplier) {
  AnimateMultiplierContainer(powerUpMultiplierContainer, engine::Format::Float(multiplier));
}

void CurrencyCollectedInLevelPanelUI::AnimateRewardedVideoMultiplier(int multiplier) {
  AnimateMultiplierContainer(rvRewardMultiplierContainer, std::to_string(multiplier));
}

void CurrencyCollectedInLevelPanelUI::AnimateMultiplierContainer(AnimatedMultiplierContainer& container, const std::string& text) {
  if (engine::Text* label = container.multiplierText.Get()) label->SetText("X" + text);
  if (engine::TweenAnimationComponent* scale = container.scaleAnimation.Get()) {
    // The object was switched off by ResetContainer, so it is activated before its animation is
    // rewound and played.
    scale->GetGameObject().SetActive(true);
    scale->Rewind();
    scale->Play();
  }
  for (const auto& fade : container.textFadeAnimations) {
    // Fades are played without a rewind; ResetContainer does that, so it belongs before a label is
    // shown again.
    if (engine::TweenAnimationComponent* animation = fade.Get()) animation->Play();
  }
  // The effect is optional per label; an unset one plays nothing.
  if (container.fxToTriggerOnActive) LevelResults::InvokeFx(*container.fxToTriggerOnActive);
}

}  // namespace vantry::Game::UI
