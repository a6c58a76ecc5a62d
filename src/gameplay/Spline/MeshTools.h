// Helpers the spline mesh generators share: quads into a sub-mesh's triangle list, and turning
// vertex lists and sub-meshes into plain mesh data.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/MeshData.h"

namespace vantry::Commons::Extras::Spline {

class MeshTools {
 public:
  // Triangles (vup, vun, vdp) and (vun, vdn, vdp); inverted: (vup, vdp, vun) and (vun, vdp, vdn).
  static void GenerateQuad(uint32_t vup, uint32_t vun, uint32_t vdp, uint32_t vdn, bool isInverted,
                           std::vector<uint32_t>& submeshIndices);
  // Sets the vertex data and one sub-mesh per index list, in order (the lists are appended into
  // the mesh's one triangle list, each sub-mesh naming its range).
  static void ApplyToMesh(engine::MeshData& mesh, const std::vector<engine::Vector3>& vertices,
                          const std::vector<engine::Vector3>& normals,
                          const std::vector<std::vector<uint32_t>>& indices,
                          const std::vector<engine::Vector2>* uv = nullptr);
};

}  // namespace vantry::Commons::Extras::Spline
