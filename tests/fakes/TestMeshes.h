// Small collision meshes for tests: a closed axis-aligned box with outward-facing triangles.
#pragma once
#include <memory>

#include "engine/physics/TriangleMesh.h"
#include "engine/render/MeshData.h"

namespace palomir::testing {

inline engine::MeshData BoxMeshData(const engine::Vector3& min, const engine::Vector3& max) {
  engine::MeshData mesh;
  for (int i = 0; i < 8; ++i)
    mesh.positions.push_back({(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z});
  // Each face as a quad (a, b, c, d) in counter-clockwise order seen from outside.
  const uint32_t faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
  for (const auto& f : faces) mesh.indices.insert(mesh.indices.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
  return mesh;
}

inline std::shared_ptr<const engine::physics::TriangleMesh> BoxMesh(const engine::Vector3& min,
                                                                   const engine::Vector3& max) {
  return std::make_shared<const engine::physics::TriangleMesh>(BoxMeshData(min, max));
}

}  // namespace palomir::testing
