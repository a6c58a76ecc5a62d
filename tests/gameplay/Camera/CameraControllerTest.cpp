// The camera rig of a level: offset from the stick, pitch from the height, field of view from the
// speed, the podium switch with the light, and a rider drawn between fixed steps followed without
// jitter.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/MathHelpers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/tween/Tweens.h"
#include "fakes/GameFixture.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Utility/FrameworkError.h"
#include "framework/Utility/Scenes.h"
#include "gameplay/Camera/CameraController.h"
#include "gameplay/Systems/LightControllerSystem.h"

namespace {

using vantry::Game::Gameplay::CameraController;
using vantry::Game::Gameplay::GameplayEvents;
using vantry::ProjectInitializer::Init::GameSystems;

// Builds the small scene a camera controller works in: a tagged main camera with its brain, a
// tagged virtual camera and a rider. Tests get a controller from Prepared, drive it with gameplay
// events, direct Update calls or whole frames, and read the outcome from the virtual camera, the
// brain or the light.
class CameraControllerTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    mainCam = camera->AddComponent<engine::CameraComponent>();
    brain = camera->AddComponent<engine::CameraBrain>();
    engine::GameObject* vcamObject = engine::GameObject::Create("PlayerVCam");
    vcamObject->SetTag("PlayerVCam");
    // The pitch of 12 differs from the prepared 30, so a reset shows, while the yaw of -8 has to
    // survive and reads back as 352.
    vcamObject->GetTransform().SetEulerAngles({12, -8, 0});
    vcam = vcamObject->AddComponent<engine::VirtualCamera>();
    rider = engine::GameObject::Create("Rider");
  }
  std::unique_ptr<CameraController> Prepared() {
    auto controller = std::make_unique<CameraController>(settings, *mainCam);
    // The lambda reads the fixture's velocity when it is called, so a test can change the speed
    // after preparing. It captures this, so the controller must not outlive the fixture.
    CameraController::PlayerTarget target{rider, [this] { return velocity; }};
    controller->PrepareForLevel(target, {});
    return controller;
  }
  static void ExpectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
  }
  float Pitch() const { return vcam->GetTransform().EulerAngles().x; }

  CameraController::Settings settings;
  engine::CameraComponent* mainCam = nullptr;
  engine::CameraBrain* brain = nullptr;
  engine::VirtualCamera* vcam = nullptr;
  engine::GameObject* rider = nullptr;
  glm::vec3 velocity{0.0f};
};

// Priority and field of view start at values the controller has to overwrite, which tells a real
// reset from defaults that happen to match.
TEST_F(CameraControllerTest, PreparingALevelResetsTheRigAndFollowsTheRider) {
  vcam->priority = 3;
  vcam->fieldOfView = 40;
  auto controller = Prepared();
  ExpectNear(vcam->followOffset, {4, 12, -12.5f});
  EXPECT_NEAR(Pitch(), 30.0f, 1e-3f);
  EXPECT_NEAR(vcam->GetTransform().EulerAngles().y, 352.0f, 1e-3f) << "yaw kept";
  EXPECT_EQ(vcam->fieldOfView, 60.0f);
  EXPECT_EQ(vcam->follow.Get(), rider);
  EXPECT_EQ(vcam->priority, CameraController::ActivePriority);
  EXPECT_EQ(brain->blendTime, 0.0f);
  controller->OnLevelResulted();
  EXPECT_EQ(vcam->follow.Get(), nullptr) << "the camera stays where the level ended";
}

// Between lengths 5 and 18 each unit adds 0.5 to the height and takes 0.75 from the depth. Length
// 11 is 6 units above 5, giving 12 + 3 = 15 and -12.5 - 4.5 = -17. Lengths 3 and 25 lie outside
// and take the nearer end.
TEST_F(CameraControllerTest, StickLengthSetsTheOffsetWithinItsRange) {
  auto controller = Prepared();
  const struct {
    float stick;
    glm::vec3 offset;
  } cases[] = {{5, {4, 12, -12.5f}}, {3, {4, 12, -12.5f}}, {11, {4, 15, -17}}, {18, {4, 18.5f, -22.25f}}, {25, {4, 18.5f, -22.25f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stick);
    ExpectNear(controller->OffsetForStickLength(c.stick), c.offset);
  }
  // Runs the tweens from the frame loop, so that Step below carries the offset to its target.
  engine::Loop::AddFrameHook([](float scaled, float unscaled) { engine::Tweens::Update(scaled, unscaled); },
                             engine::Loop::kTweensHook);
  GameplayEvents::TriggerPlayerStickLengthChanged(11);
  EXPECT_TRUE(controller->IsOffsetTweening());
  ExpectNear(controller->TargetCamOffset(), {4, 15, -17});
  Step(150);  // 2.5 s: the 2 s tween is over
  ExpectNear(vcam->followOffset, {4, 15, -17});
  EXPECT_FALSE(controller->IsOffsetTweening());
  GameplayEvents::TriggerPlayerStickLengthChanged(11.0f);
  EXPECT_FALSE(controller->IsOffsetTweening()) << "the same target starts no tween";
}

// One second from 60 gives 63 although the target is 67.5, because the rate is limited. The last
// update would allow 300 degrees, yet it ends exactly on the target of 75 and does not pass it.
TEST_F(CameraControllerTest, FieldOfViewFollowsSpeedAfterTheLaunch) {
  auto controller = Prepared();
  velocity = {0, 0, 40};
  controller->Update(1.0f);
  EXPECT_EQ(vcam->fieldOfView, 60.0f) << "nothing before the launch";
  GameplayEvents::TriggerLevelInitiated();
  controller->Update(1.0f);
  EXPECT_FLOAT_EQ(controller->FovAdjuster().TargetFov(), 67.5f);
  EXPECT_FLOAT_EQ(vcam->fieldOfView, 63.0f) << "at most 3 degrees per second";
  // The threshold is 20, so this speed is only 0.005 away from it and the target set by the
  // earlier speed of 40 stays.
  velocity = {0, 20.005f, 0};
  controller->Update(0.5f);
  EXPECT_FLOAT_EQ(controller->FovAdjuster().TargetFov(), 67.5f) << "within 0.01 of the threshold: target kept";
  velocity = {0, 0, 100};
  controller->Update(100.0f);
  EXPECT_FLOAT_EQ(vcam->fieldOfView, 75.0f);
}

// Height counts from the rider's y of 10 at the launch. At y 85 the rider is 75 above it and the
// pitch is 35; below the launch point it stays at 30, and 290 above it is 40. Updates of 100 s let
// the pitch arrive in full.
TEST_F(CameraControllerTest, PitchFollowsHeightAboveTheLaunchPoint) {
  rider->GetTransform().SetPosition({0, 10, 0});
  auto controller = Prepared();
  GameplayEvents::TriggerLevelInitiated();
  const struct {
    float y, target;
  } cases[] = {{85, 35}, {-20, 30}, {300, 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    rider->GetTransform().SetPosition({0, c.y, 0});
    controller->Update(100.0f);
    EXPECT_FLOAT_EQ(controller->Rotator().TargetXRotation(), c.target);
    EXPECT_NEAR(Pitch(), c.target, 1e-3f);
  }
  // The pitch stands at 40 after the last case, so half a second takes off 2.5 degrees on the way
  // to 35.
  rider->GetTransform().SetPosition({0, 85, 0});
  controller->Update(0.5f);
  EXPECT_NEAR(Pitch(), 37.5f, 1e-3f) << "5 degrees per second";
}

TEST_F(CameraControllerTest, PodiumViewTurnsTheLightAndClosingTheStoreRestoresIt) {
  engine::GameObject* light = engine::GameObject::Create("Light");
  light->SetTag("MainDirectionalLight");
  light->GetTransform().SetEulerAngles({50, -30, 0});
  GameSystems::LightControllerSystem = vantry::Game::Gameplay::Systems::LightControllerSystem::Create();
  vantry::Commons::Utility::Scenes::OnMainSceneLoaded.Raise();
  const glm::quat original = light->GetTransform().Rotation();
  auto controller = Prepared();

  engine::GameObject* podiumObject = engine::GameObject::Create("Podium");
  auto* podium = podiumObject->AddComponent<engine::VirtualCamera>();
  engine::GameObject* podiumRoot = engine::GameObject::Create("PodiumRoot");
  controller->SetToCamera(podium, &podiumRoot->GetTransform(), glm::vec3(10, 200, 0));
  EXPECT_EQ(controller->ActiveVCam(), podium);
  EXPECT_EQ(podium->priority, CameraController::ActivePriority);
  EXPECT_EQ(vcam->priority, 0);
  EXPECT_EQ(podium->follow.Get(), podiumRoot);
  const glm::quat turned = engine::Euler({10, 200, 0});
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(light->GetTransform().Rotation(), turned)), 1.0f, 1e-5f);

  controller->OnStorePanelStateUpdated(true);
  EXPECT_EQ(controller->ActiveVCam(), podium) << "opening changes nothing here";
  controller->OnStorePanelStateUpdated(false);
  EXPECT_EQ(controller->ActiveVCam(), vcam);
  EXPECT_EQ(podium->priority, 0);
  EXPECT_NEAR(std::abs(glm::dot(light->GetTransform().Rotation(), original)), 1.0f, 1e-5f);
}

TEST_F(CameraControllerTest, DelayedSwitchHappensOnceItsTimeIsUpAndALaterOneReplacesIt) {
  StartTimers();
  auto controller = Prepared();
  auto* podium = engine::GameObject::Create("Podium")->AddComponent<engine::VirtualCamera>();
  // Twenty steps are a third of a second. This switch would be due at 0.5 s, but the second call
  // at 0.33 s moves it to 0.83 s: nothing has changed at 0.67 s, and at 1 s the podium is active
  // with the second call's blend time.
  controller->SwitchToVCamWithDelay(podium, 0.5f, 1.0f);
  Step(20);
  EXPECT_EQ(controller->ActiveVCam(), vcam);
  controller->SwitchToVCamWithDelay(podium, 0.5f, 2.0f);  // replaces the first
  Step(20);
  EXPECT_EQ(controller->ActiveVCam(), vcam) << "the replaced timer does nothing";
  Step(20);
  EXPECT_EQ(controller->ActiveVCam(), podium);
  EXPECT_EQ(brain->blendTime, 2.0f);
}

TEST_F(CameraControllerTest, MainWithoutItsRigIsAStartUpError) {
  // Without the tag the controller cannot find its virtual camera, and the constructor itself
  // throws, before a level is prepared.
  vcam->GetGameObject().SetTag("Untagged");
  EXPECT_THROW(CameraController(settings, *mainCam), vantry::Commons::Utility::FrameworkError);
}

// The rider moves only in 50 Hz steps and is drawn between them; the camera must sit at the same
// offset from where the rider is drawn in every 60 Hz frame.
TEST_F(CameraControllerTest, CameraFollowsTheRiderWhereItIsDrawnBetweenFixedSteps) {
  engine::Physics::Install();
  auto* body = rider->AddComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  rider->AddComponent<engine::SphereCollider>();
  body->SetVelocity({0, 0, 30});
  auto controller = Prepared();
  brain->blendTime = 0;
  for (int frame = 0; frame < 30; ++frame) {
    Step();
    const glm::vec3 drawn = body->InterpolatedPosition(engine::Time::StepInterpolation());
    ExpectNear(brain->GetTransform().Position() - drawn, vcam->followOffset);
  }
  vcam->fieldOfView = 70.0f;
  Step();
  EXPECT_EQ(mainCam->fieldOfView, 70.0f) << "the rendered camera takes the rig's field of view";
  // At 30 units per second the rider has covered about 15 units by now, so the offsets above were
  // not checked on a rider at rest.
  EXPECT_GT(rider->GetTransform().Position().z, 10.0f);
}

}  // namespace
