// The game's physics layer settings: names and the collision matrix from the settings file, and
// the errors for bad files.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"
#include "fakes/EngineFixture.h"
#include "PalomirBuildInfo.h"

namespace {

using namespace engine;

// Loads the layer settings through Physics::LoadLayerSettings, once from the game's own asset
// folder and then from small bad files written by the test. The first test reads the result back
// from Layers and Physics; the second expects a LoadError whose text points at the faulty entry.
class PhysicsLayerSettingsTest : public testing_support::EngineFixture {};

TEST_F(PhysicsLayerSettingsTest, TheGamesFileNamesItsLayersAndLetsThePlayerPassInactiveRails) {
  Assets::SetRoot(PALOMIR_ASSETS_DIR);
  Physics::LoadLayerSettings();
  for (const char* name : {"Rail", "Player", "InactiveRail", "LevelEndMultiplier", "Trampoline",
                           "MagnetisableCollectible", "LevelEndWall", "Ground", "Default"}) {
    EXPECT_GE(Layers::NameToLayer(name), 0) << name;
  }
  const int player = Layers::NameToLayer("Player");
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(player, Layers::NameToLayer("InactiveRail")));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(player, Layers::NameToLayer("Rail")));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(player, Layers::NameToLayer("Ground")));
}

TEST_F(PhysicsLayerSettingsTest, BadFilesAreRefusedNamingTheFileAndTheEntry) {
  struct Case {
    const char* text;
    const char* expected;  // part of the message
  };
  // Index 32 is refused as out of range. For a duplicate index or name the second entry,
  // layers[1], is blamed, and an unknown key is an error, not ignored.
  const Case cases[] = {
      {R"({"layers": [{"index": 32, "name": "Rail"}]})", "layers[0].index"},
      {R"({"layers": [{"index": 8, "name": ""}]})", "layers[0].name"},
      {R"({"layers": [{"index": 8, "name": "Rail"}, {"index": 8, "name": "Player"}]})", "layers[1].index"},
      {R"({"layers": [{"index": 8, "name": "Rail"}, {"index": 9, "name": "Rail"}]})", "layers[1].name"},
      {R"({"layers": [{"index": 8, "name": "Rail"}], "ignoredCollisions": [{"a": "Rail", "b": "Nope"}]})",
       "ignoredCollisions[0].b"},
      {R"({"layerz": []})", "layerz"},
  };
  for (const Case& c : cases) {
    // The same path is rewritten for each case, so a cached copy would hide the new text.
    Assets::ClearCache();
    WriteAsset("settings/PhysicsLayers.json", c.text);
    try {
      Physics::LoadLayerSettings();
      // Records a failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const LoadError& error) {
      const std::string what = error.what();
      EXPECT_NE(what.find("PhysicsLayers"), std::string::npos) << what;
      EXPECT_NE(what.find(c.expected), std::string::npos) << what;
    }
  }
}

}  // namespace
