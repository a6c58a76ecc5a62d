// The in-game entities system: the layer registry and material provider at creation, the camera
// controller once "Main" has loaded, and the level events reaching the camera.
#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/render/scene/CameraComponent.h"
#include "fakes/GameFixture.h"
#include "fakes/GameplaySettings.h"
#include "fakes/LogCapture.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/Utility/FrameworkError.h"
#include "framework/Utility/Scenes.h"
#include "gameplay/Systems/InGameEntitiesSystem.h"
#include "gameplay/Utility/LayerMaskUtility.h"

namespace {

using vantry::Commons::Utility::FrameworkError;
using vantry::Game::Gameplay::Systems::InGameEntitiesSystem;
using vantry::Game::Utility::LayerMaskUtility;

// Fixture for the system's life from creation to level events. The gameplay settings are a member
// and so outlive the system each test creates from them. The scene starts without a camera, so a
// test decides how much of the rig exists when "Main" reports as loaded.
class InGameEntitiesSystemTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    gameplay = fakes::GameplaySettings::Packaged(root_);
  }
  // Creates the two objects that building the camera controller depends on. They are looked for by
  // tag, as the messages about a missing rig show, so the tags matter more than the object names.
  void MainRig() {
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::CameraComponent>();
    camera->AddComponent<engine::CameraBrain>();
    engine::GameObject* vcam = engine::GameObject::Create("PlayerVCam");
    vcam->SetTag("PlayerVCam");
    vcam->AddComponent<engine::VirtualCamera>();
  }
  fakes::GameplaySettings gameplay;
};

// Creation alone has to fill the layer registry and make the provider, while the camera controller
// waits for the scene. Update must already be callable in between.
TEST_F(InGameEntitiesSystemTest, CreationFillsTheLayerRegistryAndMakesTheMaterialProvider) {
  auto system = InGameEntitiesSystem::Create(gameplay.inGameEntities.get());
  EXPECT_TRUE(LayerMaskUtility::IsInitialized());
  ASSERT_NE(system->GetPlayerStickAndRailMaterialProvider(), nullptr);
  EXPECT_EQ(system->GetCameraController(), nullptr) << "no camera before Main";
  EXPECT_NO_THROW(system->Update(0.016f));

  // A bare base object, not the settings type the system expects. Create has to refuse it with
  // InvalidCast instead of going on with the wrong type.
  vantry::Commons::Data::ISystemParameters other;
  try {
    InGameEntitiesSystem::Create(&other);
    ADD_FAILURE() << "settings of another type were taken";
  } catch (const FrameworkError& e) {
    EXPECT_EQ(e.GetKind(), FrameworkError::Kind::InvalidCast);
  }
}

TEST_F(InGameEntitiesSystemTest, MainLoadedBuildsTheCameraControllerAndResultsStopTheFollow) {
  // The rig has to stand before the event is raised, because the controller is built while the
  // event is handled.
  MainRig();
  auto system = InGameEntitiesSystem::Create(gameplay.inGameEntities.get());
  vantry::Commons::Utility::Scenes::OnMainSceneLoaded.Raise();
  ASSERT_TRUE(system->HasMainSceneLoaded());
  auto* camera = system->GetCameraController();
  ASSERT_NE(camera, nullptr);
  // A follow target is set by hand, so that finding it empty after the level result proves the
  // event reached the camera.
  camera->PlayerVCam()->follow.Reset(engine::GameObject::Create("Rider"));
  vantry::Commons::Levels::LevelEvents::TriggerLevelResulted(0, true);
  EXPECT_EQ(camera->PlayerVCam()->follow.Get(), nullptr);
}

// The handler runs twice, first with no rig and then with the camera only. Each run stops at the
// first missing part and logs one line naming its tag, so the first run mentions only MainCamera
// although both parts are absent.
TEST_F(InGameEntitiesSystemTest, MainWithoutItsRigIsReportedAndLeavesTheCameraAlone) {
  auto system = InGameEntitiesSystem::Create(gameplay.inGameEntities.get());
  {
    // Each capture lives in its own block, so its line count covers one call of the handler.
    fakes::LogCapture log;
    system->OnMainSceneLoaded();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("MainCamera"), std::string::npos) << log.Lines()[0].text;
  }
  engine::GameObject* camera = engine::GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::CameraComponent>();
  camera->AddComponent<engine::CameraBrain>();
  {
    fakes::LogCapture log;
    system->OnMainSceneLoaded();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("PlayerVCam"), std::string::npos) << log.Lines()[0].text;
  }
  EXPECT_FALSE(system->HasMainSceneLoaded());
  // With no camera controller built, both the frame update and a level event must pass quietly.
  EXPECT_NO_THROW(system->Update(0.016f));
  EXPECT_NO_THROW(vantry::Commons::Levels::LevelEvents::TriggerLevelCreated(0));
}

}  // namespace
