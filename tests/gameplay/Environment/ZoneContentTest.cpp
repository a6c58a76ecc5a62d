// The packaged zones: each of the four zones (five levels each) brings its own scenery template
// into "Main" and its own sky and fog, read from the shipped settings, and the City look keeps the
// default cyan fog with the purple level-end fog.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "PalomirBuildInfo.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/scene/RenderSettings.h"
#include "fakes/GameFixture.h"
#include "framework/Levels/LevelEvents.h"
#include "gameplay/Environment/HeightBasedEnvironmentChanger.h"
#include "gameplay/Systems/EnvironmentVisualChangerSystem.h"
#include "gameplay/Systems/ZoneSystem.h"

namespace {

using namespace vantry::Game::Gameplay::Systems;

// Runs the real systems on the packaged content, so a wrong value in a shipped settings file fails
// here just as a code error would.
class ZoneContentTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::Assets::SetRoot(PALOMIR_ASSETS_DIR);  // the shipped content, read only
  }
};

TEST_F(ZoneContentTest, EachZoneShowsItsSceneryAndItsOwnSkyAndFog) {
  // The zone scenery is expected in a scene of this name, so it has to exist before the first
  // level is created.
  engine::SceneManager::CreateEmpty("Main");
  // The look of a zone ends up in this component, where the test reads the fog and the sky horizon
  // back.
  auto* render = engine::GameObject::Create("Environment")->AddComponent<engine::RenderSettings>();
  auto environmentSettings = engine::Assets::LoadSettings<EnvironmentVisualChanger::EnvironmentalVisualChangerSystemSettings>(
      "settings/EnvironmentalVisualChangerSystemSettings");
  auto zoneSettings = engine::Assets::LoadSettings<Zoning::ZoneSystemSettings>("settings/ZoneSystemSettings");
  // The systems are given raw pointers. The settings are declared first and the zone system last,
  // so each object outlives the ones that point to it.
  auto environment = EnvironmentVisualChanger::EnvironmentVisualChangerSystem::Create(environmentSettings.get());
  auto zones = Zoning::ZoneSystem::Create(zoneSettings.get(), environment.get());
  // Each named flag answers with the fallback the system passes in, and no level counts as a bonus
  // level, so the zones run on their defaults.
  zones->SetLevelFacts({[](std::string_view, bool fallback) { return fallback; }, [] { return false; }});
  // The level indices 0, 5, 10 and 15 below are the first levels of the four zones only with five
  // levels per zone, so another count stops the test here.
  ASSERT_EQ(zones->ZoneLevelCount(), 5);

  struct Case {
    int levelIndex;
    Zoning::ZoneType type;
    const char* scenery;
  };
  // Collects each fog colour as text. A set drops duplicates, so two zones sharing a colour would
  // leave fewer than four entries.
  std::set<std::string> fogs;
  for (const Case& c : {Case{0, Zoning::ZoneType::City, "ZoneCity"}, Case{5, Zoning::ZoneType::Sea, "ZoneSea"},
                        Case{10, Zoning::ZoneType::Forest, "ZoneForest"}, Case{15, Zoning::ZoneType::Desert, "ZoneDesert"}}) {
    // The event alone drives the change of zone; the test makes no direct call to switch it.
    vantry::Commons::Levels::LevelEvents::OnLevelCreated.Raise(c.levelIndex);
    const Zoning::ZoneData* zone = zones->CurrentZoneData();
    // A fatal check, because the pointer is dereferenced right after it.
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->zoneType, c.type) << "level " << c.levelIndex;
    ASSERT_NE(zones->ActiveZoneRoot(), nullptr);
    EXPECT_EQ(zones->ActiveZoneRoot()->Name(), c.scenery);
    EXPECT_EQ(zones->ActiveZoneRoot()->GetScene(), engine::SceneManager::Find("Main"));

    const auto& look = *zone->EnvironmentVisualSettings();
    EXPECT_TRUE(render->fog);
    EXPECT_EQ(render->fogColor, look.defaultFogVisualSettings.fogColorDefault) << c.scenery;
    ASSERT_NE(look.SkyboxMaterial(), nullptr) << c.scenery;
    // The look hands out a const asset, and the cast is there to call Shared() on it. The test
    // only reads a colour from the material.
    const engine::Material& sky = *const_cast<engine::MaterialAsset*>(look.SkyboxMaterial())->Shared();
    EXPECT_EQ(render->skyHorizonColor, sky.GetColor(engine::ShaderProperty::HorizonColor)) << c.scenery;
    EXPECT_FALSE(look.feverModeVisualSettings.feverModeMaterialDataArray.empty()) << c.scenery << " has fever tints";
    const glm::vec4& f = render->fogColor;
    // Alpha is left out, so fogs that differ in alpha alone count as the same colour.
    fogs.insert(std::to_string(f.r) + "," + std::to_string(f.g) + "," + std::to_string(f.b));
  }
  EXPECT_EQ(fogs.size(), 4u) << "every zone has its own fog colour";

  // Entry 0 is the City, as level 0 showed above. The expected channels are 8-bit values divided
  // by 255, so 224 becomes about 0.878.
  const auto& city = zoneSettings->zoneDataArray[0].EnvironmentVisualSettings()->defaultFogVisualSettings;
  EXPECT_NEAR(city.fogColorDefault.g, 224.0f / 255.0f, 1e-6f);
  EXPECT_NEAR(city.fogColorLevelEnd.b, 135.0f / 255.0f, 1e-6f);
  EXPECT_FLOAT_EQ(city.fogDensityDefault, 0.0012f);
}

TEST_F(ZoneContentTest, BonusLevelsClimbThroughTheirBandsFromTheSharedBonusData) {
  using vantry::Game::Gameplay::Environment::HeightBasedEnvironmentChanger;
  auto zoneSettings = engine::Assets::LoadSettings<Zoning::ZoneSystemSettings>("settings/ZoneSystemSettings");
  auto changerSettings =
      engine::Assets::LoadSettings<HeightBasedEnvironmentChanger::Settings>("settings/Environment/HeightBasedEnvironmentChanger");
  ASSERT_NE(zoneSettings->GetBonusLevelData(), nullptr);
  // Compares addresses, not contents: both settings must lead to the same loaded object, and two
  // equal copies would fail.
  EXPECT_EQ(changerSettings->bonusLevelData.Get(), zoneSettings->GetBonusLevelData()) << "one bonus data for both";
  EXPECT_EQ(zoneSettings->GetBonusLevelData()->zoneTemplate, "ZoneBonus");

  // Both target systems are null, which is enough for building the changer and reading its bands.
  // Nothing here prepares a level or applies a band.
  HeightBasedEnvironmentChanger changer(*changerSettings, [] { return 0.0f; },
                                        {nullptr, nullptr, [] { return true; }});
  // With a single band the loop would compare it only with the starting value and prove nothing
  // about the order.
  ASSERT_GE(changer.Bands().size(), 2u);
  // Starts far below the bands' gravity so that the first one passes. After that each y must be
  // strictly greater, that is less negative, than the one before.
  float previousGravity = -1000.0f;
  for (const auto& band : changer.Bands()) {
    ASSERT_NE(band.look, nullptr);
    EXPECT_NE(band.look->SkyboxMaterial(), nullptr);
    EXPECT_GT(band.defaultGravity.y, previousGravity) << "gravity lightens with height";
    previousGravity = band.defaultGravity.y;
  }
}

}  // namespace
