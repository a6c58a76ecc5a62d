/*
 * Passes each trigger entry on to the effects bus as one event, and does nothing when the link
 * gives no bus.
 */
#include "framework/Gameplay/Fx/PhysicsTriggerSoundTrigger.h"

#include "framework/Gameplay/Fx/FxSystem.h"

namespace vantry::Game::Gameplay::Fx {

ENGINE_REGISTER_COMPONENT(PhysicsTriggerSoundTrigger, "vantry.Game.Gameplay.Fx.PhysicsTriggerSoundTrigger");

void PhysicsTriggerSoundTrigger::OnTriggerEnter(engine::Collider& /*other*/) {
  if (FxSystem* fx = bus.Get("PhysicsTriggerSoundTrigger", *this)) fx->Invoke(eventToTrigger);
}

}  // namespace vantry::Game::Gameplay::Fx
