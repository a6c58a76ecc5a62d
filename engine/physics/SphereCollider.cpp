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

}  // namespace engine
