/*
 * Builds one card per power-up from a template, keeps references to them, and refreshes them all
 * before showing the panel for a level.
 */
#include "gameplay/UI/PowerUps/PowerUpsPanelUI.h"

#include "engine/assets/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::PowerUpsPanelUI, "vantry.Game.UI.PowerUpsPanelUI");

namespace vantry::Game::UI {

// Cards are appended, so a second call would add another set.
void PowerUpsPanelUI::Initialize(const std::vector<Gameplay::Systems::PowerUp*>& powerUps) {
  for (Gameplay::Systems::PowerUp* powerUp : powerUps) {
    engine::GameObject* card = engine::InstantiateTemplate(powerUpContainerTemplate, &GetGameObject());
    PowerUpContainerUI* container = card->GetComponent<PowerUpContainerUI>();
    if (container == nullptr) {
      engine::Log::Error("[PowerUpsPanelUI] the card template " + powerUpContainerTemplate + " has no PowerUpContainerUI");
      engine::Destroy(card);
      // Every card uses the same template, so the remaining ones would fail alike.
      return;
    }
    container->Initialize(powerUp);
    powerUpContainers.emplace_back(container);
  }
}

void PowerUpsPanelUI::PrepareForLevel() {
  for (const engine::Ref<PowerUpContainerUI>& card : powerUpContainers) {
    if (PowerUpContainerUI* container = card.Get()) container->PrepareForLevel();
  }
  // Shown last, once the cards hold current values.
  GetGameObject().SetActive(true);
}

}  // namespace vantry::Game::UI
