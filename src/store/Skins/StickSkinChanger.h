// The rider's stick skin changer (class 1): hands the skin's materials to the stick and rail
// material provider, tells the fever wings which wing piece to use, and puts the skin's ornament
// at the stick's middle.
#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "framework/Events/Event.h"
#include "store/SkinSystem/Controllers/SkinChangerBase.h"
#include "store/SkinSystem/Data/SkinHardpointHolder.h"

namespace vantry::ProjectInitializer::Skins {

class StickSkinChanger : public Commons::Skins::SkinChangerBase {
 public:
  // The wing piece's resource path ("Skins/Wings/WingGold"), empty when the skin has none.
  static inline Commons::Events::Event<std::string> OnWingPieceResourcePathUpdated;

  Commons::Skins::Data::SkinHardpointHolder stickMidHardpointHolder;

  template <class F>
  static void Describe(F& f) {
    f.Field("stickMidHardpointHolder", &StickSkinChanger::stickMidHardpointHolder);
  }

  void SetQualityLevel(unsigned int /*level*/) override {}
  void HandleChangerInitializationRequest(Commons::Skins::ISkinChangerRegistry* registry) override;
  int Class() const override { return 1; }
  // Throws std::invalid_argument "Skin of class {n} is not valid for this changer type." for a
  // skin that is not a StickSkinData.
  void SetTo(const Commons::Skins::Data::SkinData& skin) override;

  engine::GameObject* MidOrnament() const { return stickMidPointXform.Get(); }

  static void ResetForTests() { OnWingPieceResourcePathUpdated.Clear(); }

 private:
  Commons::Skins::ISkinChangerRegistry* registry = nullptr;
  engine::Ref<engine::GameObject> stickMidPointXform;
};

}  // namespace vantry::ProjectInitializer::Skins
