/*
 * Supplies a capsule to the physics world and sweeps spheres against it. Radius and height are
 * multiplied by the object's world scale on the way in, while the sweep reads them back from the
 * world and so tests the shape held there. New radii and heights go into an existing entry, but a
 * new direction rebuilds it.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/World.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CapsuleCollider, "engine.CapsuleCollider");

float CapsuleCollider::ScaledRadius() const {
  const Vector3 s = glm::abs(Scale());
  const int axis = std::clamp(direction, 0, 2);
  // These are the two axes across the capsule, and the larger scale wins: scale (1, 2, 3) with
  // direction 1 triples the radius.
  const float a = s[(axis + 1) % 3], b = s[(axis + 2) % 3];
  return radius * std::max(a, b);
}

float CapsuleCollider::ScaledHeight() const {
  return height * std::abs(Scale()[std::clamp(direction, 0, 2)]);
}

void CapsuleCollider::SetRadius(float r) {
  radius = r;
  if (Id()) Physics::World().SetCapsule(Id(), ScaledRadius(), ScaledHeight());
}

void CapsuleCollider::SetHeight(float h) {
  height = h;
  if (Id()) Physics::World().SetCapsuleHeight(Id(), ScaledHeight());
}

void CapsuleCollider::SetDirection(int axis) {
  direction = std::clamp(axis, 0, 2);
  Rebuild();
}

physics::ColliderId CapsuleCollider::CreateShape(physics::World& world, const physics::ColliderDesc& desc) {
  return world.CreateCapsule(desc, ScaledRadius(), ScaledHeight(), std::clamp(direction, 0, 2));
}

bool CapsuleCollider::SweepSphere(const physics::SphereSweep& sweep, physics::SphereSweep::Hit& hit) const {
  const physics::World& world = Physics::World();
  const physics::Pose pose = world.ColliderWorldPose(Id());
  const float r = world.Radius(Id());
  // Distance from the middle to each cap centre: height 2 and radius 0.5 give 0.5, while height
  // 0.8 gives 0, a sphere.
  const float half = std::max(0.0f, world.CapsuleHeight(Id()) * 0.5f - r);
  Vector3 axis(0);
  axis[std::clamp(direction, 0, 2)] = 1;
  const Vector3 offset = pose.rotation * axis * half;
  return sweep.RoundSegment(pose.position - offset, pose.position + offset, r, hit);
}

}  // namespace engine
