/*
 * Tests the layer before the component, so objects on other layers are turned away without a
 * component lookup; both tests must pass to yield a rider.
 */
#include "gameplay/Collectibles/RiderContact.h"

#include "engine/core/GameObject.h"
#include "gameplay/Utility/LayerMaskUtility.h"

namespace vantry::Game::Gameplay {

Player::PlayerCharacter* RiderOf(engine::Collider& other) {
  engine::GameObject& object = other.GetGameObject();
  if (object.Layer() != Utility::LayerMaskUtility::GetLayerNumber(Utility::LayerMaskUtility::PlayerLayerName)) {
    return nullptr;
  }
  return object.GetComponent<Player::PlayerCharacter>();
}

}  // namespace vantry::Game::Gameplay
