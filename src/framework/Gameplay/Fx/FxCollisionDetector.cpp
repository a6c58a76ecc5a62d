/*
 * Forwards the start of each contact to the effects bus under the kind set in `enter`. OnCreated
 * gathers the object's parts and the ground mask beforehand; the forwarding itself uses none of
 * them.
 */
#include "framework/Gameplay/Fx/FxCollisionDetector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/Gameplay/Fx/FxSystem.h"

namespace vantry::Game::Gameplay::Fx {

ENGINE_REGISTER_COMPONENT(FxCollisionDetector, "vantry.Game.Gameplay.Fx.FxCollisionDetector");

void FxCollisionDetector::OnCreated() {
  uRigidbody = GetGameObject().GetComponent<engine::Rigidbody>();
  collider = GetGameObject().GetComponent<engine::SphereCollider>();
  xform = &GetTransform();
  // An unnamed layer adds nothing to the mask.
  groundLayerMask = static_cast<int>(engine::Layers::Mask(engine::Layers::NameToLayer("Ground")) |
                                     engine::Layers::Mask(engine::Layers::NameToLayer("Default")));
  // Sized to one element, so the buffer has room for a single hit.
  hits.assign(1, engine::RaycastHit{});
}

void FxCollisionDetector::OnContactEnter(const engine::Contact& contact) {
  // Without a bus the contact is dropped.
  if (FxSystem* fx = bus.Get("FxCollisionDetector", *this)) fx->InvokeCollision(enter, contact);
}

}  // namespace vantry::Game::Gameplay::Fx
