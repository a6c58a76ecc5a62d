// Engine helpers of the framework: layer masks from names, the "true null" test, scene names from
// paths, tag caches, mesh volume, and matrix decomposition. Matrices are column-vector 4x4
// (translation in the fourth column).
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/MeshData.h"

namespace vantry::Commons::Utility {

class EngineUtility {
 public:
  // The extension of the engine's scene files.
  static constexpr std::string_view SceneFileExtension = ".json";

  // OR of 1 << layer for each named layer. A name that names no layer is logged as a warning and
  // skipped (it must not turn into layer 31).
  static uint32_t ComputeLayerMask(std::span<const std::string> layers);

  // True only when the reference itself is empty; a destroyed object still referenced is not.
  static bool IsTrueNull(const engine::Object* obj) { return obj == nullptr; }
  template <class T>
  static bool IsTrueNull(const engine::Ref<T>& ref) {
    return ref.Id() == 0;
  }

  // The text between the last "/" and the last scene-file extension: "folders/Level_3.json" gives
  // "Level_3". No extension, or an extension before the last "/", gives none.
  static std::optional<std::string> ExtractSceneNameFromPath(std::string_view path);

  // Replaces cachedArray with the T component (nullptr where missing) of every active object with
  // the tag, in the engine's search order. With no such object the array is left as it was.
  template <class T>
  static void CacheObjectsWithTag(std::string_view objectTag, std::vector<T*>& cachedArray) {
    const std::vector<engine::GameObject*> found = engine::GameObject::FindAllWithTag(objectTag);
    if (found.empty()) return;
    std::vector<T*> fresh;
    fresh.reserve(found.size());
    for (engine::GameObject* object : found) fresh.push_back(object->GetComponent<T>());
    cachedArray = std::move(fresh);
  }

  // Signed volume of a closed mesh in its local space (inverted winding gives a negative volume).
  // Throws std::invalid_argument when the index list is not whole triangles or names a missing vertex.
  static float ComputeMeshVolume(const engine::MeshData& mesh);

  // inverse(parentLocalToWorldMatrix) * localToWorldMatrix, with the affine inverse.
  static engine::Matrix4x4 GetLocalToParentMatrix(const engine::Matrix4x4& localToWorldMatrix,
                                                  const engine::Matrix4x4& parentLocalToWorldMatrix);
  static engine::Vector3 ExtractTranslation(const engine::Matrix4x4& matrix);
  // The look rotation with forward the third column and up the second.
  static engine::Quaternion ExtractRotation(const engine::Matrix4x4& matrix);
  // Lengths of the first three columns over all four rows.
  static engine::Vector3 ExtractScale(const engine::Matrix4x4& matrix);

  // Projects p onto the line through lineStart and lineEnd (which must differ); mu is the
  // parameter along it (clamped to [0, 1] with clampToSegment).
  static engine::Vector3 ProjectPointOnLine(const engine::Vector3& p, const engine::Vector3& lineStart,
                                            const engine::Vector3& lineEnd, float& mu, bool clampToSegment);
};

}  // namespace vantry::Commons::Utility
