/*
 * Applies a stick skin to the rider's stick within a single call. SetTo removes the old ornament,
 * announces the wing piece, passes the materials to the active provider and then places the new
 * ornament. The registry stored at initialization is needed again here, to take the old ornament
 * back.
 */
#include "store/Skins/StickSkinChanger.h"

#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"
#include "gameplay/Player/WingPieceTemplateSource.h"
#include "gameplay/Rails/PlayerStickAndRailMaterialProvider.h"
#include "store/SkinSystem/Interfaces/ISkinChangerRegistry.h"
#include "store/SkinSystem/Tools/SkinTools.h"
#include "store/Skins/StickOrnament.h"
#include "store/Skins/StickSkinData.h"

ENGINE_REGISTER_COMPONENT(vantry::ProjectInitializer::Skins::StickSkinChanger,
                          "vantry.ProjectInitializer.Skins.StickSkinChanger");

namespace vantry::ProjectInitializer::Skins {

using Commons::Skins::Tools::SkinTools;

void StickSkinChanger::HandleChangerInitializationRequest(Commons::Skins::ISkinChangerRegistry* registry_) {
  registry = registry_;
  if (registry != nullptr) registry->Register(*this);
}

void StickSkinChanger::SetTo(const Commons::Skins::Data::SkinData& skin) {
  // Throws for a skin of another type before the worn skin is touched.
  const auto& stickSkin = AsStickSkin(skin);
  // The previous ornament, if any (it never came from the pool, so the registry destroys it).
  if (engine::GameObject* ornament = stickMidPointXform.Get()) {
    // Taken off the stick first, so the hardpoint is free of it whichever way it is disposed of
    // below.
    ornament->SetParent(nullptr, true);
    if (registry != nullptr) {
      registry->Recycle(*ornament);
    } else {
      engine::Destroy(ornament);
    }
  }
  // PlaceOrnament may return null, and MidOrnament must not go on reporting the old ornament.
  stickMidPointXform.Reset();

  const std::string wingPath =
      stickSkin.WingResourcePath().empty() ? std::string() : SkinTools::ConvertToResourcePathFormat(stickSkin.WingResourcePath());
  // An empty path is raised too, so listeners learn that the new skin has no wing piece. The
  // template source below receives the same path.
  OnWingPieceResourcePathUpdated.Raise(wingPath);
  Game::Gameplay::Player::WingPieceTemplateSource::Update(wingPath);

  // A missing provider costs the stick its new materials but does not stop the ornament from being
  // placed.
  if (auto* provider = Game::Gameplay::PlayerStickAndRailMaterialProvider::Active()) {
    provider->ChangeStickSkin(stickSkin.StickMaterialsOrdered(), stickSkin.TextureRepeatDistance(), stickSkin.Name());
  } else {
    engine::Log::Warning("[StickSkinChanger] no stick material provider; the stick keeps its materials");
  }

  stickMidPointXform.Reset(PlaceOrnament(stickSkin.MidAttachmentResourcePath(), stickMidHardpointHolder.Root()));
  if (engine::Trace::Enabled()) engine::Trace::Line("skin", GetGameObject().Name() + " wears " + stickSkin.Name());
}

}  // namespace vantry::ProjectInitializer::Skins
