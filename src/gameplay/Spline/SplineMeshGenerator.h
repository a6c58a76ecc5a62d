// Builds a road-profile mesh (a flat deck with side skirts, three sub-meshes: deck, skirts, caps)
// along a BezierSpline and rebuilds it whenever the spline raises OnUpdated while this component
// is enabled. In a scene it builds once at its start and draws through its mesh filter.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshData.h"
#include "gameplay/Spline/BezierSpline.h"

namespace engine {
class MeshFilter;
}

namespace vantry::Commons::Extras::Spline {

class SplineMeshGenerator : public engine::Component {
 public:
  using Vector3 = engine::Vector3;

  SplineMeshGenerator() = default;
  ~SplineMeshGenerator() override;

  // Editor fields.
  engine::Ref<engine::MeshFilter> meshFilter;
  engine::Ref<BezierSpline> spline;
  float stepLength = 1;
  float width = 1;  // half-width
  float height = 0.2f;
  float uvStepLength = 1;
  bool hasZeroHeightBase = false;

  template <class F>
  static void Describe(F& f) {
    f.Field("meshFilter", &SplineMeshGenerator::meshFilter);
    f.Field("spline", &SplineMeshGenerator::spline);
    f.Field("stepLength", &SplineMeshGenerator::stepLength);
    f.Field("width", &SplineMeshGenerator::width);
    f.Field("height", &SplineMeshGenerator::height);
    f.Field("uvStepLength", &SplineMeshGenerator::uvStepLength);
    f.Field("hasZeroHeightBase", &SplineMeshGenerator::hasZeroHeightBase);
  }

  // Results.
  std::vector<std::vector<uint32_t>> vertexIndicesBySegment;
  std::vector<Vector3> originalVerticePositions;
  std::vector<Vector3> vertices;
  std::array<std::vector<uint32_t>, 3> indices;
  std::vector<engine::Vector2> uvs;
  std::vector<Vector3> normals;
  std::optional<engine::MeshData> mesh;

  // Subscribe to / unsubscribe from the spline's OnUpdated (only with a spline set).
  void OnEnabled() override;
  void OnDisabled() override;
  // In a scene: the first build (the spline's tables are brought up to date, which rebuilds).
  void OnStart() override;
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
  engine::Ref<BezierSpline> subscribedTo;
};

}  // namespace vantry::Commons::Extras::Spline
