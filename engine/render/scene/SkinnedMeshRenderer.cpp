/*
 * Deforms a shared skinned mesh into this renderer's own output mesh. OnCreated fills the mesh and
 * material from their assets, enabling puts the component in the live set, and Skin makes one
 * matrix per bone from the bones' current transforms and blends the vertices with them.
 */
#include "engine/render/scene/SkinnedMeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/scene/LiveSet.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SkinnedMeshRenderer, "engine.render.SkinnedMeshRenderer");

SkinnedMeshRenderer::~SkinnedMeshRenderer() { LiveSet<SkinnedMeshRenderer>::Remove(live_); }

void SkinnedMeshRenderer::OnCreated() {
  // A material or mesh already set by code is kept; the asset only fills an empty place.
  if (material && !slot_.Shared()) slot_.SetShared(material->Shared());
  if (mesh && !sharedMesh_) {
    try {
      sharedMesh_ = mesh->Shared(Assets::DisplayName(mesh.path));
    } catch (const std::exception& e) {
      Log::Error(std::string("[SkinnedMeshRenderer] ") + GetGameObject().Name() + ": " + e.what());
    }
  }
}

void SkinnedMeshRenderer::OnEnabled() { LiveSet<SkinnedMeshRenderer>::Add(this, live_); }
void SkinnedMeshRenderer::OnDisabled() { LiveSet<SkinnedMeshRenderer>::Remove(live_); }

std::vector<std::string> SkinnedMeshRenderer::BoneNames() const {
  std::vector<std::string> names;
  names.reserve(bones.size());
  for (const auto& bone : bones) {
    const GameObject* object = bone.Get();
    // An empty name holds the place of a missing bone, so the indices still match the mesh's
    // bones.
    names.push_back(object ? object->Name() : std::string());
  }
  return names;
}

int SkinnedMeshRenderer::BonesPerVertex(SkinQuality q) {
  switch (q) {
    case SkinQuality::Bone1:
      return 1;
    case SkinQuality::Bone2:
      return 2;
    default:
      return 4;
  }
}

SkinQuality SkinnedMeshRenderer::QualityForBones(int bonesPerVertex) {
  // Values of 1 or less give Bone1 and 3 gives Bone4; Auto is never returned.
  return bonesPerVertex <= 1 ? SkinQuality::Bone1 : bonesPerVertex == 2 ? SkinQuality::Bone2 : SkinQuality::Bone4;
}

bool SkinnedMeshRenderer::IsBound() const {
  if (!sharedMesh_ || bones.size() != sharedMesh_->BoneCount()) return false;
  for (const auto& bone : bones)
    if (bone.Get() == nullptr) return false;
  return true;
}

const Mesh* SkinnedMeshRenderer::Skin(const glm::mat4* correction) {
  if (!sharedMesh_) return nullptr;
  const SkinnedMesh& skinned = *sharedMesh_;
  const Mesh& bind = skinned.bindMesh;
  if (output_.Positions().size() != bind.Positions().size() || output_.Indices().size() != bind.Indices().size())
    output_.SetData(bind.Positions(), bind.Normals(), bind.Uvs(), bind.Indices());
  const glm::mat4 fix = correction ? *correction : glm::mat4(1.0f);
  const size_t count = skinned.BoneCount();
  skin_.resize(count);
  if (IsBound()) {
    // Read right to left: the bind pose takes a vertex into the bone's space, the bone's transform
    // takes it to the world, then the correction moves it. For an unrotated, unscaled bone bound
    // at y = 1 and now at y = 3, a vertex at 1.2 becomes 0.2, then 3.2.
    for (size_t i = 0; i < count; ++i)
      skin_[i] = fix * bones[i].Get()->GetTransform().LocalToWorld() * skinned.bindposes[i];
  } else {
    // Unbound: rigid in the bind pose at this object.
    const glm::mat4 self = fix * GetTransform().LocalToWorld();
    // The bind poses are left out because the vertices go straight from mesh space to the world.
    // With the same matrix for every bone, the blend cannot bend the mesh.
    for (size_t i = 0; i < count; ++i) skin_[i] = self;
  }
  skinned.Skin(skin_, BonesPerVertex(quality), positions_, normals_);
  output_.SetVertices(positions_, normals_);
  return &output_;
}

}  // namespace engine
