// The rider's rig and the skins' part files as committed: the contract the skin changers and the
// skin assets rely on (bone names and order, hardpoints, parts built for the rig), checked on the
// real content rather than restated.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/render/scene/AnimatorComponent.h"
#include "engine/render/scene/SkinnedMeshRenderer.h"
#include "fakes/LogCapture.h"
#include "PalomirBuildInfo.h"
#include "store/SkinSystem/Controllers/SkinnedMeshBoneCache.h"

namespace {

namespace fs = std::filesystem;

// The published order (assets/Resources/Skins/README.md); skinned parts bake it.
const std::vector<std::string> kBones = {"Hips",      "Spine",     "Chest",     "Neck",      "Head",      "UpperArmL",
                                         "LowerArmL", "HandL",     "UpperArmR", "LowerArmR", "HandR",     "UpperLegL",
                                         "LowerLegL", "FootL",     "UpperLegR", "LowerLegR", "FootR"};

class RiderRigContent : public ::testing::Test {
 protected:
  // Points the asset loader at the real content and empties the resource cache, so that nothing
  // loaded by an earlier test is reused.
  void SetUp() override {
    engine::ResetEngineForTests();
    engine::Assets::SetRoot(PALOMIR_ASSETS_DIR);
    engine::Resources::ClearCache();
  }
  void TearDown() override { engine::ResetEngineForTests(); }

  // Lists the JSON files of a folder by name without extension, so new content is covered without
  // editing the tests. A missing folder makes the iterator throw, which fails the test.
  static std::vector<std::string> Files(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(PALOMIR_ASSETS_DIR) / folder))
      if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // Directory order is unspecified. Sorting makes the runs and their traces repeatable.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Collects the text of errors and warnings alike. Comparing the result with an empty list,
  // instead of testing a flag, prints the offending messages when a test fails.
  static std::vector<std::string> Errors(const fakes::LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& line : log.Lines())
      if (line.level == engine::LogLevel::Error || line.level == engine::LogLevel::Warning) out.push_back(line.text);
    return out;
  }
};

}  // namespace

TEST_F(RiderRigContent, TheFigureHasTheRigItsSkinsAreBuiltFor) {
  {
    // The capture has to exist before the figure is instantiated, or messages logged while loading
    // would be missed.
    fakes::LogCapture log;
    engine::GameObject* root = engine::InstantiateTemplate("RiderFigure");
    ASSERT_NE(root, nullptr);
    engine::Transform* rig = root->GetTransform().Find("Rig");
    ASSERT_NE(rig, nullptr);
    const auto* body = rig->Find("Body")->Owner().GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsBound());
    // Order matters as much as names: vertex weights refer to bones by index, so two swapped bones
    // would deform the wrong limbs without any name being absent.
    EXPECT_EQ(body->BoneNames(), kBones);
    EXPECT_EQ(body->SharedMesh()->boneNames, kBones) << "the body mesh's bones are the rig's, in order";
    ASSERT_NE(body->RootBone(), nullptr);
    EXPECT_EQ(body->RootBone()->Name(), "Hips");
    for (const char* hardpoint : {"BodyHardpoint", "Hips/Spine/Chest/Neck/Head/HeadHardpoint", "Hips/Spine/Chest/BackHardpoint"})
      EXPECT_NE(rig->Find(hardpoint), nullptr) << hardpoint;

    // Every state has a clip and every clip finds its bones.
    const engine::Transform* animated = rig->Parent();
    const auto* animator = animated->Owner().GetComponent<engine::AnimatorComponent>();
    ASSERT_NE(animator, nullptr);
    std::set<std::string> states;
    for (const auto& state : animator->states) {
      states.insert(state.name);
      EXPECT_TRUE(state.clip) << state.name;
    }
    // Comparing whole sets catches an extra state as well as a missing one.
    EXPECT_EQ(states, (std::set<std::string>{"HangIdle", "HangSwing", "Dance", "SkinChange"}));
    EXPECT_EQ(Errors(log), std::vector<std::string>{});
  }
}

// The rider template needs the game's systems to instantiate; its figure is checked as written:
// the same rig under the pitch node, the body bound in bone order, the animator's clips.
TEST_F(RiderRigContent, TheRiderTemplateCarriesTheSameFigure) {
  const engine::Json doc = engine::Assets::ReadJson("templates/PlayerDefault");
  // Maps each object's id to its JSON so that references can be followed. The pointers lead into
  // doc, which must stay alive and unchanged while the map is used.
  std::map<long long, const engine::Json*> byId;
  for (const auto& object : doc["objects"]) byId[object["id"].get<long long>()] = &object;
  // Finds the first object with the given name, or null when there is none, so callers check the
  // result before using it.
  const auto named = [&](const std::string& name) -> const engine::Json* {
    for (const auto& object : doc["objects"])
      if (object["name"] == name) return &object;
    return nullptr;
  };
  const engine::Json* rig = named("Rig");
  const engine::Json* pitch = named("PitchRoot");
  ASSERT_TRUE(rig && pitch);
  EXPECT_EQ((*rig)["parent"], (*pitch)["id"]);
  const engine::Json* body = named("Body");
  ASSERT_NE(body, nullptr);
  // The renderer is taken as the first component of the body. Placing another component before it
  // in the template would fail the type check below.
  const engine::Json& renderer = (*body)["components"][0];
  EXPECT_EQ(renderer["type"], "engine.render.SkinnedMeshRenderer");
  std::vector<std::string> bones;
  // Bones are stored as object ids, so each one is looked up and turned into its name before the
  // comparison. An id that no object carries makes at() throw, which fails the test.
  for (const auto& ref : renderer["fields"]["bones"]) bones.push_back((*byId.at(ref["ref"].get<long long>()))["name"]);
  EXPECT_EQ(bones, kBones);
  std::set<std::string> clips;
  // The animator is searched by type, so its place among the components of the pitch node does not
  // matter.
  for (const auto& component : (*pitch)["components"])
    if (component["type"] == "engine.render.Animator")
      for (const auto& state : component["fields"]["states"]) clips.insert(state["clip"].get<std::string>());
  EXPECT_EQ(clips, (std::set<std::string>{"clips/Rider/HangIdle", "clips/Rider/HangSwing", "clips/Rider/Dance",
                                          "clips/Rider/SkinChange"}));
  for (const char* name : {"BodyHardpoint", "HeadHardpoint", "BackHardpoint"}) EXPECT_NE(named(name), nullptr) << name;
}

TEST_F(RiderRigContent, EveryMeshFileBuilds) {
  for (const std::string& name : Files("meshes/Rider")) {
    SCOPED_TRACE(name);
    const auto asset = engine::Assets::LoadSettings<engine::SkinnedMeshAsset>("meshes/Rider/" + name);
    // Build receives the asset's path as well, which it can use to name the file in its errors.
    const engine::SkinnedMesh mesh = asset->Build("meshes/Rider/" + name);
    EXPECT_EQ(mesh.boneNames, kBones);
    // A lower bound on detail, so that a file which builds but yields next to nothing does not
    // pass.
    EXPECT_GT(mesh.bindMesh.TriangleCount(), 100u);
  }
}

TEST_F(RiderRigContent, EveryPartTemplateLoadsAndSkinnedPartsNameTheRigsBones) {
  // One capture spans all three folders, so the check at the end covers the loading of each part.
  fakes::LogCapture log;
  size_t skinned = 0;
  for (const char* folder : {"Rider", "Stick", "Wings"}) {
    for (const std::string& name : Files(std::string("Resources/Skins/") + folder)) {
      SCOPED_TRACE(std::string(folder) + "/" + name);
      // Resource paths start below the Resources folder and leave out the extension, unlike the
      // folder listing above.
      engine::GameObject* part = engine::Resources::Instantiate(std::string("Skins/") + folder + "/" + name);
      ASSERT_NE(part, nullptr);
      EXPECT_EQ(part->Name(), name) << "a part's root is named after its file";
      auto* cache = part->GetComponent<vantry::Commons::Skins::SkinnedMeshBoneCache>();
      // A part without a bone cache is not skinned, so the checks on bones do not apply to it.
      if (cache == nullptr) continue;
      ++skinned;
      ASSERT_NE(cache->SkinnedMeshRenderer(), nullptr);
      ASSERT_NE(cache->SkinnedMeshRenderer()->SharedMesh(), nullptr);
      EXPECT_EQ(cache->BoneNames(), cache->SkinnedMeshRenderer()->SharedMesh()->boneNames)
          << "the baked names must be the mesh's bone order, or the part is skinned to the wrong bones";
      // A part may use a subset of the rig's bones, so membership is checked here and not equality
      // with the whole list.
      for (const std::string& bone : cache->BoneNames())
        EXPECT_NE(std::find(kBones.begin(), kBones.end(), bone), kBones.end()) << bone;
    }
  }
  // Guards against a vacuous pass: if no part had a bone cache, the bone checks above would never
  // have run.
  EXPECT_GE(skinned, 1u) << "outfits for the Body hardpoint are skinned";
  EXPECT_EQ(Errors(log), std::vector<std::string>{});
}

TEST_F(RiderRigContent, AnOutfitReBoundToTheRigMovesWithIt) {
  engine::GameObject* figure = engine::InstantiateTemplate("RiderFigure");
  engine::Transform* rig = figure->GetTransform().Find("Rig");
  const auto* body = rig->Find("Body")->Owner().GetComponent<engine::SkinnedMeshRenderer>();
  // The suit is created under the body hardpoint, but once it is bound its shape comes from the
  // bones and not from this parent.
  engine::GameObject* suit = engine::Resources::Instantiate("Skins/Rider/SuitRacer", &rig->Find("BodyHardpoint")->Owner());
  auto* cache = suit->GetComponent<vantry::Commons::Skins::SkinnedMeshBoneCache>();
  auto* mesh = cache->SkinnedMeshRenderer();
  std::vector<engine::Ref<engine::GameObject>> bones;
  // Builds the bone list in the suit's own order by finding each baked name among the body's
  // bones. A name with no match adds nothing, which leaves the list shorter than the mesh needs,
  // and the check on IsBound then fails.
  for (const std::string& name : cache->BoneNames()) {
    for (const auto& bone : body->Bones())
      if (bone->Name() == name) bones.emplace_back(bone.Get());
  }
  mesh->SetBones(bones);
  mesh->SetRootBone(body->RootBone());
  ASSERT_TRUE(mesh->IsBound());

  // The height is copied out as a number before the pose changes, because Skin is called again for
  // the new pose.
  const float restTop = mesh->Skin()->BoundsMax().y;
  // Arms raised holding the stick: turning both upper arms down lowers the sleeves' top.
  for (const char* arm : {"Hips/Spine/Chest/UpperArmL", "Hips/Spine/Chest/UpperArmR"})
    rig->Find(arm)->SetLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1)));
  // The drop of at least 0.3 units is far beyond rounding, so it can only come from the sleeves
  // following the rig's arms.
  EXPECT_LT(mesh->Skin()->BoundsMax().y, restTop - 0.3f);
}
