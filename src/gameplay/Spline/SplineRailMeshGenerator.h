// Builds a rail from a BezierSpline: two tubes railWidth apart merged into one render mesh (one
// sub-mesh), and the collider strip that covers both (four sub-meshes). A scene component on the
// rail object: at level load it puts the render mesh on its mesh filter and the strip, with the
// collider material, on its mesh collider.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"
#include "engine/physics/PhysicMaterial.h"
#include "gameplay/Spline/SplineColliderSurfaceGenerator.h"
#include "gameplay/Spline/SplineTubeMeshGenerator.h"

namespace engine {
class MeshCollider;
}

namespace vantry::Utility::SplineTubeMeshGenerator {

class SplineRailMeshGenerator : public SplineTubeMeshGenerator {
 public:
  using ColliderGenerator = vantry::Editor::Game::Spline::SplineColliderSurfaceGenerator;

  // Editor fields.
  float railWidth = 4;  // distance between the tube centres
  bool overwriteSavedMesh = true;
  ColliderGenerator::Settings colliderSettings;
  engine::Ref<engine::MeshCollider> meshCollider;
  engine::AssetRef<engine::PhysicMaterial> colliderMaterial;  // "settings/RailPhysicMaterial"
  std::string objectName;  // the name for the meshes outside a scene (in one, the object's)

  template <class F>
  static void Describe(F& f) {
    SplineTubeMeshGenerator::Describe(f);
    f.Field("railWidth", &SplineRailMeshGenerator::railWidth);
    f.Field("overwriteSavedMesh", &SplineRailMeshGenerator::overwriteSavedMesh);
    f.Field("colliderSettings", &SplineRailMeshGenerator::colliderSettings);
    f.Field("meshCollider", &SplineRailMeshGenerator::meshCollider);
    f.Field("colliderMaterial", &SplineRailMeshGenerator::colliderMaterial);
  }

  // Results.
  std::optional<ColliderGenerator> splineColliderSurfaceGenerator;
  engine::MeshData colliderMesh;
  std::string colliderMeshName;
  std::string renderMeshName;

  float RailWidth() const { return railWidth; }

  // Rebuilds the spline's tables (always: the points may have just changed), the collider strip
  // (railWidth + 2 radiusX wide, its top radiusY above the spline) and the two tubes at
  // -railWidth/2 and +railWidth/2, merged into `mesh` as one sub-mesh; then hands them to the
  // mesh filter and the mesh collider when those are set.
  void CreateMesh() override;
  // Meshes are regenerated at level load rather than stored, so this hands the mesh back.
  engine::MeshData& SaveOrRetrieveMesh(engine::MeshData& generated, std::string_view directory) const;
  // The object's name without a trailing " (n)" copy counter: "Rail (3)" and "Rail(3)" give "Rail".
  std::string GetTrimmedTransformName() const;
};

}  // namespace vantry::Utility::SplineTubeMeshGenerator
