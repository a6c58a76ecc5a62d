// A triangle mesh built at run time (rails, boxes, spheres, capsules, quads). Owned by whoever
// builds it; back ends upload it on first draw and again whenever its revision changes.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/MeshData.h"

namespace engine {

// Winding: a front face's corners a, b, c give cross(b - a, c - a) pointing out of the surface,
// which in our left-handed world (x right, y up, z forward) means clockwise as seen from outside.
class Mesh {
 public:
  Mesh() = default;
  Mesh(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals, std::vector<glm::vec2> uvs,
       std::vector<uint32_t> indices);

  // Builds from any record with positions, normals, uvs and indices vectors (the rail mesh data).
  template <typename Data>
  static Mesh FromData(const Data& data) {
    std::vector<glm::vec3> p, n;
    std::vector<glm::vec2> t;
    p.reserve(data.positions.size());
    for (const auto& v : data.positions) p.emplace_back(v.x, v.y, v.z);
    for (const auto& v : data.normals) n.emplace_back(v.x, v.y, v.z);
    for (const auto& v : data.uvs) t.emplace_back(v.x, v.y);
    Mesh mesh(std::move(p), std::move(n), std::move(t),
              std::vector<uint32_t>(data.indices.begin(), data.indices.end()));
    if constexpr (requires { data.subMeshes; }) mesh.subMeshes_ = data.subMeshes;
    return mesh;
  }

  // Replaces the data. Missing normals are computed from the faces; missing uvs become zero.
  // Throws std::invalid_argument when an index is out of range or the index count is not a
  // multiple of three, or when normals/uvs are given with a different count than positions.
  void SetData(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals, std::vector<glm::vec2> uvs,
               std::vector<uint32_t> indices);

  // Replaces positions and normals in place (a deformed mesh each frame), keeping indices, uvs and
  // capacity. Throws std::invalid_argument unless both have the mesh's vertex count.
  void SetVertices(std::span<const glm::vec3> positions, std::span<const glm::vec3> normals);

  const std::vector<glm::vec3>& Positions() const { return positions_; }
  const std::vector<glm::vec3>& Normals() const { return normals_; }
  const std::vector<glm::vec2>& Uvs() const { return uvs_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  size_t TriangleCount() const { return indices_.size() / 3; }
  // Ranges of the index list, in order (empty: one sub-mesh). Drawn with one material.
  const std::vector<SubMesh>& SubMeshes() const { return subMeshes_; }
  void SetSubMeshes(std::vector<SubMesh> subMeshes) { subMeshes_ = std::move(subMeshes); }

  glm::vec3 BoundsMin() const { return boundsMin_; }
  glm::vec3 BoundsMax() const { return boundsMax_; }

  // Changes every time the data is replaced; back ends compare it with what they uploaded.
  uint64_t Revision() const { return revision_; }

 private:
  std::vector<glm::vec3> positions_, normals_;
  std::vector<glm::vec2> uvs_;
  std::vector<uint32_t> indices_;
  std::vector<SubMesh> subMeshes_;
  glm::vec3 boundsMin_{0.0f}, boundsMax_{0.0f};
  uint64_t revision_ = 0;
};

}  // namespace engine
