// Draws a skinned mesh deformed by its bones: bone i of the mesh follows the object bones[i]
// (bound in the template, or re-bound by code such as a skin changer), blending 1, 2 or 4 bones
// per vertex as its quality says. The root bone is the rig's root, kept for whoever re-binds
// parts to the same rig. With no bones bound (a part not yet re-bound) or a bone count that does
// not match the mesh, the mesh is drawn rigid in its bind pose at the renderer's own object.
// Material handling is that of MeshRenderer (shared, own instance, property block).
//
// The scene renderer skins every live one once per rendered frame, after late updates, into the
// renderer's own output mesh (world space); nothing is allocated once that mesh has its size.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MaterialSlot.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/render/scene/MaterialAsset.h"
#include "engine/render/scene/SkinnedMeshAsset.h"

namespace engine {

class GameObject;

// Bones per vertex; Auto blends four.
enum class SkinQuality { Auto = 0, Bone1 = 1, Bone2 = 2, Bone4 = 4 };
inline std::span<const EnumName<SkinQuality>> EnumNames(SkinQuality) {
  static const EnumName<SkinQuality> names[] = {{SkinQuality::Auto, "Auto"},
                                                {SkinQuality::Bone1, "Bone1"},
                                                {SkinQuality::Bone2, "Bone2"},
                                                {SkinQuality::Bone4, "Bone4"}};
  return names;
}

class SkinnedMeshRenderer : public Component {
 public:
  AssetRef<SkinnedMeshAsset> mesh;     // "meshes/Rider/Body"
  AssetRef<MaterialAsset> material;    // read into the shared material on creation
  std::vector<Ref<GameObject>> bones;  // index-aligned with the mesh's bones
  Ref<GameObject> rootBone;
  SkinQuality quality = SkinQuality::Auto;

  template <class F>
  static void Describe(F& f) {
    f.Field("mesh", &SkinnedMeshRenderer::mesh);
    f.Field("material", &SkinnedMeshRenderer::material);
    f.Field("bones", &SkinnedMeshRenderer::bones);
    f.Field("rootBone", &SkinnedMeshRenderer::rootBone);
    f.Field("quality", &SkinnedMeshRenderer::quality);
  }

  ~SkinnedMeshRenderer() override;
  // Builds the shared mesh from the mesh file; a file that does not build logs an error naming it
  // and leaves the renderer without a mesh (it draws nothing).
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  const std::shared_ptr<const SkinnedMesh>& SharedMesh() const { return sharedMesh_; }
  void SetSharedMesh(std::shared_ptr<const SkinnedMesh> skinned) { sharedMesh_ = std::move(skinned); }

  const std::vector<Ref<GameObject>>& Bones() const { return bones; }
  void SetBones(std::vector<Ref<GameObject>> newBones) { bones = std::move(newBones); }
  GameObject* RootBone() const { return rootBone.Get(); }
  void SetRootBone(GameObject* root) { rootBone.Reset(root); }
  // The names of the bound bones' objects, in bone order ("" for one destroyed or unbound).
  std::vector<std::string> BoneNames() const;

  SkinQuality Quality() const { return quality; }
  void SetQuality(SkinQuality q) { quality = q; }
  // 1, 2 or 4.
  static int BonesPerVertex(SkinQuality q);
  // The quality for 1, 2 or 4 bones per vertex (anything above 2 is Bone4).
  static SkinQuality QualityForBones(int bonesPerVertex);

  const std::shared_ptr<Material>& SharedMaterial() const { return slot_.Shared(); }
  void SetSharedMaterial(std::shared_ptr<Material> shared) { slot_.SetShared(std::move(shared)); }
  Material* GetMaterial() { return slot_.Instance(); }
  const Material* CurrentMaterial() const { return slot_.Current(); }
  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  const MaterialPropertyBlock* PropertyBlock() const { return block_.IsEmpty() ? nullptr : &block_; }

  // Whether the bones are bound: as many live bones as the mesh has.
  bool IsBound() const;
  // Skins the mesh for this frame into the output mesh (world space; `correction`, when given,
  // moves the whole figure, as the scene renderer's interpolation does). Null without a mesh.
  const Mesh* Skin(const glm::mat4* correction = nullptr);
  // The output of the last Skin call.
  const Mesh& SkinnedOutput() const { return output_; }

 private:
  std::shared_ptr<const SkinnedMesh> sharedMesh_;
  MaterialSlot slot_;
  MaterialPropertyBlock block_;
  Mesh output_;
  std::vector<glm::mat4> skin_;
  std::vector<glm::vec3> positions_, normals_;
  int32_t live_ = -1;
};

}  // namespace engine
