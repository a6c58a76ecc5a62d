/*
 * Fires a subclass's animation the first time the player enters the trigger and re-arms it
 * whenever a level is created. Initialize subscribes to the level event and resolves the player
 * layer; OnTriggerEnter then sets the flag that OnLevelCreated clears.
 */
#include "gameplay/Utility/VicinityTriggeredAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/Levels/LevelEvents.h"
#include "gameplay/Player/PlayerCharacter.h"
#include "gameplay/Utility/LayerMaskUtility.h"

namespace vantry::Game::Utility {

void VicinityTriggeredAnimation::Initialize() {
  if (isInitialized) return;
  Commons::Levels::LevelEvents::OnLevelCreated.Subscribe<&VicinityTriggeredAnimation::OnLevelCreated>(this);
  // The layer registry must already be filled, or this lookup throws.
  playerLayer = LayerMaskUtility::GetLayerNumber(LayerMaskUtility::PlayerLayerName);
  isInitialized = true;
}

void VicinityTriggeredAnimation::OnLevelCreated(int /*levelIndex*/) {
  hasAnimationBeenTriggered = false;
  ResetAnimation();
}

void VicinityTriggeredAnimation::OnTriggerEnter(engine::Collider& other) {
  if (hasAnimationBeenTriggered) return;
  engine::GameObject& object = other.GetGameObject();
  // The cheap layer test comes first, so the component lookup runs only for objects on the player
  // layer.
  if (object.Layer() != playerLayer || object.GetComponent<Gameplay::Player::PlayerCharacter>() == nullptr) return;
  PlayAnimation();
  hasAnimationBeenTriggered = true;
}

void VicinityTriggeredAnimation::OnDestroyed() {
  // An instance destroyed before it was initialised has no subscription to remove.
  if (isInitialized) Commons::Levels::LevelEvents::OnLevelCreated.Unsubscribe<&VicinityTriggeredAnimation::OnLevelCreated>(this);
}

}  // namespace vantry::Game::Utility
