// A skin (settings asset, base of every skin kind): the skin behind the store product of the same
// name, its icon and main material, and the product class it belongs to. Skin files name their
// concrete kind with "$type".
#pragma once
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/reflect/Reflected.h"
#include "engine/render/scene/MaterialAsset.h"

namespace vantry::Commons::Skins::Data {

class SkinData : public engine::Reflected {
 public:
  std::string name;
  std::string icon;                                  // sprite asset path; may be empty
  engine::AssetRef<engine::MaterialAsset> material;  // may be none

  template <class F>
  static void Describe(F& f) {
    f.Field("name", &SkinData::name);
    f.Field("icon", &SkinData::icon);
    f.Field("material", &SkinData::material);
  }

  const std::string& Name() const { return name; }
  const std::string& Icon() const { return icon; }
  // The material the file names (null when none).
  std::shared_ptr<engine::Material> Material() const;
  virtual int Class() const = 0;
  // Content checks of the skin's own fields; throws a load error naming the file and the field.
  virtual void Check(const std::string& /*file*/) const {}
  // The registered type name ("vantry.ProjectInitializer.Skins.PlayerSkin").
  std::string FullTypeName() const;
};

}  // namespace vantry::Commons::Skins::Data
