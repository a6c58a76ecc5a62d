/*
 * Keeps the latest ray probe's result in fields: OnStart builds the layer mask that OnPhysicsStep
 * casts with, so it has to run first.
 */
#include "framework/Physics/RayCasting/DrawRayCastSegment.h"

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace vantry::Commons::Physics::RayCasting {

ENGINE_REGISTER_COMPONENT(DrawRayCastSegment, "vantry.Commons.Physics.RayCasting.DrawRayCastSegment");

void DrawRayCastSegment::OnStart() {
  maskPack = {};
  // Called from OnStart, not from a constructor, where a subclass's override of ProbedLayer would
  // not be reached.
  maskPack.SetLayer(ProbedLayer(), true);
}

void DrawRayCastSegment::OnPhysicsStep() {
  float length = range;
  if (engine::GameObject* end = rayEnd.Get()) {
    end->GetTransform().SetLocalPosition({0, 0, range});
    length = end->GetTransform().LocalPosition().z;
  }
  const engine::Transform& t = GetTransform();
  forward = t.TransformDirection({0, 0, 1});
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(t.Position(), forward, length, hit, static_cast<uint32_t>(maskPack.Value()))) {
    rayHitDistance = hit.distance;
    objectInRange.Reset(hit.Object());
    detected = true;
  } else {
    // A miss clears only the flag, so Detected() tells whether distance and object are current.
    detected = false;
  }
}

}  // namespace vantry::Commons::Physics::RayCasting
