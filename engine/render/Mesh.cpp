/*
 * Checks, completes and stores triangle data. SetData is the full path: it validates, fills in
 * absent normals and uvs, fits the bounds and then moves everything into the members, while
 * SetVertices overwrites only positions and normals of an existing layout. Both run their checks
 * before touching a member, so a mesh whose update is rejected keeps its old data. Both end by
 * taking a new revision, once the data it stands for is in place.
 */
#include "engine/render/Mesh.h"

#include "engine/render/RevisionCounter.h"

#include <stdexcept>
#include <string>

namespace engine {

Mesh::Mesh(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals, std::vector<glm::vec2> uvs,
           std::vector<uint32_t> indices) {
  SetData(std::move(positions), std::move(normals), std::move(uvs), std::move(indices));
}

void Mesh::SetData(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals, std::vector<glm::vec2> uvs,
                   std::vector<uint32_t> indices) {
  const size_t count = positions.size();
  if (indices.size() % 3 != 0)
    throw std::invalid_argument("mesh: index count " + std::to_string(indices.size()) + " is not a multiple of 3");
  for (uint32_t i : indices)
    if (i >= count)
      throw std::invalid_argument("mesh: index " + std::to_string(i) + " out of range for " + std::to_string(count) +
                                  " vertices");
  if (!normals.empty() && normals.size() != count)
    throw std::invalid_argument("mesh: " + std::to_string(normals.size()) + " normals for " + std::to_string(count) +
                                " vertices");
  if (!uvs.empty() && uvs.size() != count)
    throw std::invalid_argument("mesh: " + std::to_string(uvs.size()) + " uvs for " + std::to_string(count) +
                                " vertices");
  if (normals.empty()) {
    normals.assign(count, glm::vec3(0.0f));
    // The cross product is left unnormalised, so its length, twice the triangle's area, weights
    // the sum: a right triangle with legs of 2 adds a vector of length 4, one with legs of 1 adds
    // length 1.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
      const glm::vec3& a = positions[indices[t]];
      const glm::vec3 face = glm::cross(positions[indices[t + 1]] - a, positions[indices[t + 2]] - a);
      for (int k = 0; k < 3; ++k) normals[indices[t + k]] += face;
    }
    for (auto& n : normals) {
      const float len = glm::length(n);
      // A vertex used by no triangle, or whose faces cancel out, has a zero sum; it gets straight
      // up instead of a division by zero.
      n = len > 0.0f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
  }
  if (uvs.empty()) uvs.assign(count, glm::vec2(0.0f));
  // Starting from a real vertex matters: starting from zero would stretch the box of a mesh
  // spanning x 5 to 7 back to the origin.
  boundsMin_ = boundsMax_ = count ? positions[0] : glm::vec3(0.0f);
  for (const auto& p : positions) {
    boundsMin_ = glm::min(boundsMin_, p);
    boundsMax_ = glm::max(boundsMax_, p);
  }
  positions_ = std::move(positions);
  normals_ = std::move(normals);
  uvs_ = std::move(uvs);
  indices_ = std::move(indices);
  revision_ = RevisionCounter::Next();
}

void Mesh::SetVertices(std::span<const glm::vec3> positions, std::span<const glm::vec3> normals) {
  // The existing indices and uvs stay valid because the vertex count cannot change here. Unlike
  // SetData, empty normals are not computed but rejected, unless the mesh itself is empty.
  if (positions.size() != positions_.size() || normals.size() != positions_.size())
    throw std::invalid_argument("mesh: " + std::to_string(positions.size()) + " positions and " +
                                std::to_string(normals.size()) + " normals for " + std::to_string(positions_.size()) +
                                " vertices");
  positions_.assign(positions.begin(), positions.end());
  normals_.assign(normals.begin(), normals.end());
  boundsMin_ = boundsMax_ = positions_.empty() ? glm::vec3(0.0f) : positions_[0];
  for (const auto& p : positions_) {
    boundsMin_ = glm::min(boundsMin_, p);
    boundsMax_ = glm::max(boundsMax_, p);
  }
  revision_ = RevisionCounter::Next();
}

}  // namespace engine
