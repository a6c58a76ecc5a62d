/*
 * Sweeps a rectangular cross-section along a spline and returns the closed strip as a mesh in the
 * spline's local space. GenerateMeshCollider stores its arguments in members, which
 * GenerateSplineMesh and CreateCap then read while filling the shared vertex, normal and index
 * lists. Cross-sections are made in order from start to end, because Side falls back on the
 * previous one. Putting the result on a collider is a separate step, UpdateMeshCollider.
 */
#include "gameplay/Spline/SplineColliderSurfaceGenerator.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/MathHelpers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/TriangleMesh.h"
#include "gameplay/Spline/MeshTools.h"

namespace vantry::Editor::Game::Spline {

using engine::kUp;
using engine::Normalize;
using vantry::Commons::Extras::Spline::MeshTools;
using Space = vantry::Commons::Extras::Spline::BezierSpline::Space;

engine::MeshData SplineColliderSurfaceGenerator::GenerateMeshCollider(const Settings& newSettings, float newWidth,
                                                                      float newVerticalOffset,
                                                                      BezierSpline* newSpline) {
  settings = newSettings;
  width = newWidth;
  verticalOffset = newVerticalOffset;
  spline = newSpline;
  return GenerateSplineMesh();
}

// A tangent parallel to up has no cross product to take a side from. The last usable side is
// returned then, so the strip does not collapse on a vertical stretch.
SplineColliderSurfaceGenerator::Vector3 SplineColliderSurfaceGenerator::Side(const Vector3& tangent) {
  const Vector3 side = Normalize(glm::cross(kUp, tangent));
  if (side != Vector3(0)) previousSide = side;
  return previousSide;
}

engine::MeshData SplineColliderSurfaceGenerator::GenerateMeshCollider(
    const Settings& newSettings, float newWidth, float newVerticalOffset, engine::MeshCollider* newMeshCollider,
    BezierSpline* newSpline, std::shared_ptr<const engine::PhysicMaterial> newColliderMaterial) {
  meshCollider = newMeshCollider;
  colliderMaterial = std::move(newColliderMaterial);
  return GenerateMeshCollider(newSettings, newWidth, newVerticalOffset, newSpline);
}

void SplineColliderSurfaceGenerator::UpdateMeshCollider(engine::MeshCollider& collider, const engine::MeshData& mesh,
                                                        std::shared_ptr<const engine::PhysicMaterial> physicMaterial) {
  collider.SetSharedMaterial(std::move(physicMaterial));
  collider.SetMesh(std::make_shared<const engine::physics::TriangleMesh>(mesh));
}

engine::MeshData SplineColliderSurfaceGenerator::GenerateSplineMesh() {
  if (!spline) throw std::invalid_argument("SplineColliderSurfaceGenerator: no spline");
  // Written as a negated test so that NaN is rejected too.
  if (!(settings.stepLength > 0))
    throw std::invalid_argument("SplineColliderSurfaceGenerator: stepLength must be positive");
  // Builds tables only if there are none; after an edit the caller must update the spline first.
  // Length is read afterwards because a rebuild sets it.
  if (spline->RenderedDistances().empty()) spline->UpdateSpline(true);
  const float length = spline->Length();
  // Rounds up so the end is reached: length 1.05 with step 0.5 gives k = 3 and rings at 0, 0.5, 1
  // and 1.5, the last clamped to the path's end by the spline.
  const int k = static_cast<int>(std::ceil(length / settings.stepLength));
  vertices.clear();
  normals.clear();
  // There are k + 1 rings of 8 vertices and two caps of 4, which makes 8 * (k + 2).
  vertices.reserve(8 * static_cast<size_t>(k + 2));
  normals.reserve(8 * static_cast<size_t>(k + 2));
  for (int i = 0; i < 4; ++i) {
    indices[i].clear();
    indices[i].reserve(i == 3 ? 12 : 6 * static_cast<size_t>(k) * (i == 2 ? 2 : 1));
  }
  // Reset so that a mesh does not depend on the one generated before it.
  previousSide = {1, 0, 0};
  const float halfWidth = width / 2, top = verticalOffset, bottom = verticalOffset - settings.height;

  {
    // The tangent is taken slightly inside the path, as the derivative at the very start is zero
    // when the first handle lies on its anchor.
    const Vector3 t = spline->GetTangentsAtDistance(0.01f, Space::Local);
    const Vector3 s = Side(t);
    CreateCap(spline->GetPointAtDistance(0, Space::Local), t, Normalize(glm::cross(t, s)), false);
  }
  for (int i = 0; i <= k; ++i) {
    const float d = static_cast<float>(i) * settings.stepLength;
    const Vector3 p = spline->GetPointAtDistance(d, Space::Local);
    const Vector3 t = spline->GetTangentsAtDistance(std::max(d, 0.01f), Space::Local);
    const Vector3 s = Side(t);
    const Vector3 n = Normalize(glm::cross(t, s));
    const uint32_t v = static_cast<uint32_t>(vertices.size());
    const Vector3 corners[4] = {p - s * halfWidth + n * top, p + s * halfWidth + n * top,
                                p - s * halfWidth + n * bottom, p + s * halfWidth + n * bottom};
    // Each corner is stored twice so edges stay sharp: vertices 0 to 3 carry the top and bottom
    // normals, 4 to 7 the side normals.
    for (int copy = 0; copy < 2; ++copy)
      for (const Vector3& c : corners) vertices.push_back(c);
    for (const Vector3& normal : {n, n, -n, -n, -s, s, -s, s}) normals.push_back(normal);
    if (i == 0) continue;
    const uint32_t pv = v - 8;
    // Joins this ring to the previous one, 8 vertices back. The inverted flags differ so that, by
    // the right-hand rule, the triangles of all four walls face outward.
    MeshTools::GenerateQuad(v + 0, v + 1, pv + 0, pv + 1, false, indices[0]);
    MeshTools::GenerateQuad(v + 2, v + 3, pv + 2, pv + 3, true, indices[1]);
    MeshTools::GenerateQuad(pv + 4, v + 4, pv + 6, v + 6, true, indices[2]);
    MeshTools::GenerateQuad(pv + 5, v + 5, pv + 7, v + 7, false, indices[2]);
  }
  {
    const Vector3 t = spline->GetTangentsAtDistance(length - 0.01f, Space::Local);
    const Vector3 s = Side(t);
    CreateCap(spline->GetPointAtDistance(length, Space::Local), t, Normalize(glm::cross(t, s)), true);
  }
  engine::MeshData mesh;
  // The list order fixes the sub-meshes: top, bottom, sides, caps.
  MeshTools::ApplyToMesh(mesh, vertices, normals, {indices.begin(), indices.end()});
  return mesh;
}

// Adds four vertices of its own, so the cap shares no normals with the walls. isReverse flips the
// winding, since the two ends face opposite ways.
void SplineColliderSurfaceGenerator::CreateCap(const Vector3& pos, const Vector3& dir, const Vector3& normal,
                                               bool isReverse) {
  const Vector3 side = Normalize(glm::cross(normal, dir));
  const Vector3 n = Normalize(normal);
  const float halfWidth = width / 2, top = verticalOffset, bottom = verticalOffset - settings.height;
  const uint32_t v = static_cast<uint32_t>(vertices.size());
  for (const Vector3& c : {pos - side * halfWidth + n * top, pos + side * halfWidth + n * top,
                           pos - side * halfWidth + n * bottom, pos + side * halfWidth + n * bottom}) {
    vertices.push_back(c);
    normals.push_back(-dir);
  }
  MeshTools::GenerateQuad(v, v + 1, v + 2, v + 3, isReverse, indices[3]);
}

}  // namespace vantry::Editor::Game::Spline
