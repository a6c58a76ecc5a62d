// A static triangle mesh for colliders, with its bounding-volume tree. Built once when a level
// loads (from the same MeshData the renderer takes) and shared by the colliders that use it.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/Geometry.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/MeshData.h"

namespace engine::physics {

class TriangleMesh {
 public:
  struct Triangle {
    Vector3 a, b, c;
    Vector3 normal;  // unit front normal, cross(b - a, c - a)
  };

  // Throws std::invalid_argument naming the problem when the index list is not a whole number of
  // triangles or an index is out of range. Triangles without area are left out.
  explicit TriangleMesh(const MeshData& mesh);

  const std::vector<Triangle>& Triangles() const { return triangles_; }
  const Aabb& Bounds() const { return nodes_.empty() ? empty_ : nodes_[0].box; }

  // Calls visit(triangleIndex) for every triangle whose bounds overlap `box`; visit returns false
  // to stop early. No allocation.
  template <class Visit>
  void Query(const Aabb& box, Visit&& visit) const;
  // Calls visit(triangleIndex) for every triangle whose bounds the ray segment o + d*t, t in
  // [0, maxT], may touch (invD = 1 / d per component).
  template <class Visit>
  void QueryRay(const Vector3& o, const Vector3& invD, float maxT, Visit&& visit) const;

 private:
  struct Node {
    Aabb box;
    uint32_t first = 0;  // leaf: first triangle; inner: index of the right child (left is next)
    uint32_t count = 0;  // leaf: number of triangles; 0 for an inner node
  };
  static constexpr int kLeafSize = 4;
  static constexpr int kMaxDepth = 64;

  // Depth-first walk: visit(triangle) for the leaves of nodes whose box passes test(box).
  template <class Test, class Visit>
  void Traverse(Test&& test, Visit&& visit) const;
  uint32_t Build(uint32_t first, uint32_t count, std::vector<uint32_t>& order, const std::vector<Vector3>& centres,
                 int depth);

  std::vector<Triangle> triangles_;
  std::vector<Node> nodes_;
  Aabb empty_;
};

template <class Test, class Visit>
void TriangleMesh::Traverse(Test&& test, Visit&& visit) const {
  if (nodes_.empty()) return;
  uint32_t stack[kMaxDepth + 1];
  int top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const uint32_t index = stack[--top];
    const Node& node = nodes_[index];
    if (!test(node.box)) continue;
    if (node.count > 0) {
      for (uint32_t i = node.first; i < node.first + node.count; ++i)
        if (!visit(i)) return;
    } else {
      stack[top++] = node.first;
      stack[top++] = index + 1;
    }
  }
}

template <class Visit>
void TriangleMesh::Query(const Aabb& box, Visit&& visit) const {
  Traverse([&](const Aabb& nodeBox) { return nodeBox.Overlaps(box); }, visit);
}

template <class Visit>
void TriangleMesh::QueryRay(const Vector3& o, const Vector3& invD, float maxT, Visit&& visit) const {
  Traverse([&](const Aabb& b) { return geometry::RayAabb(o, invD, maxT, b.min, b.max); }, visit);
}

}  // namespace engine::physics
