/*
 * Turns a 0-to-1 share into percent text padded to two digits, so 0.05 reads "05%", and writes it
 * to the marker's label when one is set.
 */
#include "screens/Feedback/ChestIcon.h"

#include "engine/ui/Format.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::ChestIcon, "vantry.Game.UI.ChestIcon");

namespace vantry::Game::UI {

std::string ChestIcon::PercentageText(float percentage01) { return engine::Format::Zeros(percentage01 * 100.0f, 2) + "%"; }

void ChestIcon::UpdatePercentage(float percentage01) {
  if (engine::Text* text = percentageText.Get()) text->SetText(PercentageText(percentage01));
}

}  // namespace vantry::Game::UI
