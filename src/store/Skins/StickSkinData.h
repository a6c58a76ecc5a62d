// A stick skin (settings asset, "$type": "vantry.ProjectInitializer.Skins.StickSkinData"), product
// class 1: the stick's and the fever wings' materials per stick-length step, how far the stick
// texture stretches before it repeats, and the optional wing piece and middle ornament templates
// (authored paths under a "Resources" folder).
#pragma once
#include <string>
#include <vector>

#include "gameplay/Rails/StickMaterials.h"
#include "store/SkinSystem/Data/SkinData.h"

namespace vantry::ProjectInitializer::Skins {

class StickSkinData : public Commons::Skins::Data::SkinData {
 public:
  std::vector<Game::Data::StickMaterials> stickMaterialsOrdered;  // in the material provider's step order
  float textureRepeatDistance = 1.0f;
  std::string wingResourcePath;           // may be empty
  std::string midAttachmentResourcePath;  // may be empty

  template <class F>
  static void Describe(F& f) {
    SkinData::Describe(f);
    f.Field("stickMaterialsOrdered", &StickSkinData::stickMaterialsOrdered);
    f.Field("textureRepeatDistance", &StickSkinData::textureRepeatDistance);
    f.Field("wingResourcePath", &StickSkinData::wingResourcePath);
    f.Field("midAttachmentResourcePath", &StickSkinData::midAttachmentResourcePath);
  }

  const std::vector<Game::Data::StickMaterials>& StickMaterialsOrdered() const { return stickMaterialsOrdered; }
  float TextureRepeatDistance() const { return textureRepeatDistance; }
  const std::string& WingResourcePath() const { return wingResourcePath; }
  const std::string& MidAttachmentResourcePath() const { return midAttachmentResourcePath; }
  int Class() const override { return 1; }

  // Content checks: at least one material set, each with a stick material, a positive repeat
  // distance, and part paths under a "Resources" folder. Throws a load error naming the file.
  void Check(const std::string& file) const override;
};

}  // namespace vantry::ProjectInitializer::Skins
