/*
 * Writes the boost as a signed percentage and plays the inherited multi-text popup when the boost
 * event arrives. Its own flag guards only its own subscription, so the base class's Initialize and
 * OnDestroyed run on every call.
 */
#include "screens/Feedback/LevelEndBoostUI.h"

#include <cmath>

#include "engine/ui/Format.h"
#include "framework/UI/UIEvents/UIEvents.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::LevelEndBoostUI, "vantry.Game.UI.LevelEndBoostUI");

namespace vantry::Game::UI {

std::string LevelEndBoostUI::BoostText(float additionalBoostPercent) {
  const float percent = additionalBoostPercent * 100.0f;
  // With the default rounding mode, 0.125 becomes 12.5 and reads "+12%", while 0.375 becomes 37.5
  // and reads "+38%".
  return "+" + engine::Format::Int(static_cast<std::int64_t>(std::nearbyint(percent))) + "%";
}

void LevelEndBoostUI::Initialize() {
  PopUpMultiTextFeedbackUI::Initialize();
  if (subscribed) return;
  subscribed = true;
  UIEvents::OnLevelEndBoostApplied.Subscribe<&LevelEndBoostUI::OnLevelEndBoostApplied>(this);
}

void LevelEndBoostUI::OnDestroyed() {
  PopUpMultiTextFeedbackUI::OnDestroyed();
  if (!subscribed) return;
  subscribed = false;
  UIEvents::OnLevelEndBoostApplied.Unsubscribe<&LevelEndBoostUI::OnLevelEndBoostApplied>(this);
}

void LevelEndBoostUI::OnLevelEndBoostApplied(float additionalBoostPercent) {
  // The text is set before the popup starts, so the animation doesn't open on the previous boost.
  if (engine::Text* text = boostPercentText.Get()) text->SetText(BoostText(additionalBoostPercent));
  HandlePopUpAnimation();
}

}  // namespace vantry::Game::UI
