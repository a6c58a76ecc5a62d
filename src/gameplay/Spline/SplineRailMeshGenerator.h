// Builds a rail from a BezierSpline: two tubes railWidth apart merged into one render mesh, and
// the collider strip that covers both. A plain class: the scene component wraps it, puts the
// render mesh on its mesh filter and the strip on its mesh collider.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "gameplay/Spline/SplineColliderSurfaceGenerator.h"
#include "gameplay/Spline/SplineTubeMeshGenerator.h"

namespace vantry::Utility::SplineTubeMeshGenerator {

class SplineRailMeshGenerator : public SplineTubeMeshGenerator {
 public:
  using ColliderGenerator = vantry::Editor::Game::Spline::SplineColliderSurfaceGenerator;

  // Editor fields.
  float railWidth = 4;  // distance between the tube centres
  bool overwriteSavedMesh = true;
  ColliderGenerator::Settings colliderSettings;
  std::string objectName;  // the rail object's name, for the mesh names

  // Results.
  std::optional<ColliderGenerator> splineColliderSurfaceGenerator;
  engine::MeshData colliderMesh;
  std::string colliderMeshName;
  std::string renderMeshName;

  float RailWidth() const { return railWidth; }

  // Rebuilds the spline's tables (always: the points may have just changed), the collider strip
  // (railWidth + 2 radiusX wide, its top radiusY above the spline) and the two tubes at
  // -railWidth/2 and +railWidth/2, merged into `mesh` as one triangle list.
  void CreateMesh() override;
  // Meshes are regenerated at level load rather than stored, so this hands the mesh back.
  engine::MeshData& SaveOrRetrieveMesh(engine::MeshData& generated, std::string_view directory) const;
  // The object's name without a trailing " (n)" copy counter: "Rail (3)" and "Rail(3)" give "Rail".
  std::string GetTrimmedTransformName() const;
};

}  // namespace vantry::Utility::SplineTubeMeshGenerator
