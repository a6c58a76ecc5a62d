// Rails: a rail object from a level file with its meshes built at load, the layer toggles and
// their delays (also across a scene unload), the materials by gap and stick length, stick skins,
// and the level-end tint kept on each renderer.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/render/ShaderProperty.h"
#include "fakes/LogCapture.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "gameplay/Rails/PlayerStickAndRailMaterialProvider.h"
#include "gameplay/Rails/RailTrack.h"

namespace {

using testing_support::RailTrackFixture;
using vantry::Game::Gameplay::GameplayEvents;
using vantry::Game::Gameplay::PlayerStickAndRailMaterialProvider;
namespace Data = vantry::Game::Data;

// Drives rails as live scene components and the material provider as a plain object, then compares
// what their renderers, layers and colliders hold with what the inputs call for. Rails come from a
// level file or from the fixture's MakeRail, and a frame must pass before their start-up results
// can be read. A test that needs a provider initializes it before that frame, because an ordinary
// rail looks its material up when it starts. Later changes arrive through direct calls, timers
// that advance with Frames, or gameplay events.
class RailTest : public RailTrackFixture {
 protected:
  // A material file per name, and a reference to it.
  PlayerStickAndRailMaterialProvider::MaterialRef Material(const std::string& name) {
    // The file has to exist before the load below. ProviderSettings is called several times in one
    // test, so the same name is written and loaded again, and the pointer comparisons rely on
    // every load of one path giving the same shared material.
    WriteAsset("materials/" + name + ".json", R"({"shader": "Palomir/Lit"})");
    PlayerStickAndRailMaterialProvider::MaterialRef ref;
    ref.path = "materials/" + name;
    ref.asset = engine::Assets::LoadSettings<engine::MaterialAsset>(ref.path);
    return ref;
  }
  PlayerStickAndRailMaterialProvider::Settings ProviderSettings() {
    PlayerStickAndRailMaterialProvider::Settings s;
    // Five ascending bounds for sticks, while the skins in these tests have at most three sets, so
    // long sticks reach steps for which the skin has no set of its own.
    s.stickColorTransitionUpperLengths = {6, 9, 12, 15, 18};
    // Three bounds need three entries in both material lists below. The digit in a name is the
    // bound it belongs to: R6 serves gaps above 4 and up to 6.
    s.railColorTransitionUpperLengths = {4, 6, 8};
    s.railMaterialsOrdered = {Material("R4"), Material("R6"), Material("R8")};
    s.railHeightBasedShaderMaterialsOrdered = {Material("H4"), Material("H6"), Material("H8")};
    return s;
  }
  // Wraps each material as a skin set with just its first member filled. The order given is the
  // order of the length steps, so the first set serves the shortest sticks.
  static std::vector<Data::StickMaterials> Sets(std::initializer_list<PlayerStickAndRailMaterialProvider::MaterialRef> m) {
    std::vector<Data::StickMaterials> out;
    for (const auto& ref : m) out.push_back(Data::StickMaterials{ref, {}});
    return out;
  }
};

TEST_F(RailTest, ARailFromALevelFileBuildsItsMeshesAndCollidesOnLayerRail) {
  // Written ahead of the scene, because the generator's colliderMaterial names this path and is
  // resolved while the level loads.
  WriteAsset("settings/RailPhysicMaterial.json", R"({"dynamicFriction": 0, "staticFriction": 0, "bounciness": 0})");
  // The ids tie the components together: 21 is the spline, 22 the filter, 23 the renderer and 24
  // the collider. Generator and Rail point at the same collider and renderer. The four points form
  // one straight curve 12 long on the z axis, with one mode for each of its two anchors.
  WriteAsset("scenes/Track.json", R"json({"objects": [{"id": 20, "name": "Rail (1)", "layer": "Rail", "components": [
    {"type": "vantry.Commons.Extras.Spline.BezierSpline", "id": 21,
     "fields": {"points": [[0, 0, 0], [0, 0, 4], [0, 0, 8], [0, 0, 12]], "modes": ["Free", "Free"]}},
    {"type": "engine.render.MeshFilter", "id": 22},
    {"type": "engine.render.MeshRenderer", "id": 23},
    {"type": "engine.MeshCollider", "id": 24},
    {"type": "vantry.Utility.SplineTubeMeshGenerator.SplineRailMeshGenerator",
     "fields": {"spline": {"ref": 21}, "meshFilter": {"ref": 22}, "meshRenderer": {"ref": 23},
                "meshCollider": {"ref": 24}, "colliderMaterial": "settings/RailPhysicMaterial"}},
    {"type": "vantry.Game.Gameplay.Rail",
     "fields": {"hitCollider": {"ref": 24}, "meshRenderer": {"ref": 23}, "gapLength": 3.2}}]}]})json");
  engine::SceneManager::LoadNow("Track");
  Frames(1);
  engine::GameObject* object = engine::GameObject::Find("Rail (1)");
  ASSERT_NE(object, nullptr);
  const auto* filter = object->GetComponent<engine::MeshFilter>();
  ASSERT_TRUE(filter->GetMesh());
  EXPECT_EQ(filter->GetMesh()->SubMeshes().size(), 1u);  // both tubes in one
  // That is 374 positions, two equal halves of 187, one for each tube.
  EXPECT_EQ(filter->GetMesh()->Positions().size(), 2u * (25 * 7 + 12));
  const auto* collider = object->GetComponent<engine::MeshCollider>();
  ASSERT_TRUE(collider->Mesh());
  ASSERT_TRUE(collider->SharedMaterial());
  EXPECT_EQ(collider->SharedMaterial()->bounciness, 0);
  const auto* generator = object->GetComponent<Generator>();
  // The collider mesh is separate from the drawn one: it has four submeshes where the render mesh
  // has one.
  EXPECT_EQ(generator->colliderMesh.subMeshes.size(), 4u);
  EXPECT_EQ(generator->colliderMeshName, "Rail_Collider");
  const Rail* rail = object->GetComponent<Rail>();
  // The local extremes lie 0.4 either side of the spline. The ray below must agree with them,
  // since the object stands at height 0.
  EXPECT_FLOAT_EQ(rail->highestMeshPointLocal, 0.4f);
  EXPECT_FLOAT_EQ(rail->lowestMeshPointLocal, -0.4f);
  EXPECT_TRUE(rail->IsActive());

  // A ray from above lands on the strip's top, on layer "Rail" only.
  engine::RaycastHit hit;
  const uint32_t railMask = engine::Layers::Mask(railLayer);
  // The ray starts 5 above the middle of the 12 long rail and travels 4.6 before it meets the top,
  // well within its range of 10.
  ASSERT_TRUE(engine::Physics::Raycast({0, 5, 6}, {0, -1, 0}, 10, hit, railMask));
  EXPECT_EQ(hit.collider, rail->HitCollider());
  EXPECT_NEAR(hit.point.y, 0.4f, 1e-4f);
  EXPECT_FALSE(engine::Physics::Raycast({0, 5, 6}, {0, -1, 0}, 10, hit, engine::Layers::Mask(inactiveLayer)));
}

// Two points cannot form a cubic curve, which takes four. The load has to survive this: an
// exception leaving LoadNow would fail the test, so the error must show up as a log line that
// tells a level designer which object to mend.
TEST_F(RailTest, ABadSplineInALevelFileNamesTheObject) {
  WriteAsset("scenes/Track.json", R"({"objects": [{"id": 1, "name": "Broken Rail", "components": [
    {"type": "vantry.Commons.Extras.Spline.BezierSpline", "fields": {"points": [[0, 0, 0], [0, 0, 1]], "modes": ["Free"]}}]}]})");
  // The capture must be in place before the load, or the line would be missed.
  fakes::LogCapture log;
  engine::SceneManager::LoadNow("Track");
  bool named = false;
  for (const auto& line : log.Lines()) named |= line.text.find("Broken Rail") != std::string::npos;
  EXPECT_TRUE(named);
}

TEST_F(RailTest, TogglesSwitchTheLayerAndOnlyTheLatestDelayedRequestActs) {
  // The act is a plain function pointer, which the lambdas below convert to because they capture
  // nothing. The two flags are the states expected right after the act and once every delay has
  // run out.
  struct Case {
    const char* name;
    void (*act)(Rail&);
    bool activeAfterAct, activeAfterDelays;
  };
  const Case cases[] = {
      {"direct off", [](Rail& r) { r.ToggleActiveState(false); }, false, false},
      {"delayed off", [](Rail& r) { r.ToggleActiveStateWithDelay(false, 0.1f); }, true, false},
      // A second delayed request for the same state replaces the first: only the second acts.
      {"two delayed off",
       [](Rail& r) {
         // The gap between 0.05 and 0.3 leaves room for a look in between: at 0.1 s the first
         // request would have acted and the second not yet.
         r.ToggleActiveStateWithDelay(false, 0.05f);
         r.ToggleActiveStateWithDelay(false, 0.3f);
       },
       true, false},
      // A request for the state it has changes nothing, and leaves the pending one running.
      {"delayed off then delayed on",
       [](Rail& r) {
         r.ToggleActiveStateWithDelay(false, 0.1f);
         // Had this request replaced the pending one, the rail would end up active. Ending
         // inactive proves that it was ignored.
         r.ToggleActiveStateWithDelay(true, 0.01f);
       },
       true, false},
      // A direct toggle that changes the state voids the pending one.
      {"delayed off then direct off and on",
       [](Rail& r) {
         r.ToggleActiveStateWithDelay(false, 0.1f);
         r.ToggleActiveState(false);
         // The rail is back in its first state here, so a pending request that survived would turn
         // it off after 0.1 s and fail the last column.
         r.ToggleActiveState(true);
       },
       true, true},
  };
  for (const Case& c : cases) {
    // A new rail for each case, so no state or pending request carries over from the case before.
    Rail* rail = MakeRail(c.name, 0, 10, 0, 0, 3);
    Frames(1);
    c.act(*rail);
    EXPECT_EQ(rail->IsActive(), c.activeAfterAct) << c.name;
    // State and layer are checked together because physics queries and collisions go by the layer,
    // not by the flag.
    EXPECT_EQ(rail->GetGameObject().Layer(), c.activeAfterAct ? railLayer : inactiveLayer) << c.name;
    if (std::string(c.name) == "two delayed off") {
      Frames(6);  // 0.1 s: past the first request's delay
      EXPECT_TRUE(rail->IsActive()) << c.name;
    }
    // Another 0.5 s at 60 frames a second, longer than the longest delay of 0.3 s.
    Frames(30);
    EXPECT_EQ(rail->IsActive(), c.activeAfterDelays) << c.name;
    EXPECT_EQ(rail->GetGameObject().Layer(), c.activeAfterDelays ? railLayer : inactiveLayer) << c.name;
    // The flag must clear after a voided request as well as after one that acted.
    EXPECT_FALSE(rail->CurrentlyChangingActiveState()) << c.name;
  }
}

TEST_F(RailTest, ADelayedToggleIsCancelledWhenItsSceneUnloads) {
  Rail* rail = MakeRail("Rail", 0, 10, 0, 0, 3);
  Frames(1);
  // The rail starts active, and a delayed request for the state it already has is ignored. It is
  // therefore turned off first, so that the request for on really stays pending.
  rail->ToggleActiveState(false);
  rail->ToggleActiveStateWithDelay(true, 0.05f);
  ASSERT_TRUE(rail->CurrentlyChangingActiveState());
  // The timer utility lives in the scene "Main" and keeps running, so the unload itself has to
  // cancel the request before it falls due at 0.05 s.
  engine::SceneManager::Unload("Level_1");
  Frames(30);  // the timer's time passes with the rail gone: nothing runs on it
  EXPECT_EQ(engine::GameObject::Find("Rail"), nullptr);
}

TEST_F(RailTest, RailMaterialsGoByGapInclusiveAndStickSetsByLengthExclusive) {
  PlayerStickAndRailMaterialProvider provider;
  provider.Initialize(ProviderSettings());
  const auto settings = ProviderSettings();
  // A gap equal to a bound still belongs to that bound's step: 4 gives step 0 and 4.01 gives step
  // 1. A gap beyond the last bound, such as 20, stays on the last step.
  const struct {
    float gap;
    int step;
  } rails[] = {{3, 0}, {4, 0}, {4.01f, 1}, {8, 2}, {20, 2}};
  for (const auto& c : rails)
    EXPECT_EQ(provider.GetRailMaterialFromLength(c.gap), settings.railMaterialsOrdered[c.step]->Shared()) << c.gap;

  // Starts as true so that the check below proves the call writes the flag and does not merely
  // leave it alone.
  bool changed = true;
  const Data::StickMaterials& before = provider.GetStickSkinMaterialsFromLength(changed, 7);
  EXPECT_FALSE(changed);  // no skin yet: the empty set
  EXPECT_FALSE(before.stickMaterial);

  const auto a = Material("A"), b = Material("B"), c = Material("C");
  provider.ChangeStickSkin(Sets({a, b, c}), 2.5f);
  EXPECT_EQ(provider.SkinTextureRepeatDistance(), 2.5f);
  // The order of the rows matters, because a change is reported against the query before. Bounds
  // are exclusive here: 5.9 still takes the first set, 6 already takes the second. Going from 9 to
  // 16 passes further bounds but reports no change, since the set handed out is the same.
  const struct {
    float length;
    const PlayerStickAndRailMaterialProvider::MaterialRef* set;
    bool changed;
  } sticks[] = {{5, &a, true}, {5.9f, &a, false}, {6, &b, true}, {9, &c, true},
                {16, &c, false},  // steps 3 and 4 keep the skin's last set
                {99, &c, false}};
  for (const auto& s : sticks) {
    const Data::StickMaterials& got = provider.GetStickSkinMaterialsFromLength(changed, s.length);
    EXPECT_EQ(got.stickMaterial.asset, s.set->asset) << s.length;
    EXPECT_EQ(changed, s.changed) << s.length;
  }
  // The last query left the provider on the third set, and 99 lands there again, so nothing but
  // the new skin can cause the report.
  provider.ChangeStickSkin(Sets({a, b, c}), 1);
  provider.GetStickSkinMaterialsFromLength(changed, 99);
  EXPECT_TRUE(changed);  // a new skin reports a change even on the same index
}

TEST_F(RailTest, BadProviderSettingsAndEmptyStickSkinsAreRejected) {
  PlayerStickAndRailMaterialProvider provider;
  // Three ways to be invalid, each a copy with one fault: no rail bounds, two height-graded
  // materials for three bounds, and stick bounds that descend.
  auto noRailSteps = ProviderSettings();
  noRailSteps.railColorTransitionUpperLengths.clear();
  auto shortList = ProviderSettings();
  shortList.railHeightBasedShaderMaterialsOrdered.pop_back();
  auto descending = ProviderSettings();
  descending.stickColorTransitionUpperLengths = {9, 6};
  for (const auto* bad : {&noRailSteps, &shortList, &descending})
    EXPECT_THROW(provider.Initialize(*bad), std::invalid_argument);
  // A failed Initialize must not register the provider as the active one.
  EXPECT_EQ(PlayerStickAndRailMaterialProvider::Active(), nullptr);

  provider.Initialize(ProviderSettings());
  EXPECT_EQ(PlayerStickAndRailMaterialProvider::Active(), &provider);
  const auto a = Material("A");
  provider.ChangeStickSkin(Sets({a}), 2);
  // A plain try block, because the message is checked too: it must contain the skin name passed as
  // the last argument.
  try {
    provider.ChangeStickSkin({}, 3, "Stick_Bamboo");
    ADD_FAILURE() << "an empty skin was taken";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("Stick_Bamboo"), std::string::npos);
  }
  bool changed = false;
  EXPECT_EQ(provider.GetStickSkinMaterialsFromLength(changed, 1).stickMaterial.asset, a.asset);  // kept
  // Still 2 and not 3: the refused call changed neither the sets nor the repeat distance.
  EXPECT_EQ(provider.SkinTextureRepeatDistance(), 2);
}

TEST_F(RailTest, OrdinaryRailsTakeTheirMaterialByGapAtStart) {
  PlayerStickAndRailMaterialProvider provider;
  provider.Initialize(ProviderSettings());
  // A gap of 3.2 is within the first bound of 4 and gives R4. The 7 of the next rail is above 6
  // and within 8, which gives R8.
  Rail* narrow = MakeRail("Narrow", 0, 10, 0, 0, 3.2f);
  Rail* wide = MakeRail("Wide", 0, 10, 0, 0, 7);
  // It has the same gap as the wide rail, so it would end with R8 too if level-end rails were
  // treated like the others.
  Rail* levelEnd = MakeRail("LevelEnd", 0, 10, 0, 0, 7, true);
  const auto authored = Material("Authored")->Shared();
  // Set before the first frame, so that the start of the rail has a chance to overwrite it.
  levelEnd->meshRenderer->SetSharedMaterial(authored);
  Frames(1);
  EXPECT_EQ(narrow->meshRenderer->SharedMaterial(), ProviderSettings().railMaterialsOrdered[0]->Shared());
  EXPECT_EQ(wide->meshRenderer->SharedMaterial(), ProviderSettings().railMaterialsOrdered[2]->Shared());
  EXPECT_EQ(levelEnd->meshRenderer->SharedMaterial(), authored);
}

TEST_F(RailTest, ALevelEndRailTurnsRedWhileTheStickIsShortAndNoValueLeaksBetweenRails) {
  // Comes before the rails are made, since the switch decides which material list they use and
  // whether they write heights.
  SetSwitches(/*railHeightBasedShader=*/true);
  PlayerStickAndRailMaterialProvider provider;
  provider.Initialize(ProviderSettings());
  float stick = 5;
  // Static, so that the lambda can reach the local stick length without a capture. The assignment
  // is a separate statement because a static is initialized once, and a repeated run would
  // otherwise keep a pointer to the old local.
  static float* current = nullptr;
  current = &stick;
  Rail::currentStickLength = [] { return *current; };
  Rail* levelEnd = MakeRail("LevelEnd", 0, 10, 2, 2, 6, true);
  Rail* ordinary = MakeRail("Ordinary", 0, 10, 0, 0, 3);
  // Moved before the first frame, so the heights written at start are world heights: 3 - 0.4 = 2.6
  // and 3 + 0.4 = 3.4.
  ordinary->GetGameObject().GetTransform().SetPosition({0, 3, 0});
  Frames(1);
  const engine::MaterialPropertyBlock* none = levelEnd->meshRenderer->PropertyBlock();
  EXPECT_EQ(none, nullptr);  // nothing until the initiator

  // The length is read through the hook at this moment: 5 is less than the gap of 6, hence red.
  GameplayEvents::TriggerPlayerTriggeredLevelEndInitiator();
  // Fetches the block anew on each call, since a write may replace it. A block must exist, because
  // the pointer is not checked.
  auto color = [&] { return levelEnd->meshRenderer->PropertyBlock()->GetColor(engine::ShaderProperty::Color); };
  EXPECT_EQ(color(), glm::vec4(1, 0, 0, 1));
  // A stick exactly as long as the gap is long enough. The hook still returns 5 here, so white
  // also shows that the value carried by the event is the one used.
  GameplayEvents::TriggerPlayerStickLengthChanged(6);
  EXPECT_EQ(color(), glm::vec4(1, 1, 1, 1));
  // A change that keeps the stick long enough writes nothing.
  levelEnd->meshRenderer->SetPropertyBlock({});
  GameplayEvents::TriggerPlayerStickLengthChanged(7);
  EXPECT_EQ(levelEnd->meshRenderer->PropertyBlock(), nullptr);

  const engine::MaterialPropertyBlock* heights = ordinary->meshRenderer->PropertyBlock();
  ASSERT_NE(heights, nullptr);
  EXPECT_FLOAT_EQ(heights->GetFloat(engine::ShaderProperty::HeightMin), 2.6f);
  EXPECT_FLOAT_EQ(heights->GetFloat(engine::ShaderProperty::HeightMax), 3.4f);
  EXPECT_FALSE(heights->Has(engine::ShaderProperty::Color));
  // Falls below the gap again, so the level-end rail writes a new block that the next line can
  // inspect. It must hold no heights, and the ordinary rail must have gained no color.
  GameplayEvents::TriggerPlayerStickLengthChanged(1);
  EXPECT_FALSE(levelEnd->meshRenderer->PropertyBlock()->Has(engine::ShaderProperty::HeightMin));
  EXPECT_FALSE(ordinary->meshRenderer->PropertyBlock()->Has(engine::ShaderProperty::Color));
  // Height-graded materials are taken when the switch is on.
  EXPECT_EQ(ordinary->meshRenderer->SharedMaterial(), ProviderSettings().railHeightBasedShaderMaterialsOrdered[0]->Shared());
}

}  // namespace
