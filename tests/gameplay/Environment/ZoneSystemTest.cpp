// Zones: which zone a level index falls in, when the scenery is rebuilt (zone change, after a
// bonus level, zoning off), the look applied on each level, and the content checks at creation.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "fakes/GameFixture.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/Utility/FrameworkError.h"
#include "gameplay/Systems/EnvironmentVisualChangerSystem.h"
#include "gameplay/Systems/ZoneSystem.h"

namespace {

using namespace vantry::Game::Gameplay::Systems;
using namespace vantry::Game::Gameplay::Systems::Zoning;
using vantry::Commons::Levels::LevelEvents;
using vantry::Commons::Utility::FrameworkError;

// Sets up four small zones and a bonus zone whose root names and background colours tell which
// scenery and which look are active. Tests adjust the settings or flags, call Make, then step
// through levels with Play.
class ZoneSystemTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    WriteEmptyScene("Main");
    engine::SceneManager::LoadNow("Main");
    for (ZoneType zoneType : {ZoneType::City, ZoneType::Sea, ZoneType::Forest, ZoneType::Desert}) {
      const std::string type = ZoneTypeName(zoneType);
      // The raw literal ends right after Zone, so the type name is inserted there and the ordinary
      // literal closes the JSON. For City the object's name becomes ZoneCity.
      WriteAsset("templates/Zone" + type + ".json", R"({"objects": [{"id": 1, "name": "Zone)" + type + "\"}]}");
      ZoneData zone;
      zone.zoneType = zoneType;
      zone.zoneTemplate = std::string("Zone") + type;
      zone.environmentVisualSettings.asset = std::make_shared<EnvironmentVisualChanger::EnvironmentVisualSettings>();
      // The array size before the push is the entry's own index, so the colour marks the look:
      // City 0, Sea 1, Forest 2, Desert 3. LookIndex reads it back.
      zone.environmentVisualSettings.asset->cameraBgColor = glm::vec4(static_cast<float>(settings.zoneDataArray.size()));
      settings.zoneDataArray.push_back(zone);
    }
    WriteAsset("templates/ZoneBonus.json", R"({"objects": [{"id": 1, "name": "ZoneBonus"}]})");
    settings.bonusLevelData.asset = std::make_shared<vantry::Game::Levels::BonusLevel::BonusLevelData>();
    settings.bonusLevelData->zoneTemplate = "ZoneBonus";
    environment = EnvironmentVisualChanger::EnvironmentVisualChangerSystem::Create(&environmentSettings);
  }
  void Make() {
    // Kept out of SetUp so that a test can reorder or break the settings first. The facts read the
    // fixture's flags at each call, and a flag name not listed here gets its fallback.
    zones = ZoneSystem::Create(&settings, environment.get());
    zones->SetLevelFacts({[this](std::string_view name, bool fallback) {
                            if (name == "zoningEnabled") return zoning;
                            if (name == "bonusLevelsEnabled") return bonusLevels;
                            return fallback;
                          },
                          [this] { return bonus; }});
  }
  // Destroys the previous level (if any) and creates the next one.
  void Play(int levelIndex, bool isBonus = false) {
    if (played) LevelEvents::OnLevelDestroying.Raise(lastIndex);
    // Set between the two events: the old level is destroyed under its own bonus flag, and the new
    // one is created with the flag already describing it.
    bonus = isBonus;
    LevelEvents::OnLevelCreated.Raise(levelIndex);
    Frames(1);  // the replaced scenery goes at the end of the frame
    played = true;
    lastIndex = levelIndex;
  }
  std::string Scenery() const {
    engine::GameObject* root = zones->ActiveZoneRoot();
    return root == nullptr ? "none" : root->Name();
  }
  // Turns the background colour back into the index the look was given in SetUp. The mark belongs
  // to the look and moves with its entry when the array is reordered.
  int LookIndex() const { return static_cast<int>(environment->CameraBackground().x); }

  // The settings and the environment system come before the zone system that holds pointers to
  // them, so the zone system is destroyed first.
  ZoneSystemSettings settings;
  EnvironmentVisualChanger::EnvironmentalVisualChangerSystemSettings environmentSettings;
  std::unique_ptr<EnvironmentVisualChanger::EnvironmentVisualChangerSystem> environment;
  std::unique_ptr<ZoneSystem> zones;
  bool zoning = true, bonusLevels = true, bonus = false, played = false;
  int lastIndex = 0;
};

TEST_F(ZoneSystemTest, LevelIndexPicksTheZoneEntryAndTheNextOne) {
  Make();
  struct Case {
    int levelIndex, zoneNumber, entry, next;
  };
  // The zone number is index / 5 + 1, and the entry is (number - 1) modulo the four zones. Level
  // 19 is in zone 4, entry 3, and its next zone wraps to entry 0. Level 20 is in zone 5, which is
  // entry 0 again.
  for (const Case& c : {Case{0, 1, 0, 1}, Case{4, 1, 0, 1}, Case{5, 2, 1, 2}, Case{19, 4, 3, 0}, Case{20, 5, 0, 1}}) {
    EXPECT_EQ(zones->ZoneNumberOf(c.levelIndex), c.zoneNumber) << "level " << c.levelIndex;
    EXPECT_EQ(zones->ZoneEntryIndex(c.zoneNumber), c.entry) << "level " << c.levelIndex;
    EXPECT_EQ(zones->ZoneEntryIndex(c.zoneNumber + 1), c.next) << "level " << c.levelIndex;
  }
  Play(20);
  EXPECT_EQ(Scenery(), "ZoneCity");
  // An address comparison: the system returns a pointer into the settings' own array, not to a
  // copy.
  EXPECT_EQ(zones->NextZoneData(), &settings.zoneDataArray[1]);
}

TEST_F(ZoneSystemTest, SceneryIsRebuiltOnAZoneChangeAndAfterABonusLevelOnly) {
  Make();
  CaptureTrace();
  Play(3);
  engine::GameObject* city = zones->ActiveZoneRoot();
  EXPECT_EQ(Scenery(), "ZoneCity");
  EXPECT_EQ(city->GetScene(), engine::SceneManager::Find("Main"));
  Play(3);  // replay in the same zone
  // The same pointer means the scenery was not rebuilt, while the look is still applied on each
  // level.
  EXPECT_EQ(zones->ActiveZoneRoot(), city) << "same zone keeps its scenery";
  EXPECT_EQ(LookIndex(), 0) << "the look is applied again";
  Play(5);
  EXPECT_EQ(Scenery(), "ZoneSea");
  EXPECT_EQ(LookIndex(), 1);
  Play(6, true);
  EXPECT_EQ(Scenery(), "ZoneBonus");
  engine::GameObject* bonusScenery = zones->ActiveZoneRoot();
  Play(7, true);
  EXPECT_EQ(zones->ActiveZoneRoot(), bonusScenery) << "two bonus levels in a row keep the bonus scenery";
  // Level 7 is in the Sea zone, which was current before the bonus levels too. The zone has not
  // changed, so it is the bonus scenery that forces the rebuild.
  Play(7);
  EXPECT_EQ(Scenery(), "ZoneSea") << "an ordinary level after a bonus level rebuilds its zone";
  // Six levels are played but only four build scenery: City at 3, Sea at 5, the bonus at 6 and Sea
  // again at 7. The rfind from position 0 tests for the prefix.
  EXPECT_EQ(std::count_if(traces.begin(), traces.end(), [](const std::string& t) { return t.rfind("zone ", 0) == 0; }), 4);
  EXPECT_EQ(traces.front(), "zone City zone 1 level 3 next Sea");
}

TEST_F(ZoneSystemTest, FirstLevelBonusSetsTheZonesWithoutZoneScenery) {
  Make();
  // Level 12 is in zone 3, so Forest and Desert become the current and next zone even though the
  // bonus scenery is shown.
  Play(12, true);
  EXPECT_EQ(Scenery(), "ZoneBonus");
  EXPECT_EQ(zones->CurrentZoneData(), &settings.zoneDataArray[2]);
  EXPECT_EQ(zones->NextZoneData(), &settings.zoneDataArray[3]);
  // Still zone 3, so the zone number alone gives no reason to build. The Forest has to appear all
  // the same, since only the bonus scenery has been placed so far.
  Play(13);
  EXPECT_EQ(Scenery(), "ZoneForest") << "the zone's scenery comes with the first ordinary level";
}

TEST_F(ZoneSystemTest, ZoningOffPlacesTheCityOnceAndAppliesItsLookOnEveryLevel) {
  // The swapped entries keep their looks, so entry 0 now has look 2 and the City still has look 0.
  // A look index of 0 below thus shows that the City was found by its type, not by its position.
  std::swap(settings.zoneDataArray[0], settings.zoneDataArray[2]);  // City is now the third entry
  zoning = false;
  Make();
  Play(0);
  engine::GameObject* city = zones->ActiveZoneRoot();
  EXPECT_EQ(Scenery(), "ZoneCity");
  Play(12);
  EXPECT_EQ(zones->ActiveZoneRoot(), city);
  EXPECT_EQ(LookIndex(), 0);
  // With zoning off no other zone follows, so the next zone is the current one.
  EXPECT_EQ(zones->NextZoneData(), zones->CurrentZoneData());
}

TEST_F(ZoneSystemTest, BrokenZoneContentIsAnErrorNamingTheSetting) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing. Each one damages a
    // single setting.
    void (*breakIt)(ZoneSystemSettings&);
    const char* field;
  };
  const Case cases[] = {
      {"zone count 0", [](ZoneSystemSettings& s) { s.zoneLevelCount = 0; }, "zoneLevelCount"},
      {"no zones", [](ZoneSystemSettings& s) { s.zoneDataArray.clear(); }, "zoneDataArray"},
      {"zone without look", [](ZoneSystemSettings& s) { s.zoneDataArray[1].environmentVisualSettings = {}; },
       "zoneDataArray"},
  };
  for (const Case& c : cases) {
    // A fresh copy per case, so one case's damage does not reach the next or the fixture's own
    // settings.
    ZoneSystemSettings broken = settings;
    c.breakIt(broken);
    try {
      ZoneSystem::Create(&broken, environment.get());
      ADD_FAILURE() << c.what << " was taken";
    } catch (const FrameworkError& e) {
      // The setting has to be named twice, as the error's parameter and within its message.
      EXPECT_EQ(e.ParamName(), c.field) << c.what;
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << c.what << ": " << e.what();
    }
  }

  // Creation accepts a list without a City. The lack shows only when a level is created with
  // zoning off, so Make stands outside the throw check, and the error passes through the event to
  // Play.
  settings.zoneDataArray.erase(settings.zoneDataArray.begin());  // no City left
  zoning = false;
  Make();
  EXPECT_THROW(Play(0), FrameworkError);
}

}  // namespace
