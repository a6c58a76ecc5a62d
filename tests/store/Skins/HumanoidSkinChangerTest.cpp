// The rider's skin changer: the three-frame swap, parts from the pool, body parts re-bound to the
// rig by their baked bone names, and the quality of the part meshes.
#include <gtest/gtest.h>

#include "engine/assets/SceneFile.h"
#include "engine/render/scene/AnimatorComponent.h"
#include "engine/render/scene/SkinnedMeshRenderer.h"
#include "fakes/LogCapture.h"
#include "store/Skins/PlayerSkinChanger.h"
#include "store/Skins/SkinFixture.h"

namespace {

using vantry::ProjectInitializer::Skins::PlayerSkinChanger;

// The authored form of the paths, as skin data holds them. The pool counts its idle instances
// under these same strings.
constexpr const char* kSuit = "Assets/Resources/Skins/Rider/Suit.json";
constexpr const char* kCap = "Assets/Resources/Skins/Rider/Cap.json";
constexpr const char* kVisor = "Assets/Resources/Skins/Rider/Visor.json";
constexpr const char* kAlien = "Assets/Resources/Skins/Rider/Alien.json";

// A figure with a two-bone rig (Hips > Head), a body mesh bound to it and two hardpoints.
constexpr const char* kFigure = R"({"objects": [
  {"id": 1, "name": "Figure", "components": [
    {"type": "engine.render.Animator", "id": 10, "fields": {"states": [{"name": "HangIdle"}]}},
    {"type": "vantry.ProjectInitializer.Skins.PlayerSkinChanger", "id": 11, "fields": {
      "animator": {"ref": 10}, "rigRoot": {"ref": 2}, "principalSkinnedMeshRenderer": {"ref": 30},
      "hardpoints": [{"name": "Body", "root": {"ref": 4}}, {"name": "Head", "root": {"ref": 5}}]}}]},
  {"id": 2, "name": "Rig", "parent": 1},
  {"id": 20, "name": "Hips", "parent": 2},
  {"id": 21, "name": "Head", "parent": 20, "position": [0, 1, 0]},
  {"id": 3, "name": "Body", "parent": 1, "components": [
    {"type": "engine.render.SkinnedMeshRenderer", "id": 30,
     "fields": {"bones": [{"ref": 20}, {"ref": 21}], "rootBone": {"ref": 20}}}]},
  {"id": 4, "name": "BodyHardpoint", "parent": 2},
  {"id": 5, "name": "HeadHardpoint", "parent": 21}]})";

// A body part whose mesh has no bones of its own, just their names in the bone cache. boneNames is
// pasted in as a JSON array. The position is off the origin so that a missing reset would show.
std::string SkinnedPart(const std::string& name, const std::string& boneNames) {
  return R"({"objects": [{"id": 1, "name": ")" + name + R"(", "position": [5, 5, 5], "components": [
    {"type": "engine.render.SkinnedMeshRenderer", "id": 2},
    {"type": "vantry.Commons.Skins.SkinnedMeshBoneCache", "fields": {"skinnedMeshRenderer": {"ref": 2}, "boneNames": )" +
         boneNames + "}}]}]}";
}

// Each test starts with a figure already wearing the default skin and no swap in progress, so the
// first SetSkinTo in a test is frame 1 of a new swap.
class HumanoidSkinChangerTest : public testing_support::SkinFixture {
 protected:
  void SetUp() override {
    SkinFixture::SetUp();
    WriteAsset("templates/Figure.json", kFigure);
    // The reverse of the rig's own order, Hips then Head, so a test can tell which order the mesh
    // ended up with.
    WriteAsset("Resources/Skins/Rider/Suit.json", SkinnedPart("Suit", R"(["Head", "Hips"])"));
    // Tail is not in the figure's rig, which makes this part impossible to bind.
    WriteAsset("Resources/Skins/Rider/Alien.json", SkinnedPart("Alien", R"(["Hips", "Tail"])"));
    // Rigid parts: a plain mesh without a bone cache, placed and scaled oddly to make the reset
    // visible.
    for (const char* name : {"Cap", "Visor"}) {
      WriteAsset(std::string("Resources/Skins/Rider/") + name + ".json",
                 std::string(R"({"objects": [{"id": 1, "name": ")") + name + R"(", "position": [3, 3, 3], "scale": [2, 2, 2],
                     "components": [{"type": "engine.render.MeshRenderer"}]}]})");
    }
    // One inner list per hardpoint, in the figure's order of Body, then Head. Rider_Alien puts a
    // good part behind the bad one on the same hardpoint.
    AddRider("Rider_Suit", {{kSuit}, {kCap}});
    AddRider("Rider_Visor", {{}, {kVisor}});
    AddRider("Rider_Alien", {{kAlien, kSuit}, {kCap}});
    Start();
    figure = engine::InstantiateTemplate("Figure");
    changer = figure->GetComponent<PlayerSkinChanger>();
    animator = figure->GetComponent<engine::AnimatorComponent>();
    // Registers the new figure with the skin system, which starts the swap to the default skin.
    LevelCreatedAndRegistered();
    Step(2);  // the default skin's swap is over
  }

  // Names in hardpoint order; handles that no longer point to an object are skipped.
  std::vector<std::string> PartNames() const {
    std::vector<std::string> names;
    for (const auto& part : changer->SkinObjects())
      if (part) names.push_back(part->Name());
    return names;
  }

  engine::GameObject* figure = nullptr;
  PlayerSkinChanger* changer = nullptr;
  engine::AnimatorComponent* animator = nullptr;
};

TEST_F(HumanoidSkinChangerTest, SwapsOverThreeFramesRebindingOnlyBodyParts) {
  // The first frame's work happens inside this call: the animator goes off and the old parts
  // leave. The new parts come on the next frame, the animator on the one after.
  system->SetSkinTo("Rider_Suit");
  EXPECT_TRUE(changer->IsChangingSkin());
  EXPECT_FALSE(animator->Enabled()) << "frame 1: animator off";
  EXPECT_TRUE(PartNames().empty());

  Step();
  // An assertion, since the next lines index both parts.
  ASSERT_EQ(PartNames(), (std::vector<std::string>{"Suit", "Cap"}));
  engine::GameObject* suit = changer->SkinObjects()[0].Get();
  engine::GameObject* cap = changer->SkinObjects()[1].Get();
  EXPECT_EQ(suit->Parent()->Name(), "BodyHardpoint");
  EXPECT_EQ(cap->Parent()->Name(), "HeadHardpoint");
  // The templates sit at 5,5,5 and 3,3,3, the cap at twice its size. On a hardpoint both must be
  // at its origin at normal scale.
  for (engine::GameObject* part : {suit, cap}) {
    EXPECT_EQ(part->GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(part->GetTransform().LocalScale(), glm::vec3(1.0f));
  }
  auto* mesh = suit->GetComponent<engine::SkinnedMeshRenderer>();
  // The vertices of a skinned mesh refer to bones by index, so using the rig's order here would
  // bend the part by the wrong bones.
  EXPECT_EQ(mesh->BoneNames(), (std::vector<std::string>{"Head", "Hips"})) << "in the part's own bone order";
  // The root is Hips, as on the figure's principal mesh, although the part lists Head first.
  EXPECT_EQ(mesh->RootBone()->Name(), "Hips");
  // The cap has no skinned mesh and is not counted.
  EXPECT_EQ(changer->SkinMeshes().size(), 1u);
  EXPECT_FALSE(animator->Enabled());

  Step();
  EXPECT_TRUE(animator->Enabled()) << "frame 3: animator on";
  EXPECT_FALSE(changer->IsChangingSkin());
}

// The second request arrives before the frame that makes parts, so it replaces the first outright.
TEST_F(HumanoidSkinChangerTest, ASecondSkinWithinTheSwapShowsOnlyItsParts) {
  system->SetSkinTo("Rider_Suit");
  system->SetSkinTo("Rider_Visor");
  // Three steps cover a whole swap with one to spare.
  Step(3);
  EXPECT_EQ(PartNames(), std::vector<std::string>{"Visor"});
  EXPECT_EQ(system->Pool().InstanceCount(), 1u) << "the first skin's parts were never made";
  EXPECT_TRUE(animator->Enabled());

  // Back and forth: the parts return to the pool and are reused.
  system->SetSkinTo("Rider_Suit");
  Step(3);
  system->SetSkinTo("Rider_Visor");
  Step(3);
  system->SetSkinTo("Rider_Suit");
  Step(3);
  EXPECT_EQ(PartNames(), (std::vector<std::string>{"Suit", "Cap"}));
  // Visor, Suit and Cap, one instance each. Without reuse, the four swaps would have made six.
  EXPECT_EQ(system->Pool().InstanceCount(), 3u);
  EXPECT_EQ(system->Pool().IdleCount(kVisor), 1u);
}

TEST_F(HumanoidSkinChangerTest, APartNamingABoneTheRigLacksIsLeftOffWithAnError) {
  fakes::LogCapture log;
  system->SetSkinTo("Rider_Alien");
  Step(3);
  // The failed part does not take its neighbours with it: the Suit on the same hardpoint and the
  // Cap still appear.
  EXPECT_EQ(PartNames(), (std::vector<std::string>{"Suit", "Cap"}));
  // A single error line has to name both the missing bone and the part, so that the content can be
  // found.
  bool named = false;
  for (const auto& line : log.Lines())
    named = named || (line.level == engine::LogLevel::Error && line.text.find("Tail") != std::string::npos &&
                      line.text.find("Alien") != std::string::npos);
  EXPECT_TRUE(named);
  EXPECT_EQ(system->Pool().IdleCount(kAlien), 1u) << "back in the pool, not leaked";
  EXPECT_TRUE(animator->Enabled());
}

TEST_F(HumanoidSkinChangerTest, QualitySetsBonesPerVertexOfThePartMeshes) {
  system->SetSkinTo("Rider_Suit");
  Step(3);
  auto* mesh = changer->SkinObjects()[0]->GetComponent<engine::SkinnedMeshRenderer>();
  // Levels 0 to 2 give 1, 2 and 4 bones, and higher levels stay at 4.
  const std::pair<unsigned int, int> cases[] = {{0, 1}, {1, 2}, {2, 4}, {3, 4}, {9, 4}};
  for (const auto& [level, bones] : cases) {
    EXPECT_EQ(vantry::Commons::Skins::HumanoidSkinChangerBase::GetSkinQuality(level), bones);
    // The switch reaches a mesh that is already worn, without a new swap.
    system->SwitchToQuality(level);
    EXPECT_EQ(engine::SkinnedMeshRenderer::BonesPerVertex(mesh->Quality()), bones) << level;
  }
}

// The figure is switched off in frame 1, while the swap holds the animator off. Nothing would run
// the later frames, so the swap has to end at once and give the animator back; no step passes
// before the checks.
TEST_F(HumanoidSkinChangerTest, ASwapCutShortLeavesTheAnimatorOn) {
  system->SetSkinTo("Rider_Suit");
  figure->SetActive(false);
  figure->SetActive(true);
  EXPECT_TRUE(animator->Enabled());
  EXPECT_FALSE(changer->IsChangingSkin());
}

TEST_F(HumanoidSkinChangerTest, AStickSkinIsIgnored) {
  system->SetSkinTo("Rider_Suit");
  Step(3);
  // Handed to the changer directly, so it is the changer itself that must turn away data of
  // another class and keep the parts it has.
  changer->SetTo(*holder->GetSkinData<testing_support::SkinFixture::StickSkinData>("Stick_Birch"));
  Step(3);
  EXPECT_EQ(PartNames(), (std::vector<std::string>{"Suit", "Cap"}));
}

}  // namespace
