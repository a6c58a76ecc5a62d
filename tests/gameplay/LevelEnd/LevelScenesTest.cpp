// Every level scene of the game loads with every name it uses resolving (types, templates,
// materials, layers, fonts), holds one level property holder and one level-end road that passes
// its checks, and every listed scene has a scene file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"
#include "fakes/GameFixture.h"
#include "fakes/LogCapture.h"
#include "framework/Levels/PalomirLevelProperties.h"
#include "gameplay/Collectibles/CoinCollectible.h"
#include "gameplay/LevelEnd/LevelEndInitiator.h"
#include "gameplay/LevelEnd/LevelEndRoad.h"
#include "gameplay/Rails/Rail.h"
#include "gameplay/Utility/LayerMaskUtility.h"
#include "PalomirBuildInfo.h"

namespace {

using namespace vantry::Game::Gameplay;

// Collects the names of the scene files, without extension, that begin with "Level_". A directory
// is listed in no fixed order, so the set also gives the tests a stable, sorted order to load them
// in.
std::set<std::string> LevelSceneFiles() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(PALOMIR_ASSETS_DIR) / "scenes")) {
    const std::string name = entry.path().stem().string();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. A name with "Level_" further in is left out.
    if (name.rfind("Level_", 0) == 0) names.insert(name);
  }
  return names;
}

// A file that cannot be opened reads as empty input, which the parser rejects with an exception. A
// missing settings file therefore fails the test and does not pass as an empty list.
nlohmann::json ReadSettings(const std::string& relative) {
  std::ifstream in(std::filesystem::path(PALOMIR_ASSETS_DIR) / relative);
  return nlohmann::json::parse(in);
}

class LevelScenesTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // These tests run on the game's real assets. The root is switched before the layer settings
    // and masks are set up, so that these match the scenes loaded later.
    engine::Assets::SetRoot(PALOMIR_ASSETS_DIR);
    engine::Physics::LoadLayerSettings();
    vantry::Game::Utility::LayerMaskUtility::InitializeLayerMasks();
  }
};

TEST_F(LevelScenesTest, EveryListedSceneHasAFileAndEveryFileIsListed) {
  std::set<std::string> listed;
  const nlohmann::json scenes = ReadSettings("settings/Levels/LevelScenes.json");
  const nlohmann::json world = ReadSettings("settings/Levels/LevelWorldParameters.json");
  for (const auto& name : scenes["names"]) listed.insert(name.get<std::string>());
  for (const auto& name : world["bonusLevelScenes"]) listed.insert(name.get<std::string>());
  // Equal sets catch both mistakes: a listed scene without a file and a file that no list names. A
  // name that appears in both lists counts once.
  EXPECT_EQ(listed, LevelSceneFiles());
  // Two empty sets would also be equal, so a lower bound on the count keeps the comparison from
  // passing on nothing.
  EXPECT_GE(listed.size(), 19u);
  EXPECT_TRUE(engine::Assets::Exists("templates/BestDistanceGate.json"));
}

TEST_F(LevelScenesTest, EveryLevelSceneLoadsCleanlyWithOneRoadThatPassesItsChecks) {
  for (const std::string& name : LevelSceneFiles()) {
    SCOPED_TRACE(name);
    // Each scene gets its own capture, opened before the load, so an error is reported under the
    // scene that caused it.
    fakes::LogCapture log;
    engine::Scene& scene = engine::SceneManager::LoadNow(name);
    // One frame lets the objects start, so errors logged at start-up are caught along with those
    // of the load.
    Step();
    for (const auto& line : log.Lines()) {
      EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
    const auto roads = engine::FindObjectsOfType<LevelEndRoad>();
    // The checks below use roads[0], so a scene without a road has to stop the test here.
    ASSERT_EQ(roads.size(), 1u);
    EXPECT_NO_THROW(roads[0]->Validate(name));
    // Templates named by zones are instantiated only when a rider lands: check them here.
    for (const auto& zone : roads[0]->multiplierZonesOrdered) {
      for (const std::string* t : {&zone->levelEndSuccessVfxTemplate, &zone->highMultiplierVfxTemplate, &zone->chestTemplate}) {
        EXPECT_TRUE(engine::Assets::Exists("templates/" + *t + ".json")) << *t;
      }
    }
    EXPECT_EQ(engine::FindObjectsOfType<vantry::Game::Levels::PalomirLevelProperties>(true).size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<LevelEndInitiator>().size(), 1u);
    EXPECT_GE(engine::FindObjectsOfType<Rail>().size(), 1u);
    EXPECT_GE(engine::FindObjectsOfType<CoinCollectible>(true).size(), 5u);
    // Centred on x = 0 and above the failure height.
    for (engine::GameObject* root : scene.Roots()) {
      // Only root objects are checked, since the places of their children follow from them. The x
      // must be exactly 0, not merely close to it.
      const glm::vec3 p = root->GetTransform().Position();
      EXPECT_EQ(p.x, 0.0f) << root->Name();
      EXPECT_GT(p.y, -15.0f) << root->Name();
    }
    // The scene must be gone before the next one loads: a leftover road or property holder would
    // turn the expected count of one into two.
    engine::SceneManager::Unload(name);
    Step();
  }
}

}  // namespace
