/*
 * Copies the bone names of the skinned mesh renderer on this component's own object into
 * boneNames, and keeps a handle to that renderer beside them.
 */
#include "store/SkinSystem/Controllers/SkinnedMeshBoneCache.h"

#include "engine/core/GameObject.h"
#include "engine/render/scene/SkinnedMeshRenderer.h"

ENGINE_REGISTER_COMPONENT(vantry::Commons::Skins::SkinnedMeshBoneCache, "vantry.Commons.Skins.SkinnedMeshBoneCache");

namespace vantry::Commons::Skins {

void SkinnedMeshBoneCache::CacheBoneNames() {
  engine::SkinnedMeshRenderer* renderer = GetGameObject().GetComponent<engine::SkinnedMeshRenderer>();
  skinnedMeshRenderer.Reset(renderer);
  // Without a renderer the list is emptied, so names from an earlier call do not linger.
  boneNames = renderer != nullptr ? renderer->BoneNames() : std::vector<std::string>{};
}

}  // namespace vantry::Commons::Skins
