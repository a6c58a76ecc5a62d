// Sweeps an elliptic tube along a BezierSpline (in the spline's local space) into mesh data with
// three sub-meshes: body, start cap, end cap. A scene component: in a scene it builds its mesh
// when its object is created (level load) and puts it on its mesh filter.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshData.h"
#include "gameplay/Spline/BezierSpline.h"
#include "gameplay/Spline/MeshTools.h"

namespace engine {
class MeshFilter;
class MeshRenderer;
}  // namespace engine

namespace vantry::Utility::SplineTubeMeshGenerator {

class SplineTubeMeshGenerator : public engine::Component {
 public:
  using Vector3 = engine::Vector3;
  using BezierSpline = vantry::Commons::Extras::Spline::BezierSpline;

  // Editor fields.
  engine::Ref<BezierSpline> spline;
  engine::Ref<engine::MeshFilter> meshFilter;
  engine::Ref<engine::MeshRenderer> meshRenderer;
  float radiusY = 0.4f;
  float radiusX = 0.4f;
  int radialResolution = 6;
  float lengthResolution = 2;
  Vector3 forward{0, 0, 1};
  float binormalUpAngleAllowance = 10;
  float uvTileDistance = 1;

  // Results of the last generation.
  float stepLength = 0.5f;
  std::optional<engine::MeshData> mesh;
  std::vector<Vector3> vertices, normals;
  std::vector<engine::Vector2> uvs;
  std::vector<uint32_t> bodyTriIndices, startCapTriIndices, endCapTriIndices;
  Vector3 prevBinormal{0};  // kept across generations
  float highestPointLocal = 0, lowestPointLocal = 0;

  template <class F>
  static void Describe(F& f) {
    f.Field("spline", &SplineTubeMeshGenerator::spline);
    f.Field("meshFilter", &SplineTubeMeshGenerator::meshFilter);
    f.Field("meshRenderer", &SplineTubeMeshGenerator::meshRenderer);
    f.Field("radiusY", &SplineTubeMeshGenerator::radiusY);
    f.Field("radiusX", &SplineTubeMeshGenerator::radiusX);
    f.Field("radialResolution", &SplineTubeMeshGenerator::radialResolution);
    f.Field("lengthResolution", &SplineTubeMeshGenerator::lengthResolution);
    f.Field("forward", &SplineTubeMeshGenerator::forward);
    f.Field("binormalUpAngleAllowance", &SplineTubeMeshGenerator::binormalUpAngleAllowance);
    f.Field("uvTileDistance", &SplineTubeMeshGenerator::uvTileDistance);
  }

  // Level load: CreateMesh. Throws std::invalid_argument naming the object without a spline.
  void OnCreated() override;

  // mesh := GenerateMesh(0) (after bringing the spline's tables up to date); the mesh filter, when
  // set, draws it.
  virtual void CreateMesh();
  bool HasMesh() const { return mesh.has_value(); }
  float HighestPointLocal() const { return highestPointLocal; }
  float LowestPointLocal() const { return lowestPointLocal; }
  // One tube whose centre line is the spline moved sideways by splineOffset; none when the spline
  // has no length. Throws std::invalid_argument without a spline or with fewer than 3 vertices
  // around a ring.
  std::optional<engine::MeshData> GenerateMesh(float splineOffset);
  void CreateCaps(uint32_t startVertIdx, float splineOffset);

 protected:
  // Side vector of a tube frame for tangent t (never zero).
  Vector3 SideVector(const Vector3& tangent) const;
  // The spline, or std::invalid_argument naming the object.
  BezierSpline& RequireSpline() const;
  // Hands mesh data to the mesh filter (when set); none clears it.
  void ShowOnMeshFilter(const std::optional<engine::MeshData>& data) const;
};

}  // namespace vantry::Utility::SplineTubeMeshGenerator
