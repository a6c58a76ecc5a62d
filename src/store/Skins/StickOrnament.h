// What the two stick changers share: the class check of a stick skin and placing a stick skin's
// middle ornament.
#pragma once
#include <string>

namespace engine {
class GameObject;
}
namespace vantry::Commons::Skins::Data {
class SkinData;
}

namespace vantry::ProjectInitializer::Skins {

class StickSkinData;

// Throws std::invalid_argument "Skin of class {n} is not valid for this changer type." unless the
// skin is a StickSkinData.
const StickSkinData& AsStickSkin(const Commons::Skins::Data::SkinData& skin);

// Instantiates the ornament template (an authored path under "Resources") under `parent` at its
// origin, unrotated, at scale one. Null when the path is empty, names no template, or has no
// parent to go under (the last two with a warning).
engine::GameObject* PlaceOrnament(const std::string& authoredPath, engine::GameObject* parent);

}  // namespace vantry::ProjectInitializer::Skins
