// The camera rig: which virtual camera the main camera shows, and how it gets there.
#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "fakes/EngineFixture.h"

namespace {

using engine::VirtualCamera;

// Tests place virtual cameras in the scene, move the brain on by hand with Step and read the
// result from the brain's own transform, so no rendering is needed.
class CameraRigTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    brain_ = engine::GameObject::Create("Main Camera")->AddComponent<engine::CameraBrain>();
  }
  // Each camera gets its own object and is enabled as it is created, so the order of the calls
  // decides ties in priority.
  VirtualCamera* Vcam(const char* name, int priority, glm::vec3 at, float fov = 60.0f) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->GetTransform().SetPosition(at);
    auto* v = o->AddComponent<VirtualCamera>();
    v->priority = priority;
    v->fieldOfView = fov;
    return v;
  }
  glm::vec3 Shown() const { return brain_->GetTransform().Position(); }

  engine::CameraBrain* brain_ = nullptr;
};

TEST_F(CameraRigTest, TheHighestPriorityCameraIsShownAndATieGoesToTheLastEnabled) {
  brain_->blendTime = 0.0f;
  VirtualCamera* player = Vcam("Player", 10, {0, 5, -10});
  VirtualCamera* podium = Vcam("Podium", 0, {50, 0, 0});
  brain_->Step(0.016f);
  EXPECT_EQ(brain_->ActiveVirtualCamera(), player);
  EXPECT_EQ(Shown(), glm::vec3(0, 5, -10));

  podium->priority = 10;
  brain_->Step(0.016f);
  EXPECT_EQ(brain_->ActiveVirtualCamera(), podium) << "equal priority: the one enabled last";
  // Disabling and enabling again makes player the one enabled last, so it wins the tie although it
  // was created first.
  player->SetEnabled(false);
  player->SetEnabled(true);
  brain_->Step(0.016f);
  EXPECT_EQ(brain_->ActiveVirtualCamera(), player);

  player->priority = 0;
  podium->priority = 5;
  // Podium has the higher priority here, 5 against 0, so only its inactive object can keep it from
  // being chosen.
  podium->GetGameObject().SetActive(false);
  brain_->Step(0.016f);
  EXPECT_EQ(brain_->ActiveVirtualCamera(), player) << "a deactivated camera drops out";
}

TEST_F(CameraRigTest, BlendTimeZeroCutsToTheNewCamera) {
  brain_->blendTime = 0.0f;
  VirtualCamera* player = Vcam("Player", 10, {0, 0, 0});
  VirtualCamera* podium = Vcam("Podium", 0, {100, 0, 0}, 30.0f);
  brain_->Step(0.016f);
  podium->priority = 11;
  player->priority = 0;
  brain_->Step(0.016f);
  // One short step is enough to arrive: with no blend time, position and field of view both jump
  // in the step that notices the change.
  EXPECT_FALSE(brain_->IsBlending());
  EXPECT_EQ(Shown(), glm::vec3(100, 0, 0));
  EXPECT_EQ(brain_->FieldOfView(), 30.0f);
}

TEST_F(CameraRigTest, ASwitchBlendsOverTheBlendTimeEasedInAndOut) {
  brain_->blendTime = 2.0f;
  Vcam("Player", 10, {0, 0, 0}, 60.0f);
  VirtualCamera* podium = Vcam("Podium", 0, {100, 0, 0}, 40.0f);
  // With no earlier camera to blend from, this step lands on the first one, and its 0.1 s does not
  // count towards the blend that follows.
  brain_->Step(0.1f);
  EXPECT_EQ(Shown(), glm::vec3(0)) << "the first camera is cut to";
  podium->priority = 20;
  // The positions follow 3t^2 - 2t^3 over 100 units: 0.5 s of 2 s is t = 0.25, which gives 0.1875
  // - 0.03125 = 0.15625, or 15.625. The last step reaches t = 1, where the blend is over.
  const struct {
    float dt, x;
    bool blending;
  } steps[] = {{0.5f, 15.625f, true}, {0.5f, 50.0f, true}, {0.5f, 84.375f, true}, {0.5f, 100.0f, false}};
  for (const auto& s : steps) {
    brain_->Step(s.dt);
    EXPECT_NEAR(Shown().x, s.x, 1e-3f);
    EXPECT_EQ(brain_->IsBlending(), s.blending);
  }
  EXPECT_FLOAT_EQ(brain_->FieldOfView(), 40.0f);
}

TEST_F(CameraRigTest, ASwitchInTheMiddleOfABlendStartsFromWhereTheCameraIs) {
  brain_->blendTime = 1.0f;
  VirtualCamera* a = Vcam("A", 10, {0, 0, 0});
  VirtualCamera* b = Vcam("B", 0, {100, 0, 0});
  brain_->Step(0.0f);
  b->priority = 20;
  brain_->Step(0.5f);  // half way
  const float mid = Shown().x;
  b->priority = 0;  // back to A
  // A step of zero length starts the new blend without moving along it, so the position must still
  // be mid. Starting from B's own position would show 100 here.
  brain_->Step(0.0f);
  EXPECT_NEAR(Shown().x, mid, 1e-3f) << "no jump";
  brain_->Step(1.0f);
  EXPECT_EQ(brain_->ActiveVirtualCamera(), a);
  EXPECT_NEAR(Shown().x, 0.0f, 1e-3f);
}

TEST_F(CameraRigTest, FollowOffsetAndLookAtPlaceTheCamera) {
  brain_->blendTime = 0.0f;
  engine::GameObject* rider = engine::GameObject::Create("Rider");
  rider->GetTransform().SetPosition({10, 0, 100});
  VirtualCamera* v = Vcam("Player", 10, {0, 0, 0}, 75.0f);
  v->follow.Reset(rider);
  v->lookAt.Reset(rider);
  v->followOffset = {4, 12, -12.5f};
  brain_->Step(0.016f);
  // The offset is added to the rider's position: 10 + 4, 0 + 12 and 100 - 12.5.
  EXPECT_EQ(Shown(), glm::vec3(14, 12, 87.5f));
  const glm::vec3 forward = brain_->GetTransform().Forward();
  const glm::vec3 toRider = glm::normalize(glm::vec3(-4, -12, 12.5f));
  // Both vectors have length 1, so a dot product of 1 means they point the same way.
  EXPECT_NEAR(glm::dot(forward, toRider), 1.0f, 1e-4f);

  rider->GetTransform().SetPosition({10, 0, 200});
  Frames(1);  // the brain follows in its late frame callback
  // Only the rider moved, by 100 in z, and the camera keeps its offset: 200 - 12.5 = 187.5.
  EXPECT_NEAR(Shown().z, 187.5f, 1e-3f);

  engine::Camera camera;
  // Copies the brain's current position and field of view into a render camera, so it has to come
  // after the step or frame that updates them.
  brain_->ApplyTo(camera);
  EXPECT_EQ(camera.position, Shown());
  EXPECT_EQ(camera.fieldOfView, 75.0f);
}

}  // namespace
