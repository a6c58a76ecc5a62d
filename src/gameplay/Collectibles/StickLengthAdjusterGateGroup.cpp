/*
 * Links the child gates through their trigger event, so that one contact switches off the whole
 * set, the entered gate included.
 */
#include "gameplay/Collectibles/StickLengthAdjusterGateGroup.h"

#include "engine/core/GameObject.h"

namespace vantry::Game::Gameplay {

ENGINE_REGISTER_COMPONENT(StickLengthAdjusterGateGroup, "vantry.Game.Gameplay.StickLengthAdjusterGateGroup");

void StickLengthAdjusterGateGroup::OnStart() {
  // Emptied first so that a repeated start does not list a gate twice.
  gates.clear();
  for (StickLengthAdjusterGate* gate : GetGameObject().GetComponentsInChildren<StickLengthAdjusterGate>()) {
    gates.emplace_back(gate);
    gate->Initialize();
    gate->OnPlayerTriggeredGate.Subscribe<&StickLengthAdjusterGateGroup::OnPlayerTriggeredGateInGroup>(this);
  }
}

void StickLengthAdjusterGateGroup::OnDisabled() {
  for (const auto& ref : gates) {
    // Each reference is checked because a gate may be destroyed before its group.
    if (StickLengthAdjusterGate* gate = ref.Get()) {
      gate->OnPlayerTriggeredGate.Unsubscribe<&StickLengthAdjusterGateGroup::OnPlayerTriggeredGateInGroup>(this);
    }
  }
}

void StickLengthAdjusterGateGroup::OnPlayerTriggeredGateInGroup(StickLengthAdjusterGate* /*triggeredGate*/) {
  for (const auto& ref : gates) {
    // Only the colliders go off; the gates stay visible.
    if (StickLengthAdjusterGate* gate = ref.Get()) gate->ToggleActiveState(false);
  }
}

}  // namespace vantry::Game::Gameplay
