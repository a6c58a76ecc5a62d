// A static triangle-mesh collider (rail strips, level geometry), in its object's local space.
// Always static, even under a Rigidbody. The mesh is shared and not copied; world scale is not
// applied (meshes are built at their final size). Without a mesh the collider has no entry.
#pragma once
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/TriangleMesh.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  const std::shared_ptr<const physics::TriangleMesh>& Mesh() const { return mesh_; }
  // Replaces the mesh and rebuilds the entry.
  void SetMesh(std::shared_ptr<const physics::TriangleMesh> mesh);

 protected:
  physics::ColliderId CreateShape(physics::World& world, const physics::ColliderDesc& desc) override;
  bool SweepSphere(const physics::SphereSweep& sweep, physics::SphereSweep::Hit& hit) const override;
  bool CanAttach() const override { return false; }

 private:
  std::shared_ptr<const physics::TriangleMesh> mesh_;
};

}  // namespace engine
