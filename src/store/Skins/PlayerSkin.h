// A rider skin (settings asset, "$type": "vantry.ProjectInitializer.Skins.PlayerSkin"): a humanoid
// skin of product class 0.
#pragma once
#include "store/SkinSystem/Data/HumanoidSkinData.h"

namespace vantry::ProjectInitializer::Skins {

class PlayerSkin : public Commons::Skins::Data::HumanoidSkinData {
 public:
  template <class F>
  static void Describe(F& f) {
    HumanoidSkinData::Describe(f);
  }
  int Class() const override { return 0; }
};

}  // namespace vantry::ProjectInitializer::Skins
