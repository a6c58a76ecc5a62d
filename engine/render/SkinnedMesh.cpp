#include "engine/render/SkinnedMesh.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

void SkinnedMesh::Validate() const {
  const size_t vertices = bindMesh.Positions().size();
  if (weights.size() != vertices)
    throw std::invalid_argument("skinned mesh: " + std::to_string(weights.size()) + " bone weights for " +
                                std::to_string(vertices) + " vertices");
  if (!boneNames.empty() && boneNames.size() != bindposes.size())
    throw std::invalid_argument("skinned mesh: " + std::to_string(boneNames.size()) + " bone names for " +
                                std::to_string(bindposes.size()) + " bind poses");
  for (size_t v = 0; v < vertices; ++v)
    for (int k = 0; k < 4; ++k)
      if (weights[v].weight[k] > 0.0f &&
          (weights[v].bone[k] < 0 || static_cast<size_t>(weights[v].bone[k]) >= bindposes.size()))
        throw std::invalid_argument("skinned mesh: vertex " + std::to_string(v) + " names bone " +
                                    std::to_string(weights[v].bone[k]) + " of " + std::to_string(bindposes.size()));
}

BoneWeight SkinnedMesh::Limit(const BoneWeight& weight, int bonesPerVertex) {
  const int n = bonesPerVertex >= 4 ? 4 : bonesPerVertex >= 2 ? 2 : 1;
  BoneWeight out = weight;
  float sum = 0.0f;
  for (int k = 0; k < 4; ++k) {
    if (k >= n) out.weight[k] = 0.0f;
    sum += out.weight[k];
  }
  if (sum <= 0.0f) {
    out.weight = {1.0f, 0.0f, 0.0f, 0.0f};
    return out;
  }
  for (float& w : out.weight) w /= sum;
  return out;
}

void SkinnedMesh::Skin(std::span<const glm::mat4> skin, int bonesPerVertex, std::vector<glm::vec3>& outPositions,
                       std::vector<glm::vec3>& outNormals) const {
  const auto& positions = bindMesh.Positions();
  const auto& normals = bindMesh.Normals();
  const size_t n = positions.size();
  outPositions.resize(n);
  outNormals.resize(n);
  const size_t bones = skin.size();
  for (size_t v = 0; v < n; ++v) {
    const BoneWeight w = Limit(weights[v], bonesPerVertex);
    const glm::vec4 p(positions[v], 1.0f);
    const glm::vec4 nn(normals[v], 0.0f);
    glm::vec4 sp(0.0f), sn(0.0f);
    for (int k = 0; k < 4; ++k) {
      if (w.weight[k] <= 0.0f) continue;
      const size_t b = static_cast<size_t>(w.bone[k]);
      if (b >= bones) continue;
      sp += w.weight[k] * (skin[b] * p);
      sn += w.weight[k] * (skin[b] * nn);
    }
    outPositions[v] = glm::vec3(sp);
    const float len = glm::length(glm::vec3(sn));
    outNormals[v] = len > 0.0f ? glm::vec3(sn) / len : normals[v];
  }
}

}  // namespace engine
