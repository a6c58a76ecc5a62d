/*
 * Derives six planes from a view-projection matrix and tests spheres against them; the mesh
 * overload reduces its bounds to a sphere first.
 */
#include "engine/render/ViewFrustum.h"

#include <algorithm>

#include "engine/render/Mesh.h"

namespace engine {

ViewFrustum::ViewFrustum(const glm::mat4& m) {
  // glm indexes by column, so the rows are gathered here. Clip space requires -w <= x <= w, which
  // gives r3 + r0 and r3 - r0; y and z follow the same way.
  const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  planes_[0] = r3 + r0;
  planes_[1] = r3 - r0;
  planes_[2] = r3 + r1;
  planes_[3] = r3 - r1;
  planes_[4] = r3 + r2;
  planes_[5] = r3 - r2;
  // Unit normals make plane results true distances, comparable with a radius.
  for (glm::vec4& p : planes_) p /= glm::length(glm::vec3(p));
}

bool ViewFrustum::MayContain(glm::vec3 centre, float radius) const {
  for (const glm::vec4& p : planes_)
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
  return true;
}

bool ViewFrustum::MayContain(const Mesh& mesh, const glm::mat4& world, float margin) const {
  const glm::vec3 centre = glm::vec3(world * glm::vec4((mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f, 1.0f));
  // The largest axis scale is used so uneven scaling cannot make the sphere too small: (1, 3, 2)
  // counts as 3.
  const float scale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                                glm::length(glm::vec3(world[2]))});
  return MayContain(centre, glm::length(mesh.BoundsMax() - mesh.BoundsMin()) * 0.5f * scale + margin);
}

}  // namespace engine
