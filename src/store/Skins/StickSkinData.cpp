/*
 * Registers the stick skin type and checks its content when asked, so that a bad asset is reported
 * with the file and field at fault. The rules match what the skin changers rely on: materials to
 * hand over, a distance to divide by and paths that convert.
 */
#include "store/Skins/StickSkinData.h"

#include "engine/reflect/TypeRegistry.h"
#include "store/SkinSystem/Tools/SkinTools.h"

ENGINE_REGISTER_TYPE(vantry::ProjectInitializer::Skins::StickSkinData, "vantry.ProjectInitializer.Skins.StickSkinData");

namespace vantry::ProjectInitializer::Skins {

void StickSkinData::Check(const std::string& file) const {
  engine::LoadContext ctx(file);
  if (stickMaterialsOrdered.empty()) {
    ctx.Push("stickMaterialsOrdered");
    ctx.Fail("a stick skin needs at least one material set");
  }
  for (size_t i = 0; i < stickMaterialsOrdered.size(); ++i) {
    if (!stickMaterialsOrdered[i].stickMaterial) {
      ctx.Push("stickMaterialsOrdered[" + std::to_string(i) + "].stickMaterial");
      ctx.Fail("names no material");
    }
  }
  // The display stick divides its length by this distance. The negated comparison also rejects
  // NaN.
  if (!(textureRepeatDistance > 0.0f)) {
    ctx.Push("textureRepeatDistance");
    ctx.Fail("must be above 0");
  }
  const std::pair<const char*, const std::string*> paths[] = {{"wingResourcePath", &wingResourcePath},
                                                              {"midAttachmentResourcePath", &midAttachmentResourcePath}};
  for (const auto& [field, path] : paths) {
    // Both templates are optional, so an empty path passes.
    if (path->empty()) continue;
    try {
      // Run just for its exceptions; the converted path is dropped, and the changers convert it
      // again when the skin is put on.
      Commons::Skins::Tools::SkinTools::ConvertToResourcePathFormat(*path);
    } catch (const std::exception& error) {
      ctx.Push(field);
      ctx.Fail(error.what());
    }
  }
}

}  // namespace vantry::ProjectInitializer::Skins
