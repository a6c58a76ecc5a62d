/*
 * Gives access to a character skin's variants: one by checked index, all their names through a
 * list built on demand, and each one's material as a shared pointer that is null when none is set.
 */
#include "store/SkinSystem/Data/HumanoidSkinData.h"

#include <stdexcept>

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(vantry::Commons::Skins::Data::HumanoidSkinData, "vantry.Commons.Skins.Data.HumanoidSkinData");

namespace vantry::Commons::Skins::Data {

std::shared_ptr<engine::Material> HumanoidVariantData::PrincipalMaterial() const {
  return principalMaterial ? principalMaterial->Shared() : nullptr;
}

// The hardpoints' path lists are copied by value, while the material handle is copied as a handle,
// so both variants name the same material asset.
HumanoidVariantData HumanoidVariantData::Clone() const {
  HumanoidVariantData copy;
  copy.name = name;
  copy.principalMaterial = principalMaterial;
  copy.attachmentHardpoints.reserve(attachmentHardpoints.size());
  for (const SkinObjectHardpoint& hardpoint : attachmentHardpoints) copy.attachmentHardpoints.push_back(hardpoint.Clone());
  return copy;
}

const HumanoidVariantData& HumanoidSkinData::GetDataForVariant(int variantIndex) const {
  // With two variants, 0 and 1 pass, while -1 and 2 throw.
  if (variantIndex < 0 || static_cast<size_t>(variantIndex) >= variants.size()) {
    throw std::out_of_range("skin '" + name + "' has no variant " + std::to_string(variantIndex) + " (it has " +
                            std::to_string(variants.size()) + ")");
  }
  return variants[static_cast<size_t>(variantIndex)];
}

const std::vector<std::string>& HumanoidSkinData::VariantNames() const {
  if (variantNameCache.size() != variants.size()) {
    variantNameCache.clear();
    for (const HumanoidVariantData& variant : variants) variantNameCache.push_back(variant.name);
  }
  return variantNameCache;
}

}  // namespace vantry::Commons::Skins::Data
