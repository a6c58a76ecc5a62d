// The one contact test of every level object: the other collider's object is on the layer
// "Player" and carries the rider. Returns the rider, or nullptr for anything else.
#pragma once
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/Player/PlayerCharacter.h"

namespace vantry::Game::Gameplay {

Player::PlayerCharacter* RiderOf(engine::Collider& other);

}  // namespace vantry::Game::Gameplay
