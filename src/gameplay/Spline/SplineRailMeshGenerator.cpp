/*
 * Assembles a rail by running the inherited tube sweep twice, once to each side of the spline, and
 * merging the results, after the collider strip has been built from the same path. The spline's
 * tables are refreshed before either step because both read them. The inherited vertex and index
 * arrays are working storage here and end up holding the second tube.
 */
#include "gameplay/Spline/SplineRailMeshGenerator.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/scene/MeshFilter.h"
#include "engine/render/scene/MeshRenderer.h"

ENGINE_REGISTER_COMPONENT(vantry::Utility::SplineTubeMeshGenerator::SplineRailMeshGenerator,
                          "vantry.Utility.SplineTubeMeshGenerator.SplineRailMeshGenerator");

namespace vantry::Utility::SplineTubeMeshGenerator {

std::string SplineRailMeshGenerator::GetTrimmedTransformName() const {
  std::string name = HasOwner() ? GetGameObject().Name() : objectName;
  // Needs at least three characters before the bracket, so "Rail(3)" is cut but "Ab(1)" stays
  // whole. The text inside is not checked: "Rail (left)" also becomes "Rail".
  const size_t open = name.rfind('(');
  if (!name.empty() && name.back() == ')' && open != std::string::npos && open > 2) {
    name.erase(open);
    while (!name.empty() && name.back() == ' ') name.pop_back();
  }
  return name;
}

engine::MeshData& SplineRailMeshGenerator::SaveOrRetrieveMesh(engine::MeshData& generated, std::string_view) const {
  return generated;
}

void SplineRailMeshGenerator::CreateMesh() {
  BezierSpline& path = RequireSpline();
  if (!splineColliderSurfaceGenerator) splineColliderSurfaceGenerator.emplace();
  path.UpdateSpline(true);
  const std::string name = GetTrimmedTransformName();

  // The width reaches the outer edges of both tubes: railWidth 4 and radiusX 0.4 put the centres
  // at -2 and 2 and the edges at -2.4 and 2.4, hence 4.8.
  colliderMesh = splineColliderSurfaceGenerator->GenerateMeshCollider(
      colliderSettings, railWidth + 2 * radiusX, radiusY, meshCollider.Get(), &path, colliderMaterial.asset);
  colliderMeshName = name + "_Collider";
  if (engine::MeshCollider* collider = meshCollider.Get())
    ColliderGenerator::UpdateMeshCollider(*collider, colliderMesh, colliderMaterial.asset);

  std::optional<engine::MeshData> left = GenerateMesh(-railWidth / 2);
  std::optional<engine::MeshData> right = GenerateMesh(railWidth / 2);
  renderMeshName = name;
  if (!left || !right) {
    mesh.reset();
    ShowOnMeshFilter(mesh);
    return;
  }
  engine::MeshData merged = std::move(*left);
  const uint32_t base = static_cast<uint32_t>(merged.positions.size());
  merged.positions.insert(merged.positions.end(), right->positions.begin(), right->positions.end());
  merged.normals.insert(merged.normals.end(), right->normals.begin(), right->normals.end());
  merged.uvs.insert(merged.uvs.end(), right->uvs.begin(), right->uvs.end());
  merged.indices.reserve(merged.indices.size() + right->indices.size());
  // The second tube's indices count from its own first vertex, so they are moved past the first
  // tube's: with 166 vertices there, index 0 becomes 166.
  for (uint32_t index : right->indices) merged.indices.push_back(base + index);
  merged.subMeshes = {{0, static_cast<uint32_t>(merged.indices.size())}};
  mesh = std::move(merged);
  ShowOnMeshFilter(mesh);
}

}  // namespace vantry::Utility::SplineTubeMeshGenerator
