/*
 * Ties a shared triangle mesh to the collider's entry in the world; while no mesh is set, no entry
 * is made and sweeps miss.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/Physics.h"
#include "engine/physics/World.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshCollider, "engine.MeshCollider");

void MeshCollider::SetMesh(std::shared_ptr<const physics::TriangleMesh> mesh) {
  mesh_ = std::move(mesh);
  Rebuild();
}

physics::ColliderId MeshCollider::CreateShape(physics::World& world, const physics::ColliderDesc& desc) {
  if (!mesh_) return {};
  return world.CreateMesh(desc, mesh_);
}

bool MeshCollider::SweepSphere(const physics::SphereSweep& sweep, physics::SphereSweep::Hit& hit) const {
  if (!mesh_) return false;
  // The sweep needs the entry's pose because the mesh stays in local space.
  return sweep.Mesh(Physics::World().ColliderWorldPose(Id()), *mesh_, hit);
}

}  // namespace engine
