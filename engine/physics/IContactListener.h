// Receives the contact and trigger events of a World step. Implemented by the glue that turns
// them into component callbacks.
#pragma once
#include "engine/physics/PhysicsTypes.h"

namespace engine::physics {

enum class Phase { Begin, Stay, End };

class IContactListener {
 public:
  virtual ~IContactListener() = default;

  // Called from World::Step after the simulation, on the calling thread, in this fixed order:
  // all contact ends, then contact stays, then contact begins, then trigger exits, trigger stays,
  // trigger enters; inside each group in the order of the pairs' collider ids. A pair gets at
  // most one event per step (never Begin and Stay together). End carries the last point and
  // normal seen. A handler may change velocities, poses, layers, shapes and enabled/active
  // flags, create and destroy colliders and bodies; the changes take effect from the next step or
  // query. Events still queued for a collider that a handler disabled, deactivated or destroyed
  // are dropped. A handler must not call Step. An exception from a handler is logged and the
  // dispatch goes on with the next event.
  virtual void OnContact(Phase phase, const Contact& contact) = 0;
  virtual void OnTrigger(Phase phase, const TriggerPair& pair) = 0;
};

}  // namespace engine::physics
