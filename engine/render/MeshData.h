// Plain mesh data shared by the renderer and the physics triangle mesh: positions, normals and
// UVs per vertex, and a triangle list (three indices per triangle, 32-bit). The list may be cut
// into sub-meshes (consecutive ranges of it, in order); with none it is one.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct SubMesh {
  uint32_t indexStart = 0;  // first index of the range in `indices`
  uint32_t indexCount = 0;  // a multiple of three
  friend bool operator==(const SubMesh&, const SubMesh&) = default;
};

struct MeshData {
  std::vector<Vector3> positions, normals;
  std::vector<Vector2> uvs;
  std::vector<uint32_t> indices;
  std::vector<SubMesh> subMeshes;

  // The triangles of sub-mesh i (the whole list when there are no sub-meshes and i is 0).
  std::vector<uint32_t> SubMeshIndices(size_t i) const {
    if (subMeshes.empty()) return i == 0 ? indices : std::vector<uint32_t>{};
    const SubMesh& range = subMeshes.at(i);
    return {indices.begin() + range.indexStart, indices.begin() + range.indexStart + range.indexCount};
  }
};

}  // namespace engine
