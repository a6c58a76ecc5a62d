/*
 * Passes presses and drags on this screen area to the podium's controller, which is looked up anew
 * for each event.
 */
#include "store/Podium/PodiumDragArea.h"

#include "framework/Init/GameSystems.h"

namespace vantry::Game::Gameplay::Systems::PodiumSystem {

ENGINE_REGISTER_COMPONENT(PodiumDragArea, "vantry.Game.Gameplay.Systems.PodiumSystem.PodiumDragArea");

namespace {
// Null while there is no podium system or its controller reference is empty; both handlers then
// drop the event.
PodiumController* Podium() {
  const auto& system = ProjectInitializer::Init::GameSystems::PodiumDisplaySystem;
  return system ? system->Controller() : nullptr;
}
}  // namespace

void PodiumDragArea::OnPointerDown(engine::PointerEventData& data) {
  if (PodiumController* podium = Podium()) podium->OnPointerDown(data);
}

void PodiumDragArea::OnDrag(engine::PointerEventData& data) {
  if (PodiumController* podium = Podium()) podium->OnDrag(data);
}

}  // namespace vantry::Game::Gameplay::Systems::PodiumSystem
