// A static triangle-mesh collider (rail strips, level geometry), in its object's local space.
// Always static, even under a Rigidbody. The mesh is shared and not copied; world scale is not
// applied (meshes are built at their final size). Without a mesh the collider has no entry.
#pragma once
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/TriangleMesh.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  const std::shared_ptr<const physics::TriangleMesh>& Mesh() const { return mesh_; }
  // Replaces the mesh and rebuilds the entry.
  void SetMesh(std::shared_ptr<const physics::TriangleMesh> mesh);
  // The surface material (none by default); see PhysicMaterial.h for what the world makes of it.
  const std::shared_ptr<const PhysicMaterial>& SharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<const PhysicMaterial> material) { material_ = std::move(material); }

 protected:
  physics::ColliderId CreateShape(physics::World& world, const physics::ColliderDesc& desc) override;
  bool SweepSphere(const physics::SphereSweep& sweep, physics::SphereSweep::Hit& hit) const override;
  bool CanAttach() const override { return false; }

 private:
  std::shared_ptr<const physics::TriangleMesh> mesh_;
  std::shared_ptr<const PhysicMaterial> material_;
};

}  // namespace engine
