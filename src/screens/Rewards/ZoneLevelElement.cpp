/*
 * Paints one level cell from values the caller has already worked out, keeping them for the
 * getters and writing them to whichever widgets are bound.
 */
#include "screens/Rewards/ZoneLevelElement.h"

#include <string>

#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::ZoneLevelElement, "vantry.Game.UI.ZoneLevelElement");

namespace vantry::Game::UI {

void ZoneLevelElement::SetupElement(int number, bool enableOverlayIcon, LevelState levelState) {
  levelNumber = number;
  state = levelState;
  overlay = enableOverlayIcon;
  if (engine::Text* text = levelNumberTxt.Get()) text->SetText(std::to_string(number));
  // Switched on every call, so a cell reused for another level loses its earlier mark.
  if (engine::Image* icon = overlayIcon.Get()) icon->GetGameObject().SetActive(enableOverlayIcon);
  engine::Image* background = bgImageFill.Get();
  if (background == nullptr) return;
  switch (levelState) {
    case LevelState::Passed: background->color = passedLevelColor; break;
    case LevelState::Current: background->color = currentLevelColor; break;
    case LevelState::Upcoming: background->color = upcomingLevelColor; break;
  }
}

// Changes only the picture; whether the icon shows is left to SetupElement.
void ZoneLevelElement::SetOverlayIconSprite(const engine::Sprite& sprite) {
  if (engine::Image* icon = overlayIcon.Get()) icon->sprite = sprite;
}

}  // namespace vantry::Game::UI
