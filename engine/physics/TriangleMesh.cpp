#include "engine/physics/TriangleMesh.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>

namespace engine::physics {

TriangleMesh::TriangleMesh(const MeshData& mesh) {
  if (mesh.indices.size() % 3 != 0)
    throw std::invalid_argument("collision mesh: index count " + std::to_string(mesh.indices.size()) +
                                " is not a multiple of 3");
  triangles_.reserve(mesh.indices.size() / 3);
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    for (size_t k = 0; k < 3; ++k)
      if (mesh.indices[i + k] >= mesh.positions.size())
        throw std::invalid_argument("collision mesh: index " + std::to_string(mesh.indices[i + k]) + " at " +
                                    std::to_string(i + k) + " is out of range (" +
                                    std::to_string(mesh.positions.size()) + " vertices)");
    const Vector3& a = mesh.positions[mesh.indices[i]];
    const Vector3& b = mesh.positions[mesh.indices[i + 1]];
    const Vector3& c = mesh.positions[mesh.indices[i + 2]];
    const Vector3 n = glm::cross(b - a, c - a);
    const float area2 = glm::length(n);
    if (!(area2 > 1e-12f)) continue;
    triangles_.push_back({a, b, c, n / area2});
  }
  if (triangles_.empty()) return;
  std::vector<Vector3> centres(triangles_.size());
  for (size_t i = 0; i < triangles_.size(); ++i)
    centres[i] = (triangles_[i].a + triangles_[i].b + triangles_[i].c) / 3.0f;
  nodes_.reserve(2 * triangles_.size() / kLeafSize + 1);
  Build(0, static_cast<uint32_t>(triangles_.size()), centres, 0);
}

uint32_t TriangleMesh::Build(uint32_t first, uint32_t count, std::vector<Vector3>& centres, int depth) {
  const uint32_t index = static_cast<uint32_t>(nodes_.size());
  nodes_.push_back({});
  Aabb box{triangles_[first].a, triangles_[first].a};
  Aabb centreBox{centres[first], centres[first]};
  for (uint32_t i = first; i < first + count; ++i) {
    box.Grow(triangles_[i].a);
    box.Grow(triangles_[i].b);
    box.Grow(triangles_[i].c);
    centreBox.Grow(centres[i]);
  }
  nodes_[index].box = box;
  const Vector3 extent = centreBox.max - centreBox.min;
  if (count <= kLeafSize || depth >= kMaxDepth - 1 || (extent.x <= 0 && extent.y <= 0 && extent.z <= 0)) {
    nodes_[index].first = first;
    nodes_[index].count = count;
    return index;
  }
  const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
  // Median split on the longest axis of the centres; triangles and centres are permuted together.
  std::vector<uint32_t> order(count);
  std::iota(order.begin(), order.end(), first);
  const uint32_t half = count / 2;
  std::nth_element(order.begin(), order.begin() + half, order.end(),
                   [&](uint32_t l, uint32_t r) { return centres[l][axis] < centres[r][axis]; });
  std::vector<Triangle> sortedTriangles(count);
  std::vector<Vector3> sortedCentres(count);
  for (uint32_t i = 0; i < count; ++i) {
    sortedTriangles[i] = triangles_[order[i]];
    sortedCentres[i] = centres[order[i]];
  }
  std::copy(sortedTriangles.begin(), sortedTriangles.end(), triangles_.begin() + first);
  std::copy(sortedCentres.begin(), sortedCentres.end(), centres.begin() + first);
  Build(first, half, centres, depth + 1);
  const uint32_t right = Build(first + half, count - half, centres, depth + 1);
  nodes_[index].first = right;
  nodes_[index].count = 0;
  return index;
}

}  // namespace engine::physics
