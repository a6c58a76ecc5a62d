/*
 * Shows how far a skin's unlock has come as a bar and a percentage. PreparePanel takes the store's
 * state and works out the start and end of the bar; AnimateAfterDelay then waits and starts
 * Animate, which redraws through UpdateUnlockPercentVisuals on each timer tick. PreparePanel has
 * to run first, because the animation reads the range it leaves behind. Timer callbacks hold a Ref
 * and compare timer ids, so a callback whose panel is gone or whose timer was replaced does
 * nothing.
 */
#include "screens/Popups/SkinPartialUnlockPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Format.h"
#include "gameplay/UI/UiIcon.h"
#include "framework/Init/GameSystems.h"
#include "framework/Utility/Timer/TimerUtility.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::SkinPartialUnlockPanel, "vantry.Game.UI.SkinPartialUnlockPanel");

namespace vantry::Game::UI {

using Commons::Utility::Timer::CountdownScope;
using Commons::Utility::Timer::TimerUtility;
using ProjectInitializer::Init::GameSystems;

void SkinPartialUnlockPanel::PreparePanel() {
  GetGameObject().SetActive(true);
  const PartialProductUnlockState* state = GameSystems::StoreSystem ? GameSystems::StoreSystem->PartialProductState() : nullptr;
  if (state == nullptr) {
    // Without a target the old copy is dropped too, so a fill still running from an earlier show
    // cannot end on the unlocked text.
    partialProductState.reset();
    GetGameObject().SetActive(false);
    willDisplayPartialSkin = false;
    return;
  }
  // Copied by value, so the panel does not depend on the store's pointer after this call.
  partialProductState = *state;
  SetIconSprite(skinUnlockBgImg.Get(), state->Icon(), "SkinPartialUnlockPanel");
  SetIconSprite(skinUnlockFillImg.Get(), state->Icon(), "SkinPartialUnlockPanel");
  // The end of a full bar repaints this image, so a reused panel needs the partial colour again.
  if (engine::Image* fill = skinUnlockFillImg.Get()) fill->color = partialUnlockColor;
  // The start is the present share less the last gain: 0.6 with a gain of 0.2 starts at 0.4, while
  // 0.1 with a gain of 0.25 would give -0.15 and is held at 0.
  fromPct = std::clamp(state->Perc() - state->FillDelta(), 0.0f, 1.0f);
  toPct = state->Perc();
  UpdateUnlockPercentVisuals(fromPct);
  willDisplayPartialSkin = true;
}

void SkinPartialUnlockPanel::UpdateUnlockPercentVisuals(float percent01) {
  if (engine::Text* text = unlockPercentTxt.Get()) text->SetText(engine::Format::Zeros(percent01 * 100.0f, 1) + kUnlockedSuffix);
  if (engine::Image* fill = skinUnlockFillImg.Get()) fill->SetFillAmount(percent01);
}

void SkinPartialUnlockPanel::AnimateAfterDelay(float delay) {
  TimerUtility* timers = TimerUtility::Instance();
  if (timers == nullptr) {
    Animate();
    return;
  }
  animationDelayTimerId = timers->RegisterTimer(delay, CountdownScope::Game,
                                                [alive = engine::Ref<SkinPartialUnlockPanel>(this)](const std::string& id) {
                                                  SkinPartialUnlockPanel* panel = alive.Get();
                                                  // A second request overwrites the stored id without
                                                  // cancelling the first timer; the first still
                                                  // expires, but fails this comparison.
                                                  if (panel != nullptr && id == panel->animationDelayTimerId) panel->Animate();
                                                });
}

void SkinPartialUnlockPanel::Animate() {
  auto finish = [](SkinPartialUnlockPanel& panel) {
    // Below 100 % the percentage text and partial colour stay as they are.
    if (panel.toPct < 1.0f || !panel.partialProductState) return;
    if (engine::Text* text = panel.unlockPercentTxt.Get()) text->SetText(panel.unlockText);
    if (engine::Image* fill = panel.skinUnlockFillImg.Get()) fill->color = panel.fullyUnlockedColor;
  };
  TimerUtility* timers = TimerUtility::Instance();
  if (timers == nullptr) {
    finish(*this);
    return;
  }
  const engine::Ref<SkinPartialUnlockPanel> alive(this);
  animationTimerId = timers->RegisterTimer(
      animationDuration, CountdownScope::Game,
      [alive, finish](const std::string& id) {
        SkinPartialUnlockPanel* panel = alive.Get();
        if (panel != nullptr && id == panel->animationTimerId) finish(*panel);
      },
      [alive](const std::string& id, float fraction) {
        SkinPartialUnlockPanel* panel = alive.Get();
        if (panel == nullptr || id != panel->animationTimerId) return;
        const float t = std::clamp(fraction, 0.0f, 1.0f);
        // Linear step between the two ends: from 0.4 to 0.6, a fraction of 0.5 draws 0.5.
        panel->UpdateUnlockPercentVisuals(panel->fromPct + t * (panel->toPct - panel->fromPct));
      });
}

}  // namespace vantry::Game::UI
