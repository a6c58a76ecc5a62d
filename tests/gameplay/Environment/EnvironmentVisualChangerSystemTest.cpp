// The environment look: instant looks, cross-fades, fever fades in and out (also overlapping a
// cross-fade), the level-end fog and the teardown, as the camera, the fog and the shared
// materials show them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/render/scene/RenderSettings.h"
#include "fakes/GameFixture.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Levels/LevelEvents.h"
#include "gameplay/Systems/EnvironmentVisualChangerSystem.h"

namespace {

using namespace vantry::Game::Gameplay::Systems::EnvironmentVisualChanger;
using vantry::Game::Gameplay::GameplayEvents;

// Makes a material asset in memory, without loading a file. The asset only points to the shader
// that the engine returns for the kind.
std::shared_ptr<engine::MaterialAsset> Asset(engine::ShaderKind kind = engine::ShaderKind::Lit) {
  auto asset = std::make_shared<engine::MaterialAsset>();
  asset->shader.shader = &engine::Shader::Get(kind);
  return asset;
}

// The reference shares the asset and does not copy it, so a test that keeps its own pointer sees
// what the system does to the material.
engine::AssetRef<engine::MaterialAsset> Ref(std::shared_ptr<engine::MaterialAsset> asset) {
  engine::AssetRef<engine::MaterialAsset> ref;
  ref.asset = std::move(asset);
  return ref;
}

// Blended colours carry rounding errors, so each component is compared with a tolerance; the text
// and index tell which one failed.
void ExpectColor(const glm::vec4& actual, const glm::vec4& expected, const char* what) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << what << " component " << i;
}

// Sets up a camera, render settings and a rail material, and starts the system on them with one
// look at hand. Tests apply looks directly and raise fever and level events, let game time pass
// with Seconds, and then read the colours from the camera, the fog and the materials. The system
// gets a pointer to the settings, which are declared before it and therefore outlive it.
class EnvironmentVisualChangerSystemTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    StartTimers();
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    cam = camera->AddComponent<engine::CameraComponent>();
    render = engine::GameObject::Create("Environment")->AddComponent<engine::RenderSettings>();

    railAsset = Asset(engine::ShaderKind::LitOutline);
    // The rail material has to be in the settings before the system is created from them, as the
    // outline is later read back from this same asset.
    settings.levelEndRailMaterialSettings.defaultLevelEndRailMaterial = Ref(railAsset);
    system = EnvironmentVisualChangerSystem::Create(&settings);
    // Create receives only the settings, so the system has to find the camera and the render
    // settings by itself; both exist before this call.
    system->OnMainSceneLoaded();

    look = MakeLook({0.1f, 0.2f, 0.3f, 1}, {0.9f, 0.1f, 0.1f, 1}, 0.002f);
  }

  // Every look gets a material of its own, so a test can tell the old look's material from the new
  // one's during a cross-fade. The default, level-end and fever values all differ, so each check
  // can name the state it sees.
  std::shared_ptr<EnvironmentVisualSettings> MakeLook(glm::vec4 bg, glm::vec4 fog, float density) {
    auto made = std::make_shared<EnvironmentVisualSettings>();
    made->cameraBgColor = bg;
    made->defaultFogVisualSettings.fogColorDefault = fog;
    made->defaultFogVisualSettings.fogDensityDefault = density;
    made->defaultFogVisualSettings.fogColorLevelEnd = {0.3f, 0.0f, 0.5f, 1};
    made->defaultFogVisualSettings.fogDensityLevelEnd = 0.004f;
    FeverModeMaterialData tinted;
    tinted.material = Ref(Asset());
    tinted.materialColorDefault = {1, 1, 1, 1};
    tinted.materialColorDuringFeverMode = {1, 0, 1, 1};
    made->feverModeVisualSettings.feverModeMaterialDataArray = {tinted};
    made->feverModeVisualSettings.cameraBgColorDuringFeverMode = {0.5f, 0.0f, 0.8f, 1};
    made->feverModeVisualSettings.feverModeFogVisualSettings.fogColorDefault = {0.6f, 0.2f, 0.9f, 1};
    made->feverModeVisualSettings.feverModeFogVisualSettings.fogDensityDefault = 0.006f;
    // Off during fever while the default look shows fog, so the moment the flag changes can be
    // seen.
    made->feverModeVisualSettings.feverModeFogVisualSettings.fogEnabledDefault = false;
    return made;
  }
  static glm::vec4 MaterialColor(const EnvironmentVisualSettings& of) {
    // Reads the first tinted material, so the look must hold at least one, as those from MakeLook
    // do.
    return of.feverModeVisualSettings.feverModeMaterialDataArray[0].Material()->Color();
  }
  // Game time in frames of 0.1 s.
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 10.0f)), 0.1f); }
  // Read from the shared material, where the system writes the width, and not from a copy.
  float Outline() const { return railAsset->Shared()->GetFloat(engine::ShaderProperty::Outline); }

  engine::CameraComponent* cam = nullptr;
  engine::RenderSettings* render = nullptr;
  std::shared_ptr<engine::MaterialAsset> railAsset;
  EnvironmentalVisualChangerSystemSettings settings;
  std::unique_ptr<EnvironmentVisualChangerSystem> system;
  std::shared_ptr<EnvironmentVisualSettings> look;
};

// The sky is set by hand to yellow between the two looks. It would turn blue again if the second
// look applied the sky it shares with the first, whereas the background does change.
TEST_F(EnvironmentVisualChangerSystemTest, InstantLookSetsBackgroundFogAndSkyOnlyWhenTheSkyChanges) {
  auto sky = Asset(engine::ShaderKind::Sky);
  sky->Shared()->SetColor(engine::ShaderProperty::TopColor, {0, 0, 1, 1});
  look->skyboxMaterial = Ref(sky);
  system->SetEnvironmentVisualSettingsInstant(look);
  ExpectColor(cam->backgroundColor, look->cameraBgColor, "background");
  EXPECT_TRUE(render->fog);
  ExpectColor(render->fogColor, look->defaultFogVisualSettings.fogColorDefault, "fog");
  EXPECT_FLOAT_EQ(render->fogDensity, 0.002f);
  ExpectColor(render->skyTopColor, {0, 0, 1, 1}, "sky");

  // A second look with the same sky does not set it again.
  render->skyTopColor = {1, 1, 0, 1};
  // Only the sky material is shared with the first look; the background and the fog are new.
  auto same = MakeLook({0, 0, 0, 1}, {0, 0, 0, 1}, 0.001f);
  same->skyboxMaterial = look->skyboxMaterial;
  system->SetEnvironmentVisualSettingsInstant(same);
  ExpectColor(render->skyTopColor, {1, 1, 0, 1}, "sky kept");
  ExpectColor(cam->backgroundColor, {0, 0, 0, 1}, "background of the second look");
}

// The outline jumps to 50 with the event, while the colours take a second: after half of it the
// material's green has gone from 1 to 0.5. The fog's on and off state cannot be blended and so
// waits for the end of the fade.
TEST_F(EnvironmentVisualChangerSystemTest, FeverFadesInOverOneSecondAndWidensTheOutlineAtOnce) {
  system->SetEnvironmentVisualSettingsInstant(look);
  GameplayEvents::TriggerFeverModeStarted(5.0f);
  EXPECT_FLOAT_EQ(Outline(), 50.0f);
  Seconds(0.5f);
  ExpectColor(MaterialColor(*look), {1, 0.5f, 1, 1}, "material half way");
  EXPECT_TRUE(render->fog) << "fog flag changes only when the fade completes";
  Seconds(0.6f);
  ExpectColor(MaterialColor(*look), {1, 0, 1, 1}, "material");
  ExpectColor(cam->backgroundColor, {0.5f, 0.0f, 0.8f, 1}, "background");
  ExpectColor(render->fogColor, {0.6f, 0.2f, 0.9f, 1}, "fog");
  EXPECT_NEAR(render->fogDensity, 0.006f, 1e-6f);
  EXPECT_FALSE(render->fog) << "the fever fog's own flag";
}

TEST_F(EnvironmentVisualChangerSystemTest, FeverEndingHalfWayFadesBackFromWhereTheStartFadeStood) {
  system->SetEnvironmentVisualSettingsInstant(look);
  GameplayEvents::TriggerFeverModeStarted(5.0f);
  Seconds(0.5f);
  const glm::vec4 halfBg = cam->backgroundColor;
  GameplayEvents::TriggerFeverModeFinished();
  EXPECT_FLOAT_EQ(Outline(), 0.0f);
  Seconds(0.5f);
  ExpectColor(cam->backgroundColor, (halfBg + look->cameraBgColor) * 0.5f, "background half way back");
  ExpectColor(MaterialColor(*look), {1, 0.5f, 1, 1}, "material restarts from its full fever colour");
  Seconds(0.6f);
  ExpectColor(cam->backgroundColor, look->cameraBgColor, "background");
  ExpectColor(render->fogColor, look->defaultFogVisualSettings.fogColorDefault, "fog");
  ExpectColor(MaterialColor(*look), {1, 1, 1, 1}, "material");
  EXPECT_TRUE(render->fog);
  EXPECT_FALSE(system->IsFeverModeVisualsActive());
}

// Without fever, reaching the level end changes the fog at once. During fever the fever fog keeps
// its place, and the level end is only remembered, so the fade out of fever leads to the level-end
// fog and not to the default one.
TEST_F(EnvironmentVisualChangerSystemTest, LevelEndFogSwitchesAtOnceOrThroughTheEndOfFever) {
  system->SetEnvironmentVisualSettingsInstant(look);
  GameplayEvents::TriggerPlayerTriggeredLevelEndInitiator();
  ExpectColor(render->fogColor, {0.3f, 0.0f, 0.5f, 1}, "level-end fog at once");
  EXPECT_FLOAT_EQ(render->fogDensity, 0.004f);

  // Ends the first case, since the system would otherwise still hold the level end as reached when
  // the second begins.
  vantry::Commons::Levels::LevelEvents::OnLevelDestroyed.Raise(0);
  system->SetEnvironmentVisualSettingsInstant(look);
  GameplayEvents::TriggerFeverModeStarted(5.0f);
  Seconds(1.1f);
  GameplayEvents::TriggerPlayerTriggeredLevelEndInitiator();
  ExpectColor(render->fogColor, {0.6f, 0.2f, 0.9f, 1}, "fever fog stays");
  GameplayEvents::TriggerFeverModeFinished();
  Seconds(1.1f);
  ExpectColor(render->fogColor, {0.3f, 0.0f, 0.5f, 1}, "level-end fog after the fever");
}

// The cross-fade changes the look underneath while fever keeps the background. The new look's
// material must take the fever colour, and the old one must return to its default, because the
// asset would otherwise keep the tint after its look is gone.
TEST_F(EnvironmentVisualChangerSystemTest, CrossFadeDuringFeverKeepsFeverColoursAndTintsTheNewLooksMaterials) {
  system->SetEnvironmentVisualSettingsInstant(look);
  GameplayEvents::TriggerFeverModeStarted(5.0f);
  Seconds(1.1f);
  auto next = MakeLook({0, 1, 0, 1}, {0, 0, 1, 1}, 0.001f);
  system->TransitionToNewEnvironmentVisualSettings(next, 1.0f);
  Seconds(0.5f);
  ExpectColor(cam->backgroundColor, {0.5f, 0.0f, 0.8f, 1}, "background stays fever");
  Seconds(0.6f);
  EXPECT_FALSE(system->IsEnvironmentTransitioning());
  ExpectColor(MaterialColor(*next), {1, 0, 1, 1}, "new look's material in fever colour");
  ExpectColor(MaterialColor(*look), {1, 1, 1, 1}, "old look's material back to default");
}

// Half way the values are the mean of both looks, so a density between 0.002 and 0.004 reads
// 0.003. A duration of zero or less has no progress to divide by and must give the finished look
// with no transition running.
TEST_F(EnvironmentVisualChangerSystemTest, CrossFadeBlendsAndAZeroDurationAppliesTheLookAtOnce) {
  system->SetEnvironmentVisualSettingsInstant(look);
  auto next = MakeLook({0.5f, 0.6f, 0.7f, 1}, {0.1f, 0.9f, 0.1f, 1}, 0.004f);
  system->TransitionToNewEnvironmentVisualSettings(next, 1.0f);
  Seconds(0.5f);
  ExpectColor(cam->backgroundColor, (look->cameraBgColor + next->cameraBgColor) * 0.5f, "half way");
  EXPECT_NEAR(render->fogDensity, 0.003f, 1e-5f);

  // The first pass starts while the cross-fade above is only half done, so an instant look also
  // has to replace a running transition.
  for (float duration : {0.0f, -1.0f}) {
    auto instant = MakeLook({0.2f, 0.2f, 0.2f, 1}, {0.4f, 0.4f, 0.4f, 1}, 0.005f + duration * 0.001f);
    system->TransitionToNewEnvironmentVisualSettings(instant, duration);
    ExpectColor(cam->backgroundColor, instant->cameraBgColor, "at once");
    ExpectColor(render->fogColor, instant->defaultFogVisualSettings.fogColorDefault, "fog at once");
    EXPECT_FALSE(std::isnan(render->fogDensity));
    EXPECT_FALSE(system->IsEnvironmentTransitioning()) << "duration " << duration;
  }
}

// Fever and level end are both active and the fade is half done when the level goes. Everything
// must return to the default look at once, with both states forgotten, so the next level starts
// from clean values.
TEST_F(EnvironmentVisualChangerSystemTest, TeardownStopsTheFadesAndResetsMaterialsBackgroundAndOutline) {
  system->SetEnvironmentVisualSettingsInstant(look);
  GameplayEvents::TriggerFeverModeStarted(5.0f);
  GameplayEvents::TriggerPlayerTriggeredLevelEndInitiator();
  Seconds(0.5f);
  vantry::Commons::Levels::LevelEvents::OnLevelDestroyed.Raise(3);
  ExpectColor(MaterialColor(*look), {1, 1, 1, 1}, "material");
  ExpectColor(cam->backgroundColor, look->cameraBgColor, "background");
  ExpectColor(render->fogColor, look->defaultFogVisualSettings.fogColorDefault, "fog colour");
  EXPECT_FLOAT_EQ(Outline(), 0.0f);
  EXPECT_FALSE(system->IsFeverModeVisualsActive());
  EXPECT_FALSE(system->HasPlayerReachedLevelEnd());
  // Longer than the half second the fade had left, so a fade still running would have shown itself
  // by now.
  Seconds(1.0f);
  ExpectColor(cam->backgroundColor, look->cameraBgColor, "a cancelled fade changes nothing");
}

}  // namespace
