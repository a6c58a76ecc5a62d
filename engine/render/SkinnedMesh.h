// A mesh deformed by bones: the mesh in its bind pose, up to four weighted bones per vertex, and
// one bind pose per bone (from the mesh's space into that bone's space at bind time). Shared and
// read-only once built; each SkinnedMeshRenderer skins it into its own output mesh.
#pragma once
#include <array>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

// The bones of one vertex, strongest first; unused slots have weight 0. Weights sum to 1.
struct BoneWeight {
  std::array<int, 4> bone{0, 0, 0, 0};
  std::array<float, 4> weight{1.0f, 0.0f, 0.0f, 0.0f};
};

class SkinnedMesh {
 public:
  Mesh bindMesh;                       // positions and normals in the mesh's own space
  std::vector<BoneWeight> weights;     // one per vertex of bindMesh
  std::vector<glm::mat4> bindposes;    // one per bone: mesh space -> bone space at bind time
  std::vector<std::string> boneNames;  // one per bone, in bone order

  size_t BoneCount() const { return bindposes.size(); }

  // Throws std::invalid_argument when the weights do not match the vertices, a vertex names a
  // bone index outside the bind poses, or the names do not match the bind poses.
  void Validate() const;

  // Deforms the bind mesh: each vertex is the weighted sum of its bones' skin matrices applied to
  // it (skin[i] = bone i's local-to-world x bindposes[i]). Only the first bonesPerVertex bones of
  // each vertex count (1, 2 or 4; others are clamped into that range), their weights renormalised.
  // outPositions and outNormals are resized to the vertex count and keep their capacity.
  void Skin(std::span<const glm::mat4> skin, int bonesPerVertex, std::vector<glm::vec3>& outPositions,
            std::vector<glm::vec3>& outNormals) const;

  // The weights of a vertex as they count at bonesPerVertex (renormalised, the rest zero).
  static BoneWeight Limit(const BoneWeight& weight, int bonesPerVertex);
};

}  // namespace engine
