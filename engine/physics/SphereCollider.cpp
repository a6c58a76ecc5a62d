/*
 * Keeps the unscaled radius and gives the world radius times MaxScale(), both at creation and when
 * the radius is set; the sweep reads the scaled value back from the world.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/Physics.h"
#include "engine/physics/World.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SphereCollider, "engine.SphereCollider");

void SphereCollider::SetRadius(float r) {
  radius = r;
  if (Id()) Physics::World().SetSphereRadius(Id(), radius * MaxScale());
}

physics::ColliderId SphereCollider::CreateShape(physics::World& world, const physics::ColliderDesc& desc) {
  return world.CreateSphere(desc, radius * MaxScale());
}

bool SphereCollider::SweepSphere(const physics::SphereSweep& sweep, physics::SphereSweep::Hit& hit) const {
  const physics::World& world = Physics::World();
  const Vector3 c = world.ColliderWorldPose(Id()).position;
  // Equal end points make the round segment a sphere.
  return sweep.RoundSegment(c, c, world.Radius(Id()), hit);
}

}  // namespace engine
