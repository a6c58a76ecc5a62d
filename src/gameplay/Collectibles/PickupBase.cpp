/*
 * Turns the trigger off and on around a magnet pull and guards collection with a single flag that,
 * once set, is not cleared again.
 */
#include "gameplay/Collectibles/PickupBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace vantry::Game::Gameplay {

void PickupBase::SetTriggerEnabled(bool enabled) {
  if (engine::Collider* trigger = triggerCollider.Get()) trigger->SetEnabled(enabled);
}

void PickupBase::OnCollectiblePickedUpByMagnet() {
  SetTriggerEnabled(false);
  magnetPickUpTime = static_cast<float>(engine::Time::TimeSinceStart());
}

void PickupBase::OnCollectibleReachedMagnet() { SetTriggerEnabled(true); }

void PickupBase::OnCollectibleNoLongerPulledByMagnet() { SetTriggerEnabled(true); }

bool PickupBase::TakeOnce() {
  if (collected) return false;
  collected = true;
  return true;
}

void PickupBase::Deactivate() {
  // Set here as well, so a pickup hidden at start, without TakeOnce, also counts as collected.
  collected = true;
  GetGameObject().SetActive(false);
}

}  // namespace vantry::Game::Gameplay
