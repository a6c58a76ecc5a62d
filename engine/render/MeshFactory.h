// Generators for the meshes built at run time: boxes, spheres, capsules, quads and tubes swept
// along a path (rails). Every mesh comes out with outward normals and front faces wound as Mesh
// documents, so culling and lighting agree.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

class MeshFactory {
 public:
  // Axis-aligned box centred on the origin; 4 vertices per face so each face has flat normals.
  static Mesh Box(glm::vec3 size = glm::vec3(1.0f));
  // UV sphere centred on the origin. segments around (>= 3), rings from pole to pole (>= 2).
  static Mesh Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
  // Capsule along the y axis: total height (clamped to at least 2 * radius), hemispherical ends.
  static Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int ringsPerCap = 8);
  // Quad in the xy plane centred on the origin, facing -z (towards a default camera); uv (0,0)
  // at the bottom left.
  static Mesh Quad(glm::vec2 size = glm::vec2(1.0f));
  // Tube of the given radius swept along path (at least two distinct points), with frames carried
  // along the path so the tube does not twist. uv.x runs around, uv.y is the distance along the
  // path. Caps close both ends when asked.
  static Mesh Tube(const std::vector<glm::vec3>& path, float radius, int sides = 12, bool caps = true);
};

}  // namespace engine
