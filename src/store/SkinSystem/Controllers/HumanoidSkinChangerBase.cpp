/*
 * Dresses a character in a skin variant by a routine spread over several frames. SetTo picks the
 * variant and SetToSkin starts ChangeSkinTo, which strips the old parts with CleanEverything and
 * then puts on the new ones with ChangeTo. Parts come from the registry and go back to it.
 * skinObjects lists what is worn now, while skinMeshes gathers the part meshes bound to the rig,
 * for the quality level.
 */
#include "store/SkinSystem/Controllers/HumanoidSkinChangerBase.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"
#include "engine/render/scene/AnimatorComponent.h"
#include "engine/render/scene/SkinnedMeshRenderer.h"
#include "store/SkinSystem/Controllers/SkinnedMeshBoneCache.h"
#include "store/SkinSystem/Interfaces/ISkinChangerRegistry.h"

namespace vantry::Commons::Skins {

HumanoidSkinChangerBase::~HumanoidSkinChangerBase() = default;

int HumanoidSkinChangerBase::GetSkinQuality(unsigned int level) {
  if (level == 0) return 1;
  if (level == 1) return 2;
  return 4;
}

// Recycled parts stay in skinMeshes, so the level reaches them while they are off the character
// too; destroyed ones read as null and are skipped.
void HumanoidSkinChangerBase::SetQualityLevel(unsigned int level) {
  const engine::SkinQuality quality = engine::SkinnedMeshRenderer::QualityForBones(GetSkinQuality(level));
  for (const auto& mesh : skinMeshes)
    if (engine::SkinnedMeshRenderer* alive = mesh.Get()) alive->SetQuality(quality);
}

void HumanoidSkinChangerBase::BuildBoneMap() {
  boneMap.clear();
  engine::SkinnedMeshRenderer* body = principalSkinnedMeshRenderer.Get();
  // The map is left empty here, so SetSkinForBones later refuses each part that names a bone.
  if (body == nullptr) {
    engine::Log::Warning("[HumanoidSkinChangerBase] '" + GetGameObject().Name() +
                         "' has no body mesh (principalSkinnedMeshRenderer); parts cannot be bound to its rig");
    return;
  }
  for (const engine::Ref<engine::GameObject>& bone : body->Bones()) {
    engine::GameObject* object = bone.Get();
    if (object == nullptr) continue;
    if (!boneMap.emplace(object->Name(), bone).second) {
      engine::Log::Warning("[HumanoidSkinChangerBase] the rig of '" + GetGameObject().Name() + "' names the bone '" +
                           object->Name() + "' twice; parts bind to the first");
    }
  }
}

// Register can call SetTo at once, and the swap that starts needs the bone map and the registry,
// so both are in place first.
void HumanoidSkinChangerBase::HandleChangerInitializationRequest(ISkinChangerRegistry* registry_) {
  BuildBoneMap();
  registry = registry_;
  if (registry != nullptr) registry->Register(*this);
}

void HumanoidSkinChangerBase::SetTo(const Data::SkinData& skin) {
  const auto* humanoid = dynamic_cast<const Data::HumanoidSkinData*>(&skin);
  if (humanoid == nullptr) return;
  skinName = humanoid->Name();
  SetToSkin(humanoid->GetDataForVariant(variantIndex));
}

void HumanoidSkinChangerBase::SetToSkin(const Data::HumanoidVariantData& data) {
  StopAllRoutines();
  // The routine holds its data by value, because ChangeTo reads it a frame later, when the
  // caller's reference may no longer be valid.
  swap = StartRoutine(ChangeSkinTo(data.Clone()));
  if (!swap && !IsActiveAndEnabled()) {
    engine::Log::Warning("[HumanoidSkinChangerBase] '" + GetGameObject().Name() + "' is inactive; skin '" + data.Name() +
                         "' is not put on");
  }
}

void HumanoidSkinChangerBase::SetHardpoints(std::vector<Data::SkinHardpointHolder> skinHardpointHolders) {
  hardpoints = std::move(skinHardpointHolders);
}

engine::Routine HumanoidSkinChangerBase::ChangeSkinTo(Data::HumanoidVariantData data) {
  // Raised before CleanEverything stops the animator, so that OnDisabled can tell that it has to
  // be switched on again.
  isChangingSkin = true;
  CleanEverything();
  co_await engine::NextFrame{};
  ChangeTo(data);
  co_await engine::NextFrame{};
  SetAnimatorEnabled(true);
  isChangingSkin = false;
}

void HumanoidSkinChangerBase::OnDisabled() {
  SkinChangerBase::OnDisabled();
  if (!isChangingSkin) return;
  // Stopped so that the routine cannot go on with the swap after its state has been reset here.
  StopRoutine(swap);
  SetAnimatorEnabled(true);
  isChangingSkin = false;
}

void HumanoidSkinChangerBase::ChangeTo(const Data::HumanoidVariantData& data) {
  engine::SkinnedMeshRenderer* body = principalSkinnedMeshRenderer.Get();
  if (body != nullptr) {
    // A variant without a principal material leaves the body in the one it has.
    if (std::shared_ptr<engine::Material> principal = data.PrincipalMaterial()) body->SetSharedMaterial(std::move(principal));
  }
  if (registry == nullptr) return;
  const std::vector<Data::SkinObjectHardpoint>& wanted = data.AttachmentHardpoints();
  // Hardpoint i takes entry i of the variant, up to the shorter of the two lists: with three
  // hardpoints and two entries, hardpoint 2 gets nothing.
  for (size_t i = 0; i < hardpoints.size() && i < wanted.size(); ++i) {
    engine::GameObject* root = hardpoints[i].Root();
    for (const std::string& path : wanted[i].ObjectTemplatePaths()) {
      IMultiRendererBearer* bearer = nullptr;
      const SkinResource part = registry->GetSkinResource(path, bearer);
      if (!part) continue;  // the pool has said why
      // Errors are caught for each part, so one bad template costs only itself: it is logged, goes
      // back to the registry, and the loop moves on to the next path.
      try {
        if (root == nullptr) throw std::runtime_error("hardpoint " + std::to_string(i) + " has no root");
        if (i == 0) {
          auto* skinned = dynamic_cast<engine::SkinnedMeshRenderer*>(part.renderer);
          if (skinned == nullptr) throw std::runtime_error("a body part needs a skinned mesh");
          SetSkinForBones(*skinned, rigRoot.Get());
        }
      } catch (const std::exception& error) {
        engine::Log::Error("[HumanoidSkinChangerBase] part '" + path + "' of skin variant '" + data.Name() +
                           "' is left off '" + GetGameObject().Name() + "': " + error.what());
        registry->Recycle(*part.object);
        continue;
      }
      part.object->SetParent(root, false);
      // A part may arrive with any placement, so it is reset to sit exactly on its hardpoint.
      engine::Transform& placement = part.object->GetTransform();
      placement.SetLocalPosition(glm::vec3(0.0f));
      placement.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
      placement.SetLocalScale(glm::vec3(1.0f));
      // Listed only once attached, so CleanEverything never recycles a refused part a second time.
      skinObjects.emplace_back(part.object);
    }
  }
  if (engine::Trace::Enabled()) {
    std::string parts;
    for (const auto& part : skinObjects)
      if (part) parts += (parts.empty() ? "" : ", ") + part->Name();
    engine::Trace::Line("skin", GetGameObject().Name() + " wears " + (skinName.empty() ? data.Name() : skinName) +
                                    (parts.empty() ? "" : ": " + parts));
  }
}

void HumanoidSkinChangerBase::SetSkinForBones(engine::SkinnedMeshRenderer& mesh, engine::GameObject* /*root*/) {
  const auto* cache = mesh.GetGameObject().GetComponent<SkinnedMeshBoneCache>();
  if (cache == nullptr) throw std::runtime_error("its skinned mesh has no SkinnedMeshBoneCache");
  // The names are all resolved into a local list before anything is changed, so a missing bone
  // throws with the mesh and skinMeshes untouched.
  std::vector<engine::Ref<engine::GameObject>> bones;
  bones.reserve(cache->BoneNames().size());
  for (const std::string& name : cache->BoneNames()) {
    auto it = boneMap.find(name);
    // A missing bone cannot simply be skipped, as the mesh refers to bones by position: of hip,
    // knee and foot, losing knee would move foot into slot 1.
    if (it == boneMap.end()) throw std::runtime_error("the rig has no bone '" + name + "'");
    bones.push_back(it->second);
  }
  // The same mesh can come back from the pool for a later skin, so it is looked up first to keep
  // one entry for each mesh.
  bool known = false;
  for (const auto& existing : skinMeshes) known = known || existing.Get() == &mesh;
  if (!known) skinMeshes.emplace_back(&mesh);
  engine::SkinnedMeshRenderer* body = principalSkinnedMeshRenderer.Get();
  mesh.SetRootBone(body != nullptr ? body->RootBone() : nullptr);
  mesh.SetBones(std::move(bones));
}

void HumanoidSkinChangerBase::CleanEverything() {
  for (const engine::Ref<engine::GameObject>& part : skinObjects) {
    engine::GameObject* alive = part.Get();
    if (alive == nullptr) continue;
    // With no registry there is no pool to take the part, so it is destroyed.
    if (registry != nullptr) {
      registry->Recycle(*alive);
    } else {
      engine::Destroy(alive);
    }
  }
  // With the list empty, a swap that restarts after its old parts are off does not recycle them
  // again.
  skinObjects.clear();
  SetAnimatorEnabled(false);
}

void HumanoidSkinChangerBase::SetAnimatorEnabled(bool enabled) {
  if (engine::AnimatorComponent* alive = animator.Get()) alive->SetEnabled(enabled);
}

}  // namespace vantry::Commons::Skins
