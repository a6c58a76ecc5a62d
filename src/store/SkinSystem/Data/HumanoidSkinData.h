// A character skin (settings asset): one variant per body variant of the character, each a main
// material and the part templates placed at each hardpoint of the changer.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "store/SkinSystem/Data/SkinData.h"

namespace vantry::Commons::Skins::Data {

// The part templates placed at one hardpoint, by authored path
// ("Assets/Resources/Skins/Rider/CapRed.json").
class SkinObjectHardpoint {
 public:
  std::vector<std::string> objectTemplatePaths;

  template <class F>
  static void Describe(F& f) {
    f.Field("objectTemplatePaths", &SkinObjectHardpoint::objectTemplatePaths);
  }
  const std::vector<std::string>& ObjectTemplatePaths() const { return objectTemplatePaths; }
  SkinObjectHardpoint Clone() const { return *this; }
};

class HumanoidVariantData {
 public:
  std::string name;
  // One per hardpoint of the changer, in the changer's order.
  std::vector<SkinObjectHardpoint> attachmentHardpoints;
  // Material of the character's body mesh (none keeps the body's own).
  engine::AssetRef<engine::MaterialAsset> principalMaterial;

  template <class F>
  static void Describe(F& f) {
    f.Field("name", &HumanoidVariantData::name);
    f.Field("attachmentHardpoints", &HumanoidVariantData::attachmentHardpoints);
    f.Field("principalMaterial", &HumanoidVariantData::principalMaterial);
  }

  const std::string& Name() const { return name; }
  const std::vector<SkinObjectHardpoint>& AttachmentHardpoints() const { return attachmentHardpoints; }
  std::shared_ptr<engine::Material> PrincipalMaterial() const;
  void SetName(std::string value) { name = std::move(value); }
  HumanoidVariantData Clone() const;
};

class HumanoidSkinData : public SkinData {
 public:
  std::vector<HumanoidVariantData> variants;

  template <class F>
  static void Describe(F& f) {
    SkinData::Describe(f);
    f.Field("variants", &HumanoidSkinData::variants);
  }

  // 1 in the library; the game's rider skin is class 0.
  int Class() const override { return 1; }
  // Throws std::out_of_range naming the skin for an index without a variant.
  const HumanoidVariantData& GetDataForVariant(int variantIndex) const;
  const std::vector<std::string>& VariantNames() const;

 private:
  mutable std::vector<std::string> variantNameCache;
};

}  // namespace vantry::Commons::Skins::Data
