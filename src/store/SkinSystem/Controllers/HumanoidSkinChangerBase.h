// A character skin changer: the skin is the body mesh's material plus part templates attached at
// the changer's hardpoints. Parts at hardpoint 0 are skinned meshes re-bound to the character's
// rig by bone name (from the SkinnedMeshBoneCache baked into each part); parts at the other
// hardpoints are plain children of the hardpoint.
//
// A swap takes three frames: the old parts go back to the skin pool and the animator stops; the
// next frame the new material and parts are put on; the frame after the animator runs again. A
// new SetTo during a swap stops it and starts over, so only the last skin's parts ever appear.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/scene/AnimatorComponent.h"
#include "engine/render/scene/SkinnedMeshRenderer.h"
#include "store/SkinSystem/Controllers/SkinChangerBase.h"
#include "store/SkinSystem/Data/HumanoidSkinData.h"
#include "store/SkinSystem/Data/SkinHardpointHolder.h"

namespace vantry::Commons::Skins {

class ISkinChangerRegistry;

class HumanoidSkinChangerBase : public SkinChangerBase {
 public:
  engine::Ref<engine::AnimatorComponent> animator;
  engine::Ref<engine::GameObject> rigRoot;
  // The body mesh; its bones define the rig (bone names unique).
  engine::Ref<engine::SkinnedMeshRenderer> principalSkinnedMeshRenderer;
  // Index-aligned with a variant's attachmentHardpoints.
  std::vector<Data::SkinHardpointHolder> hardpoints;

  template <class F>
  static void Describe(F& f) {
    f.Field("animator", &HumanoidSkinChangerBase::animator);
    f.Field("rigRoot", &HumanoidSkinChangerBase::rigRoot);
    f.Field("principalSkinnedMeshRenderer", &HumanoidSkinChangerBase::principalSkinnedMeshRenderer);
    f.Field("hardpoints", &HumanoidSkinChangerBase::hardpoints);
  }

  ~HumanoidSkinChangerBase() override;

  engine::GameObject* RigRoot() const { return rigRoot.Get(); }
  // Bones per vertex at each quality level: 0 -> 1, 1 -> 2, higher -> 4.
  static int GetSkinQuality(unsigned int level);

  void SetQualityLevel(unsigned int level) override;
  void HandleChangerInitializationRequest(ISkinChangerRegistry* registry) override;
  int Class() const override { return 0; }
  // A skin that is not a HumanoidSkinData is ignored.
  void SetTo(const Data::SkinData& skin) override;
  // A swap cut short (the object deactivated mid-swap) must not leave the animator off.
  void OnDisabled() override;

  void SetToSkin(const Data::HumanoidVariantData& data);
  void SetHardpoints(std::vector<Data::SkinHardpointHolder> skinHardpointHolders);
  virtual void CreateHardpoints() {}

  // What is on the character now (tests, the podium).
  bool IsChangingSkin() const { return isChangingSkin; }
  const std::vector<engine::Ref<engine::GameObject>>& SkinObjects() const { return skinObjects; }
  const std::vector<engine::Ref<engine::SkinnedMeshRenderer>>& SkinMeshes() const { return skinMeshes; }

 protected:
  int variantIndex = 0;

 private:
  engine::Routine ChangeSkinTo(Data::HumanoidVariantData data);
  void ChangeTo(const Data::HumanoidVariantData& data);
  // Re-binds a part's skinned mesh to the rig. Throws std::runtime_error naming the part and the
  // bone when the rig lacks a bone the part names.
  void SetSkinForBones(engine::SkinnedMeshRenderer& mesh, engine::GameObject* root);
  void CleanEverything();
  void SetAnimatorEnabled(bool enabled);
  void BuildBoneMap();

  ISkinChangerRegistry* registry = nullptr;
  std::map<std::string, engine::Ref<engine::GameObject>> boneMap;
  std::vector<engine::Ref<engine::GameObject>> skinObjects;
  std::vector<engine::Ref<engine::SkinnedMeshRenderer>> skinMeshes;
  bool isChangingSkin = false;
  engine::RoutineHandle swap;
  std::string skinName;  // of the last SetTo, for the trace
};

}  // namespace vantry::Commons::Skins
