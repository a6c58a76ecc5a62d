// The podium's stick skin changer (class 1): a stick of fixed length showing the equipped stick
// skin's material and ornament. The swap takes three frames (ornament off; ornament on; material
// and texture tiling), and a new SetTo starts it over.
#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "gameplay/Rails/StickMaterials.h"
#include "store/SkinSystem/Controllers/SkinChangerBase.h"
#include "store/SkinSystem/Data/SkinHardpointHolder.h"

namespace engine {
class MeshRenderer;
}

namespace vantry::ProjectInitializer::Skins {

class StickSkinData;

class DisplayStickSkinChanger : public Commons::Skins::SkinChangerBase {
 public:
  Commons::Skins::Data::SkinHardpointHolder stickMidHardpointHolder;
  engine::Ref<engine::MeshRenderer> stickRenderer;
  engine::Ref<engine::GameObject> displayStickScaleRoot;  // its local x scale is the stick length
  float displayStickLength = 4.0f;

  template <class F>
  static void Describe(F& f) {
    f.Field("stickMidHardpointHolder", &DisplayStickSkinChanger::stickMidHardpointHolder);
    f.Field("stickRenderer", &DisplayStickSkinChanger::stickRenderer);
    f.Field("displayStickScaleRoot", &DisplayStickSkinChanger::displayStickScaleRoot);
    f.Field("displayStickLength", &DisplayStickSkinChanger::displayStickLength);
  }

  void SetQualityLevel(unsigned int /*level*/) override {}
  void HandleChangerInitializationRequest(Commons::Skins::ISkinChangerRegistry* registry) override;
  int Class() const override { return 1; }
  // Throws std::invalid_argument "Skin of class {n} is not valid for this changer type." for a
  // skin that is not a StickSkinData.
  void SetTo(const Commons::Skins::Data::SkinData& skin) override;

  void CheckAndUpdateStickMaterial(float length, float repeatDistance);
  // The stick renderer's own material: texture y scale L / repeat, y offset -0.5 L / repeat.
  void UpdateStickMaterialTexturing(float length);

  const std::string& WingResourcePath() const { return wingResourcePath; }
  engine::GameObject* MidOrnament() const { return stickMidPointXform.Get(); }
  bool IsChangingSkin() const { return swap.IsRunning(); }

 private:
  engine::Routine ChangeSkinTo(const StickSkinData* stickSkin);

  Commons::Skins::ISkinChangerRegistry* registry = nullptr;
  std::string wingResourcePath;
  engine::Ref<engine::GameObject> stickMidPointXform;
  Game::Data::StickMaterials currentStickMaterials;
  float textureRepeatDistance = 1.0f;
  engine::RoutineHandle swap;
};

}  // namespace vantry::ProjectInitializer::Skins
