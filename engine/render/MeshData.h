// Plain mesh data shared by the renderer and the physics triangle mesh: positions, normals and
// UVs per vertex, and a triangle list (three indices per triangle, 32-bit).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct MeshData {
  std::vector<Vector3> positions, normals;
  std::vector<Vector2> uvs;
  std::vector<uint32_t> indices;
};

}  // namespace engine
