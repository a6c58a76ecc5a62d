// Sweeps an elliptic tube along a BezierSpline (in the spline's local space) into mesh data with
// three sub-meshes: body, start cap, end cap. A plain class with the generator's editor fields;
// the scene component wraps it and puts the mesh on its mesh filter.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/MeshData.h"
#include "gameplay/Spline/BezierSpline.h"
#include "gameplay/Spline/MeshTools.h"

namespace vantry::Utility::SplineTubeMeshGenerator {

class SplineTubeMeshGenerator {
 public:
  using Vector3 = engine::Vector3;
  using BezierSpline = vantry::Commons::Extras::Spline::BezierSpline;

  virtual ~SplineTubeMeshGenerator() = default;

  // Editor fields.
  BezierSpline* spline = nullptr;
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

  // mesh := GenerateMesh(0) (after bringing the spline's tables up to date).
  virtual void CreateMesh();
  // One tube whose centre line is the spline moved sideways by splineOffset; none when the spline
  // has no length. Throws std::invalid_argument without a spline or with fewer than 3 vertices
  // around a ring.
  std::optional<engine::MeshData> GenerateMesh(float splineOffset);
  void CreateCaps(uint32_t startVertIdx, float splineOffset);

 protected:
  // Side vector of a tube frame for tangent t (never zero).
  Vector3 SideVector(const Vector3& tangent) const;
};

}  // namespace vantry::Utility::SplineTubeMeshGenerator
