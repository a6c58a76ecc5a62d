// The camera's view volume as six planes, for deciding which meshes can be seen. Used by the
// shared per-frame work, so both back ends agree on what is visible.
#pragma once
#include <glm/glm.hpp>

namespace engine {

class Mesh;

class ViewFrustum {
 public:
  explicit ViewFrustum(const glm::mat4& viewProjection);

  // Whether a sphere can touch the view (conservative: may say yes for a sphere just outside a
  // corner).
  bool MayContain(glm::vec3 centre, float radius) const;
  // The same for a mesh's bounds placed by world, grown by margin world units (outlines).
  bool MayContain(const Mesh& mesh, const glm::mat4& world, float margin = 0.0f) const;

 private:
  glm::vec4 planes_[6];  // inward normals, normalised
};

}  // namespace engine
