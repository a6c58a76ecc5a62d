// The two stick changers: the rider's (materials to the provider, the wing piece path, the middle
// ornament) and the podium's display stick (ornament, material and texture tiling over three frames).
#include <gtest/gtest.h>

#include "engine/assets/SceneFile.h"
#include "engine/render/Material.h"
#include "engine/render/scene/MeshRenderer.h"
#include "fakes/LogCapture.h"
#include "gameplay/Rails/PlayerStickAndRailMaterialProvider.h"
#include "store/Skins/DisplayStickSkinChanger.h"
#include "store/Skins/SkinFixture.h"
#include "store/Skins/StickSkinChanger.h"

namespace {

using vantry::Game::Gameplay::PlayerStickAndRailMaterialProvider;
using vantry::ProjectInitializer::Skins::DisplayStickSkinChanger;
using vantry::ProjectInitializer::Skins::StickSkinChanger;

// Builds the rider's stick and the display stick from one template and gives both the same skins.
// The rider's changer does its work within the call: it announces the wing path, hands the
// materials to the provider and swaps the ornament. The display changer spreads its swap over
// three frames and tiles its material by a length of its own. SetUp has an order to keep: the
// assets, skins and provider come before Start, and the wing subscription before the level event,
// because registration already applies the default skin.
constexpr const char* kKnot = "Assets/Resources/Skins/Stick/Knot.json";
// No file is written for this path; the tests only compare the converted path that the changers
// pass on.
constexpr const char* kBolt = "Assets/Resources/Skins/Wings/WingBolt.json";

// The references go by id: 2, 4 and 5 are objects, while 50 is the mesh renderer on
// "DisplayScale". Renumbering one side alone would break the link.
constexpr const char* kSticks = R"({"objects": [
  {"id": 1, "name": "Stick", "components": [
    {"type": "vantry.ProjectInitializer.Skins.StickSkinChanger", "fields": {
      "stickMidHardpointHolder": {"name": "Mid", "root": {"ref": 2}}}}]},
  {"id": 2, "name": "StickMid", "parent": 1},
  {"id": 3, "name": "Display", "components": [
    {"type": "vantry.ProjectInitializer.Skins.DisplayStickSkinChanger", "fields": {
      "stickMidHardpointHolder": {"name": "Mid", "root": {"ref": 4}}, "stickRenderer": {"ref": 50},
      "displayStickScaleRoot": {"ref": 5}, "displayStickLength": 6}}]},
  {"id": 4, "name": "DisplayMid", "parent": 3},
  {"id": 5, "name": "DisplayScale", "parent": 3, "components": [{"type": "engine.render.MeshRenderer", "id": 50}]}]})";

// Makes a new asset on each call, so materials can be told apart by pointer even when their
// colours match.
PlayerStickAndRailMaterialProvider::MaterialRef Material(float red) {
  PlayerStickAndRailMaterialProvider::MaterialRef ref;
  ref.asset = std::make_shared<engine::MaterialAsset>();
  ref.asset->color = glm::vec4(red, 0, 0, 1);
  return ref;
}

class StickSkinChangerTest : public testing_support::SkinFixture {
 protected:
  void SetUp() override {
    SkinFixture::SetUp();
    WriteAsset("templates/Sticks.json", kSticks);
    // The position away from zero is deliberate: it lets a test see that the changer resets it
    // when the ornament is attached.
    WriteAsset("Resources/Skins/Stick/Knot.json",
               R"({"objects": [{"id": 1, "name": "Knot", "position": [1, 1, 1], "components": [{"type": "engine.render.MeshRenderer"}]}]})");
    PlayerStickAndRailMaterialProvider::Settings s;
    // Two upper lengths make two steps, so each stick skin needs two materials in the same order.
    // The rail has one limit and one material.
    s.stickColorTransitionUpperLengths = {6, 9};
    s.railColorTransitionUpperLengths = {4};
    s.railMaterialsOrdered = {Material(0.5f)};
    s.railHeightBasedShaderMaterialsOrdered = {Material(0.5f)};
    provider.Initialize(s);
    AddStick("Stick_Bamboo", "", kKnot)->textureRepeatDistance = 2.0f;
    AddStick("Stick_Lightning", kBolt, kKnot);
    // Replaces the single step from AddStick with two for the stick skins; riders fail the cast
    // and are passed over. The shade comes from the length of the name: "Stick_Bamboo" has 12
    // characters, which gives 0.12 and 0.62.
    for (const auto& entry : holder->record) {
      if (auto* stick = dynamic_cast<StickSkinData*>(entry.Get())) {
        const float shade = static_cast<float>(stick->name.size()) / 100.0f;
        stick->stickMaterialsOrdered = {{Material(shade), {}}, {Material(shade + 0.5f), {}}};
      }
    }
    Start();
    root = engine::InstantiateTemplate("Sticks");
    stick = root->GetComponent<StickSkinChanger>();
    // "Display" has no parent in the template, so it is found by name and not below the returned
    // root.
    display = engine::GameObject::Find("Display")->GetComponent<DisplayStickSkinChanger>();
    // Subscribed before the level event so that the path announced during registration is recorded
    // too.
    wingToken = StickSkinChanger::OnWingPieceResourcePathUpdated.Subscribe([this](std::string p) { wings.push_back(p); });
    LevelCreatedAndRegistered();
    // Registration has started the display stick's swap; these frames let it finish before a test
    // begins.
    Step(2);
  }
  void TearDown() override {
    // The event is static and outlives the fixture the handler points to, so a later test would
    // otherwise call into a destroyed object.
    StickSkinChanger::OnWingPieceResourcePathUpdated.Unsubscribe(wingToken);
    SkinFixture::TearDown();
  }
  const StickSkinData& Skin(const std::string& name) { return *holder->GetSkinData<StickSkinData>(name); }

  PlayerStickAndRailMaterialProvider provider;
  engine::GameObject* root = nullptr;
  StickSkinChanger* stick = nullptr;
  DisplayStickSkinChanger* display = nullptr;
  std::vector<std::string> wings;
  vantry::Commons::Events::EventToken wingToken;
};

TEST_F(StickSkinChangerTest, TheRiderStickTakesMaterialsWingAndOrnamentAtOnce) {
  // Registration gave the default skin: no wings (still announced), no ornament.
  EXPECT_EQ(wings, std::vector<std::string>{""});
  EXPECT_EQ(stick->MidOrnament(), nullptr);

  system->SetSkinTo("Stick_Lightning");
  EXPECT_EQ(wings.back(), "Skins/Wings/WingBolt");
  ASSERT_NE(stick->MidOrnament(), nullptr);
  engine::Ref<engine::GameObject> first(stick->MidOrnament());
  EXPECT_EQ(first->Parent()->Name(), "StickMid");
  // The asset stores (1, 1, 1), so zero shows that the ornament was moved onto its holder.
  EXPECT_EQ(first->GetTransform().LocalPosition(), glm::vec3(0.0f));
  bool changed = false;
  // Length 7 lies above the first limit, 6, and below the second, 9, so the material at index 1 is
  // due.
  EXPECT_EQ(provider.GetStickSkinMaterialsFromLength(changed, 7.0f).stickMaterial.asset,
            Skin("Stick_Lightning").stickMaterialsOrdered[1].stickMaterial.asset);
  EXPECT_TRUE(changed);

  system->SetSkinTo("Stick_Bamboo");
  EXPECT_EQ(wings.back(), "");
  EXPECT_FLOAT_EQ(provider.SkinTextureRepeatDistance(), 2.0f);
  ASSERT_NE(stick->MidOrnament(), nullptr);
  // Both skins name the same ornament asset, and still a new object is made for the second.
  EXPECT_NE(stick->MidOrnament(), first.Get());

  system->SetSkinTo("Default_Stick");
  EXPECT_EQ(stick->MidOrnament(), nullptr) << "the reference goes with the ornament";
  // The changer lets go of the ornament at once, but the object itself is checked only after a
  // frame has run.
  Step();
  EXPECT_FALSE(first) << "ornaments are not pooled";
  system->SetSkinTo("Default_Stick");  // nothing to take off now
  EXPECT_EQ(stick->MidOrnament(), nullptr);
}

TEST_F(StickSkinChangerTest, ARiderSkinIsRefusedNamingItsClass) {
  const auto& rider = *holder->GetSkinData<PlayerSkin>("Default_Rider");
  // Called on the changers directly, because the system passes a skin only to changers of its own
  // class and would not send them a rider.
  for (vantry::Commons::Skins::SkinChangerBase* changer :
       std::initializer_list<vantry::Commons::Skins::SkinChangerBase*>{stick, display}) {
    try {
      changer->SetTo(rider);
      ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Skin of class 0 is not valid for this changer type.");
    }
  }
}

TEST_F(StickSkinChangerTest, TheDisplayStickSwapsOverThreeFramesAndTilesByItsOwnLength) {
  engine::GameObject* scaleRoot = engine::GameObject::Find("DisplayScale");
  EXPECT_FLOAT_EQ(scaleRoot->GetTransform().LocalScale().x, 6.0f);
  auto* renderer = scaleRoot->GetComponent<engine::MeshRenderer>();

  system->SetSkinTo("Stick_Lightning");
  // The call and two steps make the three frames, so this swap is complete before the next one is
  // measured.
  Step(2);
  ASSERT_NE(display->MidOrnament(), nullptr);
  engine::Ref<engine::GameObject> old(display->MidOrnament());
  EXPECT_EQ(display->WingResourcePath(), "Skins/Wings/WingBolt");

  // Bypasses the system so that frames can be counted from here: this call is frame 1, and each
  // Step adds one.
  display->SetTo(Skin("Stick_Bamboo"));
  EXPECT_EQ(display->MidOrnament(), nullptr) << "frame 1: the old ornament goes";
  Step();
  ASSERT_NE(display->MidOrnament(), nullptr) << "frame 2: the new one";
  EXPECT_NE(display->MidOrnament(), old.Get());
  Step();
  // Length 6 (its own, not the rider's stick) over a repeat of 2: the texture repeats 3 times.
  ASSERT_NE(renderer->CurrentMaterial(), nullptr);
  EXPECT_FLOAT_EQ(renderer->CurrentMaterial()->mainTextureScale.y, 3.0f);
  // The offset is minus half the scale, here -3 / 2.
  EXPECT_FLOAT_EQ(renderer->CurrentMaterial()->mainTextureOffset.y, -1.5f);
  EXPECT_FLOAT_EQ(renderer->CurrentMaterial()->mainTextureScale.x, 1.0f);
  EXPECT_FALSE(display->IsChangingSkin());

  display->displayStickLength = 4.0f;
  // With length 4 and a repeat of 1 the scale is 4 / 1 = 4 and the offset -2, so the tiling
  // follows the values passed in and not those of the last skin.
  display->CheckAndUpdateStickMaterial(4.0f, 1.0f);
  EXPECT_FLOAT_EQ(renderer->CurrentMaterial()->mainTextureScale.y, 4.0f);
  EXPECT_FLOAT_EQ(renderer->CurrentMaterial()->mainTextureOffset.y, -2.0f);
}

}  // namespace
