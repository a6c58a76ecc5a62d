/*
 * Dresses a stick of fixed length in a stick skin, spread over several frames. SetTo checks the
 * skin, stops the running swap and starts ChangeSkinTo, which replaces the ornament and then has
 * the stick's material chosen and tiled for the display length. The ornament reference and the
 * repeat distance are members, so a restarted swap picks up from whatever the stopped one left.
 */
#include "store/Skins/DisplayStickSkinChanger.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"
#include "engine/render/Material.h"
#include "engine/render/scene/MeshRenderer.h"
#include "gameplay/Rails/PlayerStickAndRailMaterialProvider.h"
#include "store/SkinSystem/Interfaces/ISkinChangerRegistry.h"
#include "store/SkinSystem/Tools/SkinTools.h"
#include "store/Skins/StickOrnament.h"
#include "store/Skins/StickSkinData.h"

ENGINE_REGISTER_COMPONENT(vantry::ProjectInitializer::Skins::DisplayStickSkinChanger,
                          "vantry.ProjectInitializer.Skins.DisplayStickSkinChanger");

namespace vantry::ProjectInitializer::Skins {

void DisplayStickSkinChanger::HandleChangerInitializationRequest(Commons::Skins::ISkinChangerRegistry* registry_) {
  registry = registry_;
  if (registry != nullptr) registry->Register(*this);
  if (engine::GameObject* scaleRoot = displayStickScaleRoot.Get()) {
    glm::vec3 scale = scaleRoot->GetTransform().LocalScale();
    scale.x = displayStickLength;
    scaleRoot->GetTransform().SetLocalScale(scale);
  }
}

void DisplayStickSkinChanger::SetTo(const Commons::Skins::Data::SkinData& skin) {
  // The check comes first because it can throw: a skin of the wrong type then leaves the running
  // swap untouched.
  const StickSkinData& stickSkin = AsStickSkin(skin);
  StopAllRoutines();
  // The routine gets a pointer and reads it again after its waits, so the skin must outlive the
  // swap.
  swap = StartRoutine(ChangeSkinTo(&stickSkin));
}

engine::Routine DisplayStickSkinChanger::ChangeSkinTo(const StickSkinData* stickSkin) {
  if (engine::GameObject* ornament = stickMidPointXform.Get()) {
    ornament->SetParent(nullptr, true);
    engine::Destroy(ornament);
  }
  // Cleared before the wait, so a swap stopped here leaves no reference to the destroyed ornament
  // for the next one.
  stickMidPointXform.Reset();
  co_await engine::NextFrame{};

  if (!stickSkin->WingResourcePath().empty()) {
    wingResourcePath = Commons::Skins::Tools::SkinTools::ConvertToResourcePathFormat(stickSkin->WingResourcePath());
  }
  stickMidPointXform.Reset(PlaceOrnament(stickSkin->MidAttachmentResourcePath(), stickMidHardpointHolder.Root()));
  co_await engine::NextFrame{};

  CheckAndUpdateStickMaterial(displayStickLength, stickSkin->TextureRepeatDistance());
  if (engine::Trace::Enabled()) engine::Trace::Line("skin", GetGameObject().Name() + " wears " + stickSkin->Name());
}

void DisplayStickSkinChanger::CheckAndUpdateStickMaterial(float length, float repeatDistance) {
  textureRepeatDistance = repeatDistance;
  auto* provider = Game::Gameplay::PlayerStickAndRailMaterialProvider::Active();
  engine::MeshRenderer* renderer = stickRenderer.Get();
  if (provider == nullptr || renderer == nullptr) {
    engine::Log::Warning("[DisplayStickSkinChanger] no stick material provider or stick renderer; the display stick keeps its look");
    return;
  }
  bool changed = false;
  currentStickMaterials = provider->GetStickSkinMaterialsFromLength(changed, length);
  // The material is assigned before the tiling, because UpdateStickMaterialTexturing writes to the
  // material the renderer holds at that moment.
  if (currentStickMaterials.stickMaterial) renderer->SetSharedMaterial(currentStickMaterials.stickMaterial->Shared());
  UpdateStickMaterialTexturing(length);
}

void DisplayStickSkinChanger::UpdateStickMaterialTexturing(float length) {
  engine::MeshRenderer* renderer = stickRenderer.Get();
  engine::Material* own = renderer != nullptr ? renderer->GetMaterial() : nullptr;
  // Written as a negated comparison so that NaN is turned away along with zero and negative
  // distances before the division.
  if (own == nullptr || !(textureRepeatDistance > 0.0f)) return;
  // For length 4 and repeat distance 2 the scale is 2 and the offset -1, so a texture coordinate
  // running from 0 to 1 maps to -1 to 1, with the stick's middle at 0.
  own->mainTextureScale.y = length / textureRepeatDistance;
  own->mainTextureOffset.y = -0.5f * length / textureRepeatDistance;
}

}  // namespace vantry::ProjectInitializer::Skins
