/*
 * Shows and hides the magnet through its object's active flag, and gives the point that pulled
 * pickups fly to.
 */
#include "gameplay/Player/CollectibleMagnet.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenAnimationComponent.h"
#include "gameplay/Player/RiderServices.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::Gameplay::Player::CollectibleMagnet, "vantry.Game.Gameplay.Player.CollectibleMagnet");

namespace vantry::Game::Gameplay::Player {

glm::vec3 CollectibleMagnet::Position() const {
  const engine::GameObject* root = magnetRoot.Get();
  return (root != nullptr ? root->GetTransform() : GetTransform()).Position();
}

bool CollectibleMagnet::IsVisible() const { return GetGameObject().ActiveSelf(); }

void CollectibleMagnet::ToggleMagnetVisuals(bool isVisible, bool isSpawning) {
  engine::GameObject& visual = GetGameObject();
  // A repeated show ends here, so topping up a visible magnet replays neither the halves nor the
  // effect.
  if (visual.ActiveSelf() == isVisible) return;
  visual.SetActive(isVisible);
  if (!isVisible || !isSpawning) return;
  for (engine::TweenAnimationComponent* half : {leftMagnetAnim.Get(), rightMagnetAnim.Get()}) {
    if (half == nullptr) continue;
    // Rewound first, so that each new appearance plays from the beginning.
    half->Rewind();
    half->Play();
  }
  RiderServices::InvokeFx(Fx::FxEventTypes::Magnet_Activation);
}

}  // namespace vantry::Game::Gameplay::Player
