// The packaged skin registry against the store's catalogue and the rider's rig: one skin per
// product under exactly the product's name, and every part, ornament and wing piece loading and
// fitting the rig.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/render/scene/SkinnedMeshRenderer.h"
#include "fakes/EngineFixture.h"
#include "store/SkinSystem/Controllers/SkinSystem.h"
#include "store/SkinSystem/Controllers/SkinnedMeshBoneCache.h"
#include "store/SkinSystem/Tools/SkinTools.h"
#include "store/Skins/PlayerSkin.h"
#include "store/Skins/StickSkinData.h"
#include "store/SystemTypes/Settings.h"

namespace {

using vantry::Commons::Skins::SkinnedMeshBoneCache;
using vantry::Commons::Skins::SkinSystemParameterHolder;
using vantry::Commons::Skins::Tools::SkinTools;
using vantry::ProjectInitializer::Skins::PlayerSkin;
using vantry::ProjectInitializer::Skins::StickSkinData;

// Works on the packaged assets rather than on files written by the test.
class SkinContentTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Assets::SetRoot(PALOMIR_ASSETS_DIR);
  }
  // The part's template, instantiated; fails the test when it does not load.
  engine::GameObject* Instantiate(const std::string& authoredPath, const std::string& skin) {
    // Stays null when the load throws, so callers have to check the result before using it.
    engine::GameObject* made = nullptr;
    // Skin data holds authored paths, which must be converted before the resource loader can find
    // them.
    EXPECT_NO_THROW(made = engine::Resources::Instantiate(SkinTools::ConvertToResourcePathFormat(authoredPath)))
        << skin << ": " << authoredPath;
    EXPECT_NE(made, nullptr) << skin << ": no template at " << authoredPath;
    return made;
  }
};

TEST_F(SkinContentTest, EveryProductHasItsSkinAndEveryPartFitsTheRig) {
  const auto skins = SkinSystemParameterHolder::Load("settings/Skins/SkinSystemParameters");
  const auto store = vantry::Commons::Store::SystemTypes::StoreSystemParameterHolder::Load("settings/Store/StoreSystemParameters");

  std::map<std::string, int> products;  // name -> class
  for (const auto& product : store->settings.DataHolder()->Record()) products[product.Name()] = product.ProductClass();
  std::map<std::string, int> skinClasses;
  for (const auto& skin : skins->settings.SkinData()->Record()) skinClasses[skin->Name()] = skin->Class();
  // Comparing whole maps works in both directions: a product without a skin, a skin without a
  // product, and a pair whose classes differ all fail.
  EXPECT_EQ(skinClasses, products) << "the store matches names exactly";

  std::map<int, int> perClass;
  // Finding "Default" at position 0 is a prefix test. The defaults are left out, so each class
  // needs twelve skins besides them.
  for (const auto& [name, productClass] : products)
    if (name.rfind("Default", 0) != 0) ++perClass[productClass];
  EXPECT_GE(perClass[0], 12);
  EXPECT_GE(perClass[1], 12);

  engine::GameObject* figure = engine::InstantiateTemplate("RiderFigure");
  // Collected by name, because body parts are bound to the rig by bone name.
  std::set<std::string> rigBones;
  for (const auto& bone : figure->GetComponentInChildren<engine::SkinnedMeshRenderer>()->Bones())
    if (bone) rigBones.insert(bone->Name());
  // With no bones collected, every bone of every part would be reported, hiding the real cause.
  ASSERT_FALSE(rigBones.empty());

  for (const auto& entry : skins->settings.SkinData()->Record()) {
    if (const auto* rider = dynamic_cast<const PlayerSkin*>(entry.Get())) {
      // The checks below read variant 0, so there must be one, and a second would go unchecked.
      ASSERT_EQ(rider->variants.size(), 1u) << rider->Name();
      const auto& hardpoints = rider->GetDataForVariant(0).AttachmentHardpoints();
      EXPECT_EQ(hardpoints.size(), 3u) << rider->Name() << ": Body, Head, Back";
      EXPECT_NE(rider->GetDataForVariant(0).PrincipalMaterial(), nullptr) << rider->Name();
      for (size_t i = 0; i < hardpoints.size(); ++i) {
        for (const std::string& path : hardpoints[i].ObjectTemplatePaths()) {
          engine::GameObject* part = Instantiate(path, rider->Name());
          // Index 0 is the body, whose parts are bound to the rig. Head and back pieces just have
          // to load.
          if (part == nullptr || i != 0) continue;
          const auto* cache = part->GetComponent<SkinnedMeshBoneCache>();
          // The cache is read right below, so a missing one has to end the test here.
          ASSERT_NE(cache, nullptr) << path;
          EXPECT_NE(part->GetComponent<engine::SkinnedMeshRenderer>(), nullptr) << path;
          // A name outside the rig would make the skin changer leave the part off in the game, so
          // each one is reported with its path.
          for (const std::string& bone : cache->BoneNames()) EXPECT_TRUE(rigBones.count(bone)) << path << ": " << bone;
        }
      }
    } else if (const auto* stick = dynamic_cast<const StickSkinData*>(entry.Get())) {
      EXPECT_EQ(stick->StickMaterialsOrdered().size(), 4u) << stick->Name() << ": one set per stick-length step";
      // Both pieces are optional, an empty path meaning that the stick has none. A path that is
      // given has to load.
      for (const std::string* path : {&stick->WingResourcePath(), &stick->MidAttachmentResourcePath()})
        if (!path->empty()) Instantiate(*path, stick->Name());
    } else {
      // A skin of any other type would otherwise slip through without a single check.
      ADD_FAILURE() << entry->Name() << " is neither a rider nor a stick skin";
    }
  }
}

}  // namespace
