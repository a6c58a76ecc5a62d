/*
 * Resolves a skin's material handle to the shared material and its concrete class to a registered
 * type name.
 */
#include "store/SkinSystem/Data/SkinData.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(vantry::Commons::Skins::Data::SkinData, "vantry.Commons.Skins.Data.SkinData");

namespace vantry::Commons::Skins::Data {

std::shared_ptr<engine::Material> SkinData::Material() const {
  return material ? material->Shared() : nullptr;
}

// SkinData is polymorphic, so typeid(*this) gives the derived class.
std::string SkinData::FullTypeName() const { return engine::TypeRegistry::NameOf(typeid(*this)); }

}  // namespace vantry::Commons::Skins::Data
