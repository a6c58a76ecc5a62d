// The pre-run row of power-up cards: one card per power-up, made once from the card template
// when the HUD prepares its first level, refreshed at every level preparation.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "gameplay/UI/PowerUps/PowerUpContainerUI.h"

namespace vantry::Game::UI {

class PowerUpsPanelUI : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("powerUpContainerTemplate", &PowerUpsPanelUI::powerUpContainerTemplate);
  }

  // One card per entry (in list order) as children of the panel; nothing for an empty list.
  void Initialize(const std::vector<Gameplay::Systems::PowerUp*>& powerUps);
  // Each card refreshed, then the panel shown.
  void PrepareForLevel();

  const std::vector<engine::Ref<PowerUpContainerUI>>& PowerUpContainers() const { return powerUpContainers; }

  std::string powerUpContainerTemplate = "PowerUpContainer";

 private:
  std::vector<engine::Ref<PowerUpContainerUI>> powerUpContainers;
};

}  // namespace vantry::Game::UI
