/*
 * Announces a change of default gravity by picking one of two texts and gradients and then playing
 * a popup. The event handler compares the old and new vectors, colours the label, sets the words
 * and starts the animation, in that order, so the popup starts with its new look. PrepareForLevel
 * decides for each level whether the object is shown at all.
 */
#include "screens/Feedback/GravityChangeUI.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "screens/Results/LevelResultSeams.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::GravityChangeUI, "vantry.Game.UI.GravityChangeUI");

namespace vantry::Game::UI {

void TextGradient::ApplyTo(engine::Text& text) const {
  text.enableGradient = true;
  text.topLeft = topLeft;
  text.topRight = topRight;
  text.bottomLeft = bottomLeft;
  text.bottomRight = bottomRight;
}

bool GravityChangeUI::IsLowered(const glm::vec3& previous, const glm::vec3& next) {
  // Squared lengths order the same way as lengths, so no square root is needed. Only strength
  // counts, not direction: from (0, -10, 0) to (0, 5, 0) compares 25 with 100 and is lowered.
  return glm::dot(next, next) < glm::dot(previous, previous);
}

void GravityChangeUI::Initialize() {
  if (!isInitialized) UIEvents::OnDefaultGravityUiUpdateRequest.Subscribe<&GravityChangeUI::OnDefaultGravityUiUpdateRequest>(this);
  if (auto* popup = gravityChangeFeedbackUI.Get()) popup->Initialize();
  isInitialized = true;
}

void GravityChangeUI::PrepareForLevel() {
  // Runs before the switch is read, so the event subscription exists even on a level where the
  // object is hidden.
  if (!isInitialized) Initialize();
  if (!LevelResults::AbSwitch("bonusLevelsEnabled")) {
    GetGameObject().SetActive(false);
    return;
  }
  GetGameObject().SetActive(true);
  if (auto* popup = gravityChangeFeedbackUI.Get()) popup->PrepareForLevel();
}

void GravityChangeUI::OnDestroyed() {
  if (!isInitialized) return;
  isInitialized = false;
  UIEvents::OnDefaultGravityUiUpdateRequest.Unsubscribe<&GravityChangeUI::OnDefaultGravityUiUpdateRequest>(this);
}

void GravityChangeUI::TriggerPopupAnimation() {
  if (auto* popup = gravityChangeFeedbackUI.Get()) popup->HandlePopUpAnimation();
}

void GravityChangeUI::OnDefaultGravityUiUpdateRequest(glm::vec3 previous, glm::vec3 next) {
  const bool lowered = IsLowered(previous, next);
  if (engine::Text* label = gravityText.Get()) (lowered ? gravityLoweredGradientColors : gravityIncreasedGradientColors).ApplyTo(*label);
  if (auto* popup = gravityChangeFeedbackUI.Get()) popup->UpdateText(lowered ? gravityLoweredText : gravityIncreasedText);
  TriggerPopupAnimation();
}

}  // namespace vantry::Game::UI
