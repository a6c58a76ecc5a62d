/*
 * Plays one popup each time the fever mode event fires. Initialize subscribes and readies the
 * popup, PrepareForLevel passes the level reset on to it, and OnDestroyed ends the subscription.
 */
#include "screens/Feedback/FeverModeUI.h"

#include "framework/UI/UIEvents/UIEvents.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::FeverModeUI, "vantry.Game.UI.FeverModeUI");

namespace vantry::Game::UI {

void FeverModeUI::Initialize() {
  // The flag keeps a repeated Initialize from subscribing twice, while the popup is initialised on
  // each call.
  if (!subscribed) {
    subscribed = true;
    UIEvents::OnFeverModeStarted.Subscribe<&FeverModeUI::OnFeverModeStarted>(this);
  }
  if (auto* popup = feverModeStartedFeedbackUI.Get()) popup->Initialize();
}

void FeverModeUI::PrepareForLevel() {
  if (auto* popup = feverModeStartedFeedbackUI.Get()) popup->PrepareForLevel();
}

void FeverModeUI::OnDestroyed() {
  if (!subscribed) return;
  subscribed = false;
  UIEvents::OnFeverModeStarted.Unsubscribe<&FeverModeUI::OnFeverModeStarted>(this);
}

void FeverModeUI::OnFeverModeStarted(float) {
  if (auto* popup = feverModeStartedFeedbackUI.Get()) popup->HandlePopUpAnimation();
}

}  // namespace vantry::Game::UI
