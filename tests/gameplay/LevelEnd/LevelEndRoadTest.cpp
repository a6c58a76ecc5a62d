// The level-end road: zone set-up and celebrations, the standing position, the checks made at
// level load, the road layout of the generator, and the best-distance record and marker.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ShaderProperty.h"
#include "fakes/GameFixture.h"
#include "fakes/LogCapture.h"
#include "framework/Data/Persistence.h"
#include "framework/Data/PersistenceData.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "gameplay/LevelEnd/LevelEndChest.h"
#include "gameplay/LevelEnd/LevelEndMultiplierZone.h"
#include "gameplay/LevelEnd/LevelEndPlayerDistanceTracker.h"
#include "gameplay/LevelEnd/LevelEndRoad.h"
#include "gameplay/LevelEnd/LevelEndRoadGenerator.h"
#include "gameplay/Player/RiderTrackKit.h"

namespace {

using namespace vantry::Game::Gameplay;
using vantry::Commons::Data::Persistence;
using vantry::Game::Gameplay::Systems::LevelEndPlayerDistanceTracker;
using vantry::ProjectInitializer::Data::PersistenceData;

// The tests build zones and roads in code from a few small templates and check the zone, the road
// and the distance tracker against hand-worked positions. SetUp writes the templates before
// anything can ask for them and opens an empty scene for the objects. MakeZone wires one zone and
// runs its Setup. MakeRoad places several zones under one road object and lists them in the order
// given, which fixes where the road starts and ends. Start-up work shows only after a Step, so
// tests that need it step first.
class LevelEndRoadTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Templates are found by name: MakeZone sets "Confetti", "Glow" and "Chest" on each zone, so
    // these file names and those strings have to change together.
    WriteAsset("templates/Confetti.json", R"({"objects": [{"id": 1, "name": "Confetti"}]})");
    WriteAsset("templates/Glow.json", R"({"objects": [{"id": 1, "name": "Glow"}]})");
    // The chest needs a real state machine: opening it must take the animator from Closed to Open,
    // and the celebration test reads the state name "Open" back.
    WriteAsset("templates/Chest.json", R"({"objects": [{"id": 1, "name": "Chest", "components": [
      {"type": "engine.render.Animator", "id": 2, "fields": {"states": [{"name": "Closed"}, {"name": "Open"}],
        "transitions": [{"from": "Closed", "trigger": "Open", "to": "Open"}]}},
      {"type": "vantry.Game.Gameplay.LevelEndChest", "fields": {"animator": {"ref": 2}}}]}]})");
    WriteAsset("templates/BestDistanceGate.json", R"({"objects": [{"id": 1, "name": "BestDistanceGate"}]})");
    WriteAsset("templates/PlayerDefault.json", R"({"objects": [{"id": 1, "name": "Player", "components": [
      {"type": "engine.Rigidbody"}, {"type": "vantry.Game.Gameplay.Player.PlayerCharacter"}]}]})");
    // The font is binary, so it is copied from the game's assets instead of being written as text
    // like the others. copy_file does not create folders, hence the directory first.
    std::filesystem::create_directories(root_ / "fonts");
    std::filesystem::copy_file(std::filesystem::path(PALOMIR_ASSETS_DIR) / "fonts/DejaVuSans.ttf", root_ / "fonts/DejaVuSans.ttf");
    engine::SceneManager::CreateEmpty("Level");
    StartTimers();
    rider_kit::InstallLayers();
    ab.Install();
  }
  rider_kit::AbSession ab;

  // A zone as the level generator writes it, at z along the road, not yet started.
  LevelEndMultiplierZone* MakeZone(engine::GameObject* road, float z, float length,
                                   MultiplierZoneType type = MultiplierZoneType::Normal, int multiplier = 1) {
    // With a road the zone becomes its child and z counts from the road's origin, so moving the
    // road later moves its zones too. With null the zone stands alone and z is a world position.
    engine::GameObject* object = road ? engine::GameObject::CreateChild(*road, "Zone") : engine::GameObject::Create("Zone");
    object->GetTransform().SetLocalPosition({0, 0, z});
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetTrigger(true);
    // The depth of 1 is only a start value that Setup replaces with the zone's length. Width and
    // height are kept, which the set-up test checks through the 16.
    box->SetSize({10, 16, 1});
    engine::GameObject* floor = engine::GameObject::CreateChild(*object, "ScaleRoot");
    auto* renderer = floor->AddComponent<engine::MeshRenderer>();
    auto* text = engine::GameObject::CreateChild(*object, "Text")->AddComponent<engine::WorldText>();
    auto* zone = object->AddComponent<LevelEndMultiplierZone>();
    // The references are wired before Setup because Setup writes through them: the length to the
    // trigger box, the "x" label to the text and the colour to the renderer.
    zone->scaleRoot.Reset(floor);
    zone->triggerCollider.Reset(box);
    zone->baseMeshRenderer.Reset(renderer);
    zone->multiplierText.Reset(text);
    zone->levelEndSuccessVfxTemplate = "Confetti";
    zone->highMultiplierVfxTemplate = "Glow";
    zone->chestTemplate = "Chest";
    zone->Setup(length, multiplier, {0.2f, 0.4f, 0.6f, 1}, type);
    return zone;
  }
  LevelEndRoad* MakeRoad(std::initializer_list<float> zonePlaces, float length = 10.0f) {
    engine::GameObject* object = engine::GameObject::Create("LevelEndRoad");
    std::vector<LevelEndMultiplierZone*> zones;
    // Zones are created before the road component, but under the road's object. Their order in
    // zonePlaces is the order of multiplierZonesOrdered, so the first and last values decide the
    // road's length: {0, 10, 20} gives 20.
    for (float z : zonePlaces) zones.push_back(MakeZone(object, z, length));
    auto* road = object->AddComponent<LevelEndRoad>();
    for (auto* zone : zones) road->multiplierZonesOrdered.emplace_back(zone);
    return road;
  }
};

TEST_F(LevelEndRoadTest, SetupSizesTheZoneAndShowsItsMultiplier) {
  LevelEndMultiplierZone* zone = MakeZone(nullptr, 0, 12.5f, MultiplierZoneType::HighMultiplier, 25);
  EXPECT_FLOAT_EQ(zone->Length(), 12.5f);
  // The box was made 1 deep and 16 high. Setup must stretch the depth to 12.5 and leave the height
  // alone.
  EXPECT_FLOAT_EQ(zone->triggerCollider->Size().z, 12.5f);
  EXPECT_FLOAT_EQ(zone->triggerCollider->Size().y, 16.0f);
  EXPECT_EQ(zone->multiplierText->Text(), "x25");
  EXPECT_EQ(zone->MultiplierValue(), 25);
  // The colour is read from the renderer's property block, where it applies to this zone alone,
  // and not from a material that zones could share.
  engine::MaterialPropertyBlock block;
  zone->baseMeshRenderer->GetPropertyBlock(block);
  EXPECT_EQ(block.GetColor(engine::ShaderProperty::Id("_Color")), glm::vec4(0.2f, 0.4f, 0.6f, 1));
}

TEST_F(LevelEndRoadTest, EachZoneTypeCelebratesItsOwnWay) {
  LevelEndMultiplierZone* normal = MakeZone(nullptr, 0, 10);
  LevelEndMultiplierZone* high = MakeZone(nullptr, 20, 10, MultiplierZoneType::HighMultiplier);
  LevelEndMultiplierZone* chest = MakeZone(nullptr, 40, 10, MultiplierZoneType::Chest);
  // Glow and chest appear when a zone starts, which takes a frame. Before this step neither object
  // can be expected.
  Step();
  EXPECT_EQ(normal->HighMultiplierVfxObject(), nullptr);
  EXPECT_NE(high->HighMultiplierVfxObject(), nullptr);
  ASSERT_NE(chest->Chest(), nullptr);
  EXPECT_FALSE(chest->multiplierText->GetGameObject().ActiveSelf());

  normal->OnPlayerUsedMultiplierZone();
  ASSERT_NE(normal->LevelEndSuccessVfxObject(), nullptr);
  // Stopping only deactivates the effect. The zone keeps the object, so the next line can still
  // read its state through the same pointer.
  normal->StopConfetti();
  EXPECT_FALSE(normal->LevelEndSuccessVfxObject()->ActiveSelf());

  chest->OnPlayerUsedMultiplierZone();
  // The animator gets a frame to act on its trigger before its state is read.
  Step();
  EXPECT_EQ(chest->Chest()->animator->CurrentStateName(), "Open");
  EXPECT_EQ(chest->LevelEndSuccessVfxObject(), nullptr);
  chest->StopConfetti();  // nothing to stop
}

TEST_F(LevelEndRoadTest, TheStandingPositionIsOnTheCentreLineAboveTheZoneAwayFromItsEnds) {
  // The zone is centred on z = 100 and 10 long, so it covers 95 to 105. Keeping 1.5 from each end
  // leaves 96.5 to 103.5: a rider at 101 keeps that z, one at 80 is moved to 96.5 and one at 130
  // to 103.5. Sideways offset is dropped and the height becomes 0.25 whatever the rider's was.
  LevelEndMultiplierZone* zone = MakeZone(nullptr, 100, 10);
  const struct {
    glm::vec3 rider;
    glm::vec3 standing;
  } cases[] = {
      {{3, 7, 101}, {0, 0.25f, 101}},  // beside the zone: nearest centre-line point
      {{0, 2, 80}, {0, 0.25f, 96.5f}},  // before it: 1.5 from its start
      {{0, 2, 130}, {0, 0.25f, 103.5f}},
  };
  for (const auto& c : cases) {
    const glm::vec3 p = zone->GetPlayerStandingPosition(c.rider);
    EXPECT_NEAR(p.x, c.standing.x, 1e-4f);
    EXPECT_NEAR(p.y, c.standing.y, 1e-4f);
    EXPECT_NEAR(p.z, c.standing.z, 1e-4f);
  }
  LevelEndMultiplierZone* tooShort = MakeZone(nullptr, 0, 3);  // no segment: its centre, never NaN
  const glm::vec3 p = tooShort->GetPlayerStandingPosition({0, 5, 9});
  // An exact comparison also catches NaN, because NaN equals nothing. Keeping 1.5 from both ends
  // of a zone 3 long leaves 3 - 2 * 1.5 = 0, so there is no direction to work along and the centre
  // at z = 0 is used, although the rider is at 9.
  EXPECT_EQ(p, glm::vec3(0, 0.25f, 0));
}

TEST_F(LevelEndRoadTest, ARoadThatCannotBePlayedIsRefusedAtLoadNamingSceneAndZone) {
  const struct {
    const char* name;
    // The numbers behind each list live as long as the cases array, because the lists are
    // initialised in place as its members. A list copied out of the array would not keep them
    // alive.
    std::initializer_list<float> places;
    // The limit excludes 3 itself, so a zone of exactly 3 is refused. Such a zone would have no
    // room left between the 1.5 kept clear at each end.
    float length;
    const char* message;
  } cases[] = {
      {"one zone", {0}, 10, "Level_9: LevelEndRoad 'LevelEndRoad': multiplierZonesOrdered needs at least two zones, has 1"},
      {"zone of 3", {0, 10}, 3, "Level_9: LevelEndRoad 'LevelEndRoad': zone 'Zone' (multiplierZonesOrdered[0]) is 3.000000 long; a zone must be longer than 3"},
      {"one place", {5, 5}, 10, "Level_9: LevelEndRoad 'LevelEndRoad': the first zone 'Zone' and the last zone 'Zone' share one place (the road has no length)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LevelEndRoad* road = MakeRoad(c.places, c.length);
    try {
      road->Validate("Level_9");
      // FAIL leaves the whole test at once, so the cases after an accepted road are not run.
      FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
      // The full text is compared, so the scene, the road, the zone and its index are all part of
      // what is checked. Rewording a message means updating the table.
      EXPECT_STREQ(e.what(), c.message);
    }
    // The road is destroyed at once, not at the end of a frame, so the next case starts without
    // it.
    engine::DestroyImmediate(&road->GetGameObject());
  }
  LevelEndRoad* good = MakeRoad({0, 10, 20});
  // The middle zone doubles as the chest zone. One chest with no percentage is refused, and one
  // chest with one percentage passes, so the two lists have to grow together.
  good->chestZones.emplace_back(good->multiplierZonesOrdered[1]);
  EXPECT_THROW(good->Validate("Level_9"), std::runtime_error);  // a chest without its pass percentage
  good->chestZonePlayerPassPercentages.push_back(35.0f);
  EXPECT_NO_THROW(good->Validate("Level_9"));
}

TEST_F(LevelEndRoadTest, ALevelSceneWithAZoneTooShortReportsItAtLoad) {
  // The raw string needs its own delimiter: "Zone (1)" contains a bracket followed by a quote,
  // which would end a plain raw literal early. Here no Setup runs, so a zone's length comes from
  // the z scale of its ScaleRoot: 10 for the first and 2.5 for the second.
  WriteAsset("scenes/Level_Short.json", R"json({"objects": [
    {"id": 1, "name": "LevelEndRoad", "components": [{"type": "vantry.Game.Gameplay.LevelEndRoad",
      "fields": {"multiplierZonesOrdered": [{"ref": 11}, {"ref": 21}]}}]},
    {"id": 10, "name": "Zone (1)", "parent": 1, "components": [{"type": "vantry.Game.Gameplay.LevelEndMultiplierZone", "id": 11,
      "fields": {"scaleRoot": {"ref": 12}}}]},
    {"id": 12, "name": "ScaleRoot", "parent": 10, "scale": [1, 1, 10]},
    {"id": 20, "name": "Zone (2)", "parent": 1, "position": [0, 0, 10], "components": [
      {"type": "vantry.Game.Gameplay.LevelEndMultiplierZone", "id": 21, "fields": {"scaleRoot": {"ref": 22}}}]},
    {"id": 22, "name": "ScaleRoot", "parent": 20, "scale": [1, 1, 2.5]}]})json");
  // The capture has to exist before the load, since the report is written during it. The load
  // itself does not throw: a road that fails its checks is logged.
  fakes::LogCapture log;
  engine::SceneManager::LoadNow("Level_Short");
  // This has to stop the test when nothing was logged, because back() on an empty list is
  // undefined.
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_EQ(log.Lines().back().text,
            "[LevelEndRoad] Level_Short: LevelEndRoad 'LevelEndRoad': zone 'Zone (2)' (multiplierZonesOrdered[1]) is "
            "2.500000 long; a zone must be longer than 3");
}

TEST_F(LevelEndRoadTest, TheDistanceFractionRunsAlongTheRoadFromZeroToOne) {
  // The road runs 400 units along z. A rider at z = 200 is (200 - 100) / 400 = 0.25 of the way,
  // and the x of 2 and the height of 30 do not count. Places before the start give 0 and places
  // past the end give 1.
  const glm::vec3 start(0, -10, 100), end(0, -10, 500);
  const struct {
    glm::vec3 rider;
    float fraction;
  } cases[] = {{{0, 5, 40}, 0.0f}, {{0, 5, 100}, 0.0f}, {{2, 30, 200}, 0.25f}, {{0, -10, 500}, 1.0f}, {{0, 0, 900}, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rider.z);
    EXPECT_FLOAT_EQ(LevelEndPlayerDistanceTracker::DistanceFraction(start, end, c.rider), c.fraction);
  }
  // With start and end in one place the length is zero. The answer has to be 0 and not the result
  // of a division by zero.
  EXPECT_EQ(LevelEndPlayerDistanceTracker::DistanceFraction(start, start, {0, 0, 300}), 0.0f);
}

TEST_F(LevelEndRoadTest, TheBestDistanceOnlyGrowsIsSavedAtOnceAndMarkedInLaterLevels) {
  LevelEndRoad* road = MakeRoad({0, 10, 20, 30, 40, 50});
  // Moving the road off the origin separates distance along the road from world position: the zone
  // at 40 now stands at world z = 140. It is moved before PrepareForLevel, which measures it.
  road->GetGameObject().GetTransform().SetPosition({0, -10, 100});
  LevelEndPlayerDistanceTracker tracker;
  tracker.Initialize();
  tracker.PrepareForLevel();
  ASSERT_TRUE(tracker.IsActiveForLevel());
  EXPECT_EQ(tracker.BestDistanceGate(), nullptr);
  // The total runs from the first zone's place to the last one's, 50 - 0. The half zone that
  // sticks out at each end is not counted.
  EXPECT_FLOAT_EQ(tracker.TotalDistance(), 50.0f);

  GameplayEvents::TriggerPlayerUsedLevelEndMultiplier(road->multiplierZonesOrdered[4].Get());  // 40 along
  EXPECT_FLOAT_EQ(tracker.BestDistance(), 40.0f);
  // Dropping the loaded data forces the next read to come from storage. Without this line a record
  // kept only in memory would pass as saved.
  Persistence::ResetForTests();  // what the file holds
  EXPECT_FLOAT_EQ(Persistence::Instance().GetData<float>(PersistenceData::LevelEndBestDistance, 0.0f), 40.0f);

  // This pair plays the change to the next level on the same road. The second call finds the best
  // of 40 and puts the gate at the road's start plus 40, so z = 100 + 40 at the road's own height
  // of -10.
  tracker.OnLevelDestroyed();
  tracker.PrepareForLevel();
  ASSERT_NE(tracker.BestDistanceGate(), nullptr);
  EXPECT_EQ(tracker.BestDistanceGate()->GetTransform().Position(), glm::vec3(0, -10, 140));
  GameplayEvents::TriggerPlayerUsedLevelEndMultiplier(road->multiplierZonesOrdered[3].Get());  // 30: no record
  EXPECT_FLOAT_EQ(tracker.BestDistance(), 40.0f);
}

TEST_F(LevelEndRoadTest, ATinyStoredBestShowsNoMarkerAndABrokenRoadTracksNothing) {
  // The stored best is written before the tracker is initialised, so it is in place for both of
  // the calls that follow.
  Persistence::Instance().SetData<float>(PersistenceData::LevelEndBestDistance, 0.1f);
  LevelEndRoad* road = MakeRoad({0, 10});
  LevelEndPlayerDistanceTracker tracker;
  tracker.Initialize();
  tracker.PrepareForLevel();
  EXPECT_TRUE(tracker.IsActiveForLevel());
  EXPECT_EQ(tracker.BestDistanceGate(), nullptr);
  // The good road must be gone before the bad one is made, or the tracker could still find it.
  engine::DestroyImmediate(&road->GetGameObject());

  // Both zones stand at 7, so the road has no length. The same tracker was active a moment ago,
  // which shows that preparing a level also clears the earlier state.
  MakeRoad({7, 7});
  tracker.PrepareForLevel();
  EXPECT_FALSE(tracker.IsActiveForLevel());
}

using Generator = LevelEndRoadGenerator;

TEST(LevelEndRoadGeneratorTest, TheLayoutIsDeterministicAndNoZoneIsShorterThanTheMinimum) {
  Generator::Settings settings;
  settings.totalMultiplierZoneCount = 120;
  settings.multiplierZoneLengthRandomEffectorMax = 0.9f;
  settings.minLengthMultiplierZone = 2.0f;  // below the zones' own limit of 3
  const auto a = Generator::Layout(settings, 7);
  const auto b = Generator::Layout(settings, 7);
  ASSERT_EQ(a.size(), 120u);
  float end = 0.0f;
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_GT(a[i].length, 3.0f) << i;
    // The offset is a zone's centre, so half its length is added to the end of the zone before.
    // Lengths of 10 and then 8 would give offsets 5 and 14, with the road ending at 18.
    EXPECT_FLOAT_EQ(a[i].offset, end + a[i].length / 2) << i;  // zones follow each other without gaps
    end += a[i].length;
    // Exact equality is meant here: the same settings and seed must give the very same numbers,
    // and a tolerance would hide a drift.
    EXPECT_EQ(a[i].length, b[i].length);
    EXPECT_EQ(a[i].multiplierValue, b[i].multiplierValue);
  }
  const auto c = Generator::Layout(settings, 8);
  bool differs = false;
  // One zone with another length is enough to show that the seed matters. Asking every zone to
  // differ could fail by chance.
  for (std::size_t i = 0; i < c.size(); ++i) differs = differs || c[i].length != a[i].length;
  EXPECT_TRUE(differs);
}

TEST(LevelEndRoadGeneratorTest, MultipliersRiseWithHighAndLowZonesAtTheirSpacingAndChestsWithTheirNeighbours) {
  Generator::Settings settings;
  settings.totalMultiplierZoneCount = 30;
  // An interval whose minimum equals its maximum leaves nothing to chance, which is what allows
  // the whole sequence to be written out below.
  settings.highMultiplierZoneSettings.highMultiplierSpawnIntervalMin = 10;
  settings.highMultiplierZoneSettings.highMultiplierSpawnIntervalMax = 10;
  settings.lowMultiplierZoneSettings.lowMultiplierSpawnIntervalMin = 7;
  settings.lowMultiplierZoneSettings.lowMultiplierSpawnIntervalMax = 7;
  Generator::ChestData chest;
  chest.chestSpawnPlacement = 24;
  chest.playerPassPercentage = 35.0f;
  settings.chestZoneSettings.chestDataArray.push_back(chest);
  const auto zones = Generator::Layout(settings, 1);
  std::string kinds;
  // The zone type is used as an index into "NHLC", so this depends on the numeric order normal,
  // high, low, chest. Reordering the enum changes the letters without a compile error.
  for (const auto& z : zones) kinds += "NHLC"[static_cast<int>(z.type)];
  // High every 10 zones (10, 20), low every 7 (7, 14, 21, 28), the chest at 24 between low zones.
  EXPECT_EQ(kinds, "NNNNNNNLNNHNNNLNNNNNHLNNLCLNLN");
  EXPECT_EQ(zones[0].multiplierValue, 1);
  EXPECT_EQ(zones[6].multiplierValue, 7);
  EXPECT_EQ(zones[7].multiplierValue, 1);             // low
  EXPECT_EQ(zones[8].multiplierValue, 8);             // the count goes on after it
  EXPECT_EQ(zones[10].multiplierValue, 10 * 2);       // the first high zone: twice the running value
  // Only normal zones advance the running value. Nine of them come before index 10, so it stands
  // at 10 and the high zone gets 20. Seventeen come before index 20, so it stands at 18 and gives
  // 36, plus 50 makes 86.
  EXPECT_EQ(zones[20].multiplierValue, 18 * 2 + 50);  // the second: plus one increment
  // Counted from zero, placement 24 gives a low zone at 24, the chest at 25 and a low zone at 26.
  // The pass percentage is therefore read from index 25.
  EXPECT_FLOAT_EQ(zones[25].passPercentage, 35.0f);
  EXPECT_FLOAT_EQ(zones[7].length, 20.0f);
}

TEST(LevelEndRoadGeneratorTest, SettingsThatCannotMakeARoadAreRefusedNamingTheField) {
  const struct {
    const char* field;
    // A plain function pointer is enough because none of the lambdas captures anything.
    void (*change)(Generator::Settings&);
  } cases[] = {
      {"totalMultiplierZoneCount", [](Generator::Settings& s) { s.totalMultiplierZoneCount = 1; }},
      {"defaultZoneLength", [](Generator::Settings& s) { s.defaultZoneLength = 0; }},
      {"highMultiplierSpawnIntervalMin",
       [](Generator::Settings& s) { s.highMultiplierZoneSettings.highMultiplierSpawnIntervalMin = 30; }},
      {"chestSpawnPlacement",
       [](Generator::Settings& s) {
         Generator::ChestData c;
         c.chestSpawnPlacement = 250;
         s.chestZoneSettings.chestDataArray.push_back(c);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    // Each case starts from fresh defaults and changes one thing, so the defaults must make a
    // valid road by themselves. Otherwise a case could be refused for a field it never touched.
    Generator::Settings settings;
    c.change(settings);
    try {
      Generator::Layout(settings, 1);
      FAIL() << "accepted";
    } catch (const std::invalid_argument& e) {
      // Only the field name is looked for, which leaves the rest of the message free to change.
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
  }
}

}  // namespace
