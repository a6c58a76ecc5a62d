// Baked into a skinned part template: the names of its mesh's bones in bone order, so the humanoid
// changer can re-bind the part to the character's rig by name. CacheBoneNames runs when the
// template is authored (the template generator writes the names).
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/scene/SkinnedMeshRenderer.h"

namespace vantry::Commons::Skins {

class SkinnedMeshBoneCache : public engine::Component {
 public:
  engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
  std::vector<std::string> boneNames;

  template <class F>
  static void Describe(F& f) {
    f.Field("skinnedMeshRenderer", &SkinnedMeshBoneCache::skinnedMeshRenderer);
    f.Field("boneNames", &SkinnedMeshBoneCache::boneNames);
  }

  // Takes the skinned mesh renderer on its own object and stores its bones' names in order.
  void CacheBoneNames();
  engine::SkinnedMeshRenderer* SkinnedMeshRenderer() const { return skinnedMeshRenderer.Get(); }
  const std::vector<std::string>& BoneNames() const { return boneNames; }
};

}  // namespace vantry::Commons::Skins
