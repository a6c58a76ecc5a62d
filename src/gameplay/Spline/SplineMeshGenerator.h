// Builds a road-profile mesh (a flat deck with side skirts) along a BezierSpline and rebuilds it
// whenever the spline raises OnUpdated. A plain class: the scene component wraps it and calls
// OnEnable/OnDisable from its own enable and disable callbacks.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/MeshData.h"
#include "gameplay/Spline/BezierSpline.h"

namespace vantry::Commons::Extras::Spline {

class SplineMeshGenerator {
 public:
  using Vector3 = engine::Vector3;

  SplineMeshGenerator() = default;
  SplineMeshGenerator(const SplineMeshGenerator&) = delete;
  SplineMeshGenerator& operator=(const SplineMeshGenerator&) = delete;
  ~SplineMeshGenerator();

  // Editor fields.
  BezierSpline* spline = nullptr;
  float stepLength = 1;
  float width = 1;  // half-width
  float height = 0.2f;
  float uvStepLength = 1;
  bool hasZeroHeightBase = false;

  // Results.
  std::vector<std::vector<uint32_t>> vertexIndicesBySegment;
  std::vector<Vector3> originalVerticePositions;
  std::vector<Vector3> vertices;
  std::array<std::vector<uint32_t>, 3> indices;
  std::vector<engine::Vector2> uvs;
  std::vector<Vector3> normals;
  std::optional<engine::MeshData> mesh;

  // Subscribe to / unsubscribe from the spline's OnUpdated (only with a spline set).
  void OnEnable();
  void OnDisable();
  // Rebuilds the mesh from the spline's tables. Throws std::invalid_argument with a step length
  // that is not positive.
  void OnSplineUpdate();
  // Moves the deck edge vertices of the segments within the first crossOverValue units by the
  // offset from their stored positions.
  void SetCrossOverDistance(float crossOverValue, const Vector3& crossoverOffset);
  void ApplyCrossoverOffset(const std::vector<uint32_t>& vertexIndices, const Vector3& crossoverOffset);

 private:
  void CreateCap(const Vector3& pos, const Vector3& dir, const Vector3& up, bool isReversed);
  void Apply();
  int subscription = 0;
  BezierSpline* subscribedTo = nullptr;
};

}  // namespace vantry::Commons::Extras::Spline
