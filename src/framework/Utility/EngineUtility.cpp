/*
 * Stateless helpers that turn layer names into a mask, cut a scene name out of a path, measure a
 * mesh and take matrices apart. Unknown layers are skipped, a path without a usable name gives
 * nullopt, and a malformed mesh throws.
 */
#include "framework/Utility/EngineUtility.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <stdexcept>

#include "engine/core/Layers.h"
#include "engine/math/MathHelpers.h"
#include "engine/platform/Log.h"

namespace vantry::Commons::Utility {

uint32_t EngineUtility::ComputeLayerMask(std::span<const std::string> layers) {
  uint32_t mask = 0;
  for (const std::string& name : layers) {
    const int layer = engine::Layers::NameToLayer(name);
    if (layer < 0) {
      engine::Log::Warning("[EngineUtility] ComputeLayerMask: no layer is named '" + name + "'; skipped");
      continue;
    }
    // Masking with 31 keeps the shift within the 32-bit width, since a larger shift is undefined.
    // Layers 0 and 3 give 1 | 8 = 9.
    mask |= 1u << (layer & 31);
  }
  return mask;
}

std::optional<std::string> EngineUtility::ExtractSceneNameFromPath(std::string_view path) {
  const size_t slash = path.rfind('/');
  const size_t extension = path.rfind(SceneFileExtension);
  if (extension == std::string_view::npos) return std::nullopt;
  const size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  // The extension can sit in a folder name: "a.json/b" has it at 1 but the name starts at 7, and
  // the subtraction below would wrap around.
  if (extension < start) return std::nullopt;
  return std::string(path.substr(start, extension - start));
}

float EngineUtility::ComputeMeshVolume(const engine::MeshData& mesh) {
  // The loop reads i + 1 and i + 2 unchecked, which relies on this test.
  if (mesh.indices.size() % 3 != 0)
    throw std::invalid_argument("ComputeMeshVolume: the index list is not a whole number of triangles");
  float volume = 0;
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const uint32_t i0 = mesh.indices[i], i1 = mesh.indices[i + 1], i2 = mesh.indices[i + 2];
    if (i0 >= mesh.positions.size() || i1 >= mesh.positions.size() || i2 >= mesh.positions.size())
      throw std::invalid_argument("ComputeMeshVolume: index " + std::to_string(i) + " names a missing vertex");
    // Adds the signed volume of the tetrahedron formed by the triangle and the origin. In a closed
    // mesh the parts outside the surface cancel, so the origin may lie anywhere.
    volume += glm::dot(glm::cross(mesh.positions[i0], mesh.positions[i1]), mesh.positions[i2]) / 6.0f;
  }
  return volume;
}

engine::Matrix4x4 EngineUtility::GetLocalToParentMatrix(const engine::Matrix4x4& localToWorldMatrix,
                                                        const engine::Matrix4x4& parentLocalToWorldMatrix) {
  return glm::affineInverse(parentLocalToWorldMatrix) * localToWorldMatrix;
}

engine::Vector3 EngineUtility::ExtractTranslation(const engine::Matrix4x4& matrix) {
  return engine::Vector3(matrix[3]);
}

engine::Quaternion EngineUtility::ExtractRotation(const engine::Matrix4x4& matrix) {
  return engine::LookRotation(engine::Vector3(matrix[2]), engine::Vector3(matrix[1]));
}

engine::Vector3 EngineUtility::ExtractScale(const engine::Matrix4x4& matrix) {
  return {glm::length(matrix[0]), glm::length(matrix[1]), glm::length(matrix[2])};
}

engine::Vector3 EngineUtility::ProjectPointOnLine(const engine::Vector3& p, const engine::Vector3& lineStart,
                                                  const engine::Vector3& lineEnd, float& mu, bool clampToSegment) {
  const engine::Vector3 d = lineEnd - lineStart;
  // For a line from (0,0,0) to (4,0,0) and p = (6,3,0), mu is 24 / 16 = 1.5. Clamping makes it 1
  // and the result the end point. Equal end points would divide by zero.
  mu = glm::dot(p - lineStart, d) / glm::dot(d, d);
  if (clampToSegment) mu = glm::clamp(mu, 0.0f, 1.0f);
  return lineStart + d * mu;
}

}  // namespace vantry::Commons::Utility
