/*
 * Passes pointer presses and releases that ShouldProcessInput accepts to the handler, along with
 * the event's position.
 */
#include "gameplay/Player/TapAndReleaseInput.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::Gameplay::Player::TapAndReleaseInput,
                          "vantry.Game.Gameplay.Player.TapAndReleaseInput");

namespace vantry::Game::Gameplay::Player {

void TapAndReleaseInput::OnPointerDown(const ::Commons::Input::PointerEventData& e) {
  if (!ShouldProcessInput(e)) return;
  if (ITapAndReleaseInputHandler* handler = inputHandler.Get()) handler->HandleTap(e.position);
}

void TapAndReleaseInput::OnPointerUp(const ::Commons::Input::PointerEventData& e) {
  if (!ShouldProcessInput(e)) return;
  // The handler is looked up on each event, so a release is dropped if it has gone since the tap.
  if (ITapAndReleaseInputHandler* handler = inputHandler.Get()) handler->HandleRelease(e.position);
}

}  // namespace vantry::Game::Gameplay::Player
