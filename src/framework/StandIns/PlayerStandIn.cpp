/*
 * Turns input into a level result while the player is active; a tap wins when both inputs arrive
 * in one frame.
 */
#include "framework/StandIns/PlayerStandIn.h"

#include "engine/input/Input.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::StandIns::PlayerStandIn, "vantry.Game.StandIns.PlayerStandIn");

namespace vantry::Game::StandIns {

void PlayerStandIn::OnFrame() {
  if (!active) return;
  if (engine::Input::PointerWentDown()) {
    CompleteLevel();
  } else if (engine::Input::BackPressed()) {
    FailLevel();
  }
}

}  // namespace vantry::Game::StandIns
