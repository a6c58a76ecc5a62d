/*
 * Appends quads as triangle pairs to index lists and packs several such lists into one mesh.
 */
#include "gameplay/Spline/MeshTools.h"

namespace vantry::Commons::Extras::Spline {

void MeshTools::GenerateQuad(uint32_t vup, uint32_t vun, uint32_t vdp, uint32_t vdn, bool isInverted,
                             std::vector<uint32_t>& submeshIndices) {
  if (isInverted)
    submeshIndices.insert(submeshIndices.end(), {vup, vdp, vun, vun, vdp, vdn});
  else
    submeshIndices.insert(submeshIndices.end(), {vup, vun, vdp, vun, vdn, vdp});
}

// Replaces all the mesh data set here; without uv, old texture coordinates are cleared.
void MeshTools::ApplyToMesh(engine::MeshData& mesh, const std::vector<engine::Vector3>& vertices,
                            const std::vector<engine::Vector3>& normals,
                            const std::vector<std::vector<uint32_t>>& indices,
                            const std::vector<engine::Vector2>* uv) {
  mesh.positions = vertices;
  mesh.normals = normals;
  mesh.uvs = uv ? *uv : std::vector<engine::Vector2>{};
  mesh.indices.clear();
  mesh.subMeshes.clear();
  size_t total = 0;
  for (const auto& list : indices) total += list.size();
  mesh.indices.reserve(total);
  for (const auto& list : indices) {
    // The start must be read before the list is appended: lists of 6 and 12 indices give ranges
    // (0, 6) and (6, 12). An empty list still gets its entry, so sub-mesh numbers match list
    // positions.
    mesh.subMeshes.push_back({static_cast<uint32_t>(mesh.indices.size()), static_cast<uint32_t>(list.size())});
    mesh.indices.insert(mesh.indices.end(), list.begin(), list.end());
  }
}

}  // namespace vantry::Commons::Extras::Spline
