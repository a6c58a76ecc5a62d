// Builds a rail's collider strip: a closed box-section solid following a BezierSpline (local
// space), a cross-section every stepLength, as mesh data with four sub-meshes (top, bottom,
// sides, caps) and outward-facing triangles.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <memory>

#include "engine/physics/PhysicMaterial.h"
#include "engine/render/MeshData.h"
#include "gameplay/Spline/BezierSpline.h"

namespace engine {
class MeshCollider;
}

namespace vantry::Editor::Game::Spline {

class SplineColliderSurfaceGenerator {
 public:
  using Vector3 = engine::Vector3;
  using BezierSpline = vantry::Commons::Extras::Spline::BezierSpline;

  struct Settings {
    float height = 1;        // thickness of the strip
    float stepLength = 0.3f;  // distance between cross-sections
    float Height() const { return height; }
    float StepLength() const { return stepLength; }
    template <class F>
    static void Describe(F& f) {
      f.Field("height", &Settings::height);
      f.Field("stepLength", &Settings::stepLength);
    }
  };

  // Stores its arguments and returns GenerateSplineMesh(). The strip is `width` wide, its top
  // `verticalOffset` above the spline and its bottom `height` lower. Throws std::invalid_argument
  // without a spline or with a step length that is not positive.
  engine::MeshData GenerateMeshCollider(const Settings& settings, float width, float verticalOffset,
                                        BezierSpline* spline);
  // The same, keeping the collider and its material for UpdateMeshCollider.
  engine::MeshData GenerateMeshCollider(const Settings& settings, float width, float verticalOffset,
                                        engine::MeshCollider* meshCollider, BezierSpline* spline,
                                        std::shared_ptr<const engine::PhysicMaterial> colliderMaterial);
  engine::MeshData GenerateSplineMesh();
  // The collider's shared mesh := the strip, its material := physicMaterial.
  static void UpdateMeshCollider(engine::MeshCollider& meshCollider, const engine::MeshData& mesh,
                                 std::shared_ptr<const engine::PhysicMaterial> physicMaterial);

  Settings settings;
  engine::MeshCollider* meshCollider = nullptr;
  BezierSpline* spline = nullptr;
  std::shared_ptr<const engine::PhysicMaterial> colliderMaterial;
  std::vector<Vector3> vertices, normals;
  std::array<std::vector<uint32_t>, 4> indices;
  float width = 0, verticalOffset = 0;

 private:
  void CreateCap(const Vector3& pos, const Vector3& dir, const Vector3& normal, bool isReverse);
  // Side vector of a cross-section; keeps the previous one where the tangent is vertical.
  Vector3 Side(const Vector3& tangent);
  Vector3 previousSide{1, 0, 0};
};

}  // namespace vantry::Editor::Game::Spline
