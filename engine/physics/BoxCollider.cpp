/*
 * Feeds an oriented box to the physics world, turning full edge lengths into world-scaled half
 * extents; the absolute value keeps them positive under a mirrored scale.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/Physics.h"
#include "engine/physics/World.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider, "engine.BoxCollider");

void BoxCollider::SetSize(const Vector3& s) {
  size = s;
  // Without a world entry only the field changes, and CreateShape reads it later.
  if (Id()) Physics::World().SetBoxHalfExtents(Id(), glm::abs(size * Scale()) * 0.5f);
}

physics::ColliderId BoxCollider::CreateShape(physics::World& world, const physics::ColliderDesc& desc) {
  return world.CreateBox(desc, glm::abs(size * Scale()) * 0.5f);
}

bool BoxCollider::SweepSphere(const physics::SphereSweep& sweep, physics::SphereSweep::Hit& hit) const {
  return sweep.Box(Physics::World().ColliderWorldPose(Id()), glm::abs(size * Scale()) * 0.5f, hit);
}

}  // namespace engine
