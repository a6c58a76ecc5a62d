/*
 * Traces a trigger contact and passes it on to the rider when the collider resolves to one;
 * contacts from other colliders are ignored.
 */
#include "gameplay/LevelEnd/LevelEndInitiator.h"

#include "gameplay/Collectibles/RiderContact.h"
#include "gameplay/Collectibles/TrackTrace.h"

namespace vantry::Game::Gameplay {

ENGINE_REGISTER_COMPONENT(LevelEndInitiator, "vantry.Game.Gameplay.LevelEndInitiator");

void LevelEndInitiator::OnTriggerEnter(engine::Collider& other) {
  Player::PlayerCharacter* rider = RiderOf(other);
  if (rider == nullptr) return;
  TraceTrackObject("levelend", "initiated", *this, "");
  rider->OnTriggeredLevelEndInitiator();
}

}  // namespace vantry::Game::Gameplay
