/*
 * Checks that a skin is a stick skin, and builds its middle ornament. The check throws on a
 * mismatch, while a failed ornament ends in a warning and null, so a skin change can go on without
 * it.
 */
#include "store/Skins/StickOrnament.h"

#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "store/SkinSystem/Tools/SkinTools.h"
#include "store/Skins/StickSkinData.h"

namespace vantry::ProjectInitializer::Skins {

const StickSkinData& AsStickSkin(const Commons::Skins::Data::SkinData& skin) {
  // The pointer form of the cast yields null on a mismatch, which lets the error carry the skin's
  // class number. The C++ type decides, not that number.
  const auto* stickSkin = dynamic_cast<const StickSkinData*>(&skin);
  if (stickSkin == nullptr) {
    throw std::invalid_argument("Skin of class " + std::to_string(skin.Class()) + " is not valid for this changer type.");
  }
  return *stickSkin;
}

engine::GameObject* PlaceOrnament(const std::string& authoredPath, engine::GameObject* parent) {
  // Tested before the parent, so a skin without an ornament causes no warning.
  if (authoredPath.empty()) return nullptr;
  if (parent == nullptr) {
    engine::Log::Warning("[StickSkinChanger] no middle hardpoint; ornament '" + authoredPath + "' left out");
    return nullptr;
  }
  engine::GameObject* ornament = nullptr;
  // The path conversion is inside the try as well, so a malformed path is logged like a failed
  // load.
  try {
    ornament = engine::Resources::Instantiate(
        Commons::Skins::Tools::SkinTools::ConvertToResourcePathFormat(authoredPath), parent);
  } catch (const std::exception& error) {
    engine::Log::Warning("[StickSkinChanger] ornament '" + authoredPath + "' does not load: " + error.what());
    return nullptr;
  }
  if (ornament == nullptr) {
    engine::Log::Warning("[StickSkinChanger] no ornament template at '" + authoredPath + "'");
    return nullptr;
  }
  engine::Transform& placement = ornament->GetTransform();
  // The quaternion takes w first, so this is the identity; it replaces any rotation the template
  // brought along.
  placement.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  placement.SetLocalScale(glm::vec3(1.0f));
  placement.SetLocalPosition(glm::vec3(0.0f));
  return ornament;
}

}  // namespace vantry::ProjectInitializer::Skins
