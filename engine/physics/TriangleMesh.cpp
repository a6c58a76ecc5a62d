/*
 * Copies the usable triangles out of an indexed mesh and builds a bounding-box tree over them.
 * Build only rearranges a list of indices, so the ranges stored in leaves become valid positions
 * in triangles_ once the constructor has put the triangles in that order at its end.
 */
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
    // The length of the cross product is twice the area and also turns n into a unit normal. The
    // negated test drops NaN areas as well.
    if (!(area2 > 1e-12f)) continue;
    triangles_.push_back({a, b, c, n / area2});
  }
  // Without nodes, Bounds gives the empty box and queries visit nothing.
  if (triangles_.empty()) return;
  // Build over a permutation of the triangles, then put them in leaf order once.
  std::vector<Vector3> centres(triangles_.size());
  for (size_t i = 0; i < triangles_.size(); ++i)
    centres[i] = (triangles_[i].a + triangles_[i].b + triangles_[i].c) / 3.0f;
  std::vector<uint32_t> order(triangles_.size());
  std::iota(order.begin(), order.end(), 0u);
  nodes_.reserve(2 * triangles_.size() / kLeafSize + 1);
  Build(0, static_cast<uint32_t>(triangles_.size()), order, centres, 0);
  std::vector<Triangle> sorted(triangles_.size());
  for (size_t i = 0; i < order.size(); ++i) sorted[i] = triangles_[order[i]];
  triangles_ = std::move(sorted);
}

uint32_t TriangleMesh::Build(uint32_t first, uint32_t count, std::vector<uint32_t>& order,
                             const std::vector<Vector3>& centres, int depth) {
  // The node takes its place before its children, so the left child lands at index + 1 and only
  // the right one's index is stored. It is filled in by index later because recursion can
  // reallocate nodes_.
  const uint32_t index = static_cast<uint32_t>(nodes_.size());
  nodes_.push_back({});
  Aabb centreBox{centres[order[first]], centres[order[first]]};
  for (uint32_t i = first; i < first + count; ++i) centreBox.Grow(centres[order[i]]);
  const Vector3 extent = centreBox.max - centreBox.min;
  // The depth limit keeps the walk within Traverse's fixed stack, and equal centres cannot be
  // split; in both cases a leaf may hold more than kLeafSize triangles.
  if (count <= kLeafSize || depth >= kMaxDepth - 1 || (extent.x <= 0 && extent.y <= 0 && extent.z <= 0)) {
    const Triangle& seed = triangles_[order[first]];
    Aabb box{seed.a, seed.a};
    for (uint32_t i = first; i < first + count; ++i) {
      const Triangle& t = triangles_[order[i]];
      box.Grow(t.a);
      box.Grow(t.b);
      box.Grow(t.c);
    }
    nodes_[index] = {box, first, count};
    return index;
  }
  const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
  // Split at the middle of the centres' extent on its longest axis (one linear pass); fall back
  // to the median when everything lands on one side.
  const float middle = (centreBox.min[axis] + centreBox.max[axis]) * 0.5f;
  auto begin = order.begin() + first, end = begin + count;
  // Centres at 0, 1, 2, 3 and 10 have their middle at 5, so four go left and one goes right.
  uint32_t half = static_cast<uint32_t>(
      std::partition(begin, end, [&](uint32_t t) { return centres[t][axis] < middle; }) - begin);
  // Rounding can put the middle on the lowest centre, leaving nothing below it. The median always
  // splits, as count is above kLeafSize here.
  if (half == 0 || half == count) {
    half = count / 2;
    std::nth_element(begin, begin + half, end,
                     [&](uint32_t l, uint32_t r) { return centres[l][axis] < centres[r][axis]; });
  }
  const uint32_t left = Build(first, half, order, centres, depth + 1);
  const uint32_t right = Build(first + half, count - half, order, centres, depth + 1);
  Aabb box = nodes_[left].box;
  box.Grow(nodes_[right].box);
  nodes_[index] = {box, right, 0};
  return index;
}

}  // namespace engine::physics
