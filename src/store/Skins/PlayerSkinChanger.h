// The rider's skin changer (class 0), on the rider and on the podium's figure.
#pragma once
#include <span>

#include "engine/reflect/FieldCodecs.h"
#include "store/SkinSystem/Controllers/HumanoidSkinChangerBase.h"

namespace vantry::ProjectInitializer::Skins {

class PlayerSkinChanger : public Commons::Skins::HumanoidSkinChangerBase {
 public:
  enum class PlayerVariants { Male = 0 };
  // A friend defined inside the class is found through its argument's type; the argument's value
  // is ignored and just selects this enum's name table.
  friend std::span<const engine::EnumName<PlayerVariants>> EnumNames(PlayerVariants) {
    static const engine::EnumName<PlayerVariants> names[] = {{PlayerVariants::Male, "Male"}};
    return names;
  }

  PlayerVariants variant = PlayerVariants::Male;

  template <class F>
  static void Describe(F& f) {
    HumanoidSkinChangerBase::Describe(f);
    f.Field("variant", &PlayerSkinChanger::variant);
  }

  // Hands the described variant to the base class as a plain index, Male giving 0. The copy is
  // made at creation, so a later change to variant does not reach variantIndex.
  void OnCreated() override { variantIndex = static_cast<int>(variant); }
  int Class() const override { return 0; }
};

}  // namespace vantry::ProjectInitializer::Skins
