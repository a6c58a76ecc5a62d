/*
 * Shows one of two popups according to how the player left a rail, and stops both when fever mode
 * starts. Initialize and OnDestroyed add and remove both event subscriptions together under one
 * flag, so they must stay matched. Either popup may be unset, and it is then passed over.
 */
#include "screens/Feedback/JumpFeedbackUI.h"

#include "framework/UI/UIEvents/UIEvents.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::JumpFeedbackUI, "vantry.Game.UI.JumpFeedbackUI");

namespace vantry::Game::UI {

using Gameplay::Player::JumpType;

void JumpFeedbackUI::Initialize() {
  if (!subscribed) {
    subscribed = true;
    UIEvents::OnPlayerJumpedOffRail.Subscribe<&JumpFeedbackUI::OnPlayerJumpedOffRail>(this);
    UIEvents::OnFeverModeStarted.Subscribe<&JumpFeedbackUI::OnFeverModeStarted>(this);
  }
  if (auto* perfect = perfectJumpFeedbackUI.Get()) perfect->Initialize();
  if (auto* good = goodJumpFeedbackUI.Get()) good->Initialize();
}

void JumpFeedbackUI::PrepareForLevel() {
  if (auto* perfect = perfectJumpFeedbackUI.Get()) perfect->PrepareForLevel();
  if (auto* good = goodJumpFeedbackUI.Get()) good->PrepareForLevel();
}

void JumpFeedbackUI::OnDestroyed() {
  if (!subscribed) return;
  subscribed = false;
  UIEvents::OnPlayerJumpedOffRail.Unsubscribe<&JumpFeedbackUI::OnPlayerJumpedOffRail>(this);
  UIEvents::OnFeverModeStarted.Unsubscribe<&JumpFeedbackUI::OnFeverModeStarted>(this);
}

void JumpFeedbackUI::OnPlayerJumpedOffRail(JumpType jumpType) {
  // Stays null for a jump type other than Perfect or Good, and for a popup that isn't set; both
  // cases end with nothing played.
  PopUpSingleTextFeedbackUI* popup = nullptr;
  if (jumpType == JumpType::Perfect) popup = perfectJumpFeedbackUI.Get();
  if (jumpType == JumpType::Good) popup = goodJumpFeedbackUI.Get();
  if (popup != nullptr) popup->HandlePopUpAnimation();
}

// Killing the animations here keeps a jump popup that is still running from sharing the screen
// with the fever mode text.
void JumpFeedbackUI::OnFeverModeStarted(float) {
  if (auto* perfect = perfectJumpFeedbackUI.Get()) perfect->KillAnimation();
  if (auto* good = goodJumpFeedbackUI.Get()) good->KillAnimation();
}

}  // namespace vantry::Game::UI
