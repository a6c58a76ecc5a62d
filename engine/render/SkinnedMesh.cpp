/*
 * Deforms a bind mesh by blending bone matrices per vertex. Validate checks that the weights, bone
 * names and bone indices fit together, Limit cuts one vertex's weights to fewer bones, and Skin
 * computes positions and normals for a whole pose. Skin repeats the rule of Limit inline, without
 * changing the stored weights.
 */
#include "engine/render/SkinnedMesh.h"

#include <algorithm>
#include <cmath>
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
  // Only slots with a positive weight are checked, so an unused slot may hold any bone index.
  for (size_t v = 0; v < vertices; ++v)
    for (int k = 0; k < 4; ++k)
      if (weights[v].weight[k] > 0.0f &&
          (weights[v].bone[k] < 0 || static_cast<size_t>(weights[v].bone[k]) >= bindposes.size()))
        throw std::invalid_argument("skinned mesh: vertex " + std::to_string(v) + " names bone " +
                                    std::to_string(weights[v].bone[k]) + " of " + std::to_string(bindposes.size()));
}

// Rounds the bone count down to 4, 2 or 1, keeps that many leading slots without sorting them, and
// rescales the rest to a sum of 1. With two bones, 0.5, 0.3, 0.2, 0 becomes 0.625, 0.375, 0, 0.
BoneWeight SkinnedMesh::Limit(const BoneWeight& weight, int bonesPerVertex) {
  const int n = bonesPerVertex >= 4 ? 4 : bonesPerVertex >= 2 ? 2 : 1;
  BoneWeight out = weight;
  float sum = 0.0f;
  for (int k = 0; k < 4; ++k) {
    if (k >= n) out.weight[k] = 0.0f;
    sum += out.weight[k];
  }
  // With nothing left to rescale, the vertex follows its first bone fully, which avoids dividing
  // by zero.
  if (sum <= 0.0f) {
    out.weight = {1.0f, 0.0f, 0.0f, 0.0f};
    return out;
  }
  for (float& w : out.weight) w /= sum;
  return out;
}

// Reads weights and normals at every position index, so both need an entry per vertex. The outputs
// are resized here and can be reused between frames.
void SkinnedMesh::Skin(std::span<const glm::mat4> skin, int bonesPerVertex, std::vector<glm::vec3>& outPositions,
                       std::vector<glm::vec3>& outNormals) const {
  const auto& positions = bindMesh.Positions();
  const auto& normals = bindMesh.Normals();
  const size_t n = positions.size();
  outPositions.resize(n);
  outNormals.resize(n);
  const int used = bonesPerVertex >= 4 ? 4 : bonesPerVertex >= 2 ? 2 : 1;
  const size_t bones = skin.size();
  const glm::mat4* matrices = skin.data();
  // Plain float arithmetic on the column-major matrices: this runs for every vertex every frame.
  for (size_t v = 0; v < n; ++v) {
    const BoneWeight& w = weights[v];
    float total = 0.0f;
    for (int k = 0; k < used; ++k) total += w.weight[k];
    const float px = positions[v].x, py = positions[v].y, pz = positions[v].z;
    const float nx = normals[v].x, ny = normals[v].y, nz = normals[v].z;
    float sx = 0, sy = 0, sz = 0, tx = 0, ty = 0, tz = 0;
    for (int k = 0; k < used; ++k) {
      const float weight = total > 0.0f ? w.weight[k] / total : (k == 0 ? 1.0f : 0.0f);
      const size_t b = static_cast<size_t>(w.bone[k]);
      // A negative bone index turns into a huge size_t, so this single comparison rejects both
      // ends of the range.
      if (weight <= 0.0f || b >= bones) continue;
      const float* m = &matrices[b][0][0];
      sx += weight * (m[0] * px + m[4] * py + m[8] * pz + m[12]);
      sy += weight * (m[1] * px + m[5] * py + m[9] * pz + m[13]);
      sz += weight * (m[2] * px + m[6] * py + m[10] * pz + m[14]);
      // Normals are directions, so the translation in m[12] to m[14] is left out.
      tx += weight * (m[0] * nx + m[4] * ny + m[8] * nz);
      ty += weight * (m[1] * nx + m[5] * ny + m[9] * nz);
      tz += weight * (m[2] * nx + m[6] * ny + m[10] * nz);
    }
    outPositions[v] = glm::vec3(sx, sy, sz);
    const float len2 = tx * tx + ty * ty + tz * tz;
    // Blending can shorten a normal, hence the rescale to length 1; if it cancels out entirely,
    // the bind normal is used.
    if (len2 > 0.0f) {
      const float inv = 1.0f / std::sqrt(len2);
      outNormals[v] = glm::vec3(tx * inv, ty * inv, tz * inv);
    } else {
      outNormals[v] = normals[v];
    }
  }
}

}  // namespace engine
