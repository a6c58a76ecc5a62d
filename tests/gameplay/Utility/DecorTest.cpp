// Level decor: rotators and the once-per-level vicinity animation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "PalomirBuildInfo.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/scene/MeshRenderer.h"
#include "fakes/EngineFixture.h"
#include "framework/Levels/LevelEvents.h"
#include "gameplay/Player/PlayerCharacter.h"
#include "gameplay/Utility/LayerMaskUtility.h"
#include "gameplay/Utility/MeshRotator.h"
#include "gameplay/Utility/ObjectRotator.h"
#include "gameplay/Utility/VicinityTriggeredAnimation.h"

namespace {

using vantry::Game::Utility::LayerMaskUtility;
using vantry::Game::Utility::MeshRotator;
using vantry::Game::Utility::ObjectRotator;

// Records what the base asks of an animation.
class RecordingAnimation : public vantry::Game::Utility::VicinityTriggeredAnimation {
 public:
  template <class F>
  static void Describe(F&) {}
  void PlayAnimation() override { calls.push_back("play"); }
  void ResetAnimation() override { calls.push_back("reset"); }
  // One entry per call, in order, so a test checks the sequence as well as the counts.
  std::vector<std::string> calls;
};

// Fixture for decor objects. It fills the layer registry from the packaged project settings, then
// lets tests create objects and step frames or call trigger handlers directly.
class DecorTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The layer settings come from the packaged assets, so the root points there just for that
    // load and then goes back to the test's own folder. The masks are built last because they need
    // the layer names to be known.
    engine::Assets::SetRoot(PALOMIR_ASSETS_DIR);
    engine::Physics::LoadLayerSettings();
    engine::Assets::SetRoot(root_);
    LayerMaskUtility::InitializeLayerMasks();
  }
  void TearDown() override {
    // The layer registry is static and would otherwise carry over into the next test.
    LayerMaskUtility::ResetForTests();
    EngineFixture::TearDown();
  }
  // An angle read from a quaternion is not negative; the direction is in its axis. A turn of -60
  // degrees about y comes out as 60 about -y, and the sign is put back by comparing that axis with
  // the one asked for.
  float AngleAbout(const glm::quat& q, glm::vec3 axis) const {
    return glm::degrees(glm::angle(q)) * (glm::dot(glm::axis(q), axis) < 0 ? -1.0f : 1.0f);
  }
};

// A collider must pass two tests: it is on the Player layer and its object has a PlayerCharacter.
// The stranger meets only the first and the shadow only the second, so neither starts the
// animation. After one play, further entries are ignored until a new level resets it.
TEST_F(DecorTest, VicinityAnimationPlaysOncePerLevelForTheRiderOnly) {
  auto* animation = engine::GameObject::Create("Statue")->AddComponent<RecordingAnimation>();
  Frames(1);  // start: subscribes

  engine::GameObject* rider = engine::GameObject::Create("Rider");
  rider->SetLayer(LayerMaskUtility::GetLayerNumber("Player"));
  rider->AddComponent<vantry::Game::Gameplay::Player::PlayerCharacter>();
  auto* riderCollider = rider->AddComponent<engine::BoxCollider>();
  engine::GameObject* stranger = engine::GameObject::Create("Coin");
  stranger->SetLayer(LayerMaskUtility::GetLayerNumber("Player"));  // on the layer, but no rider
  auto* strangerCollider = stranger->AddComponent<engine::BoxCollider>();
  engine::GameObject* otherLayer = engine::GameObject::Create("Shadow");
  otherLayer->AddComponent<vantry::Game::Gameplay::Player::PlayerCharacter>();
  auto* otherLayerCollider = otherLayer->AddComponent<engine::BoxCollider>();

  animation->OnTriggerEnter(*strangerCollider);
  animation->OnTriggerEnter(*otherLayerCollider);
  EXPECT_TRUE(animation->calls.empty());
  animation->OnTriggerEnter(*riderCollider);
  // A second entry in the same level, which must not add another "play".
  animation->OnTriggerEnter(*riderCollider);
  EXPECT_EQ(animation->calls, (std::vector<std::string>{"play"}));
  // The new level calls the reset first and then allows one more play, which gives the order
  // "play", "reset", "play".
  vantry::Commons::Levels::LevelEvents::TriggerLevelCreated(1);
  animation->OnTriggerEnter(*riderCollider);
  EXPECT_EQ(animation->calls, (std::vector<std::string>{"play", "reset", "play"}));
}

// The parent is tilted 90 degrees about z, so the blade's own y axis differs from the world's. The
// turn is measured in local rotation about y and would not come out right if the blade spun about
// the world axis.
TEST_F(DecorTest, ObjectRotatorTurnsAboutItsLocalAxisUntilSwitchedOff) {
  engine::GameObject* parent = engine::GameObject::Create("Parent");
  parent->GetTransform().SetEulerAngles({0, 0, 90});
  engine::GameObject* blade = engine::GameObject::CreateChild(*parent, "Blade");
  auto* rotator = blade->AddComponent<ObjectRotator>();
  rotator->rotationSpeed = 60;
  Frames(60);  // 1 s at 60 degrees per second, less the frame before the start
  const float turned = AngleAbout(blade->GetTransform().LocalRotation(), {0, 1, 0});
  // One frame is worth 1 degree at this speed, so the margin of 1.5 allows for the frame lost at
  // the start.
  EXPECT_NEAR(turned, 60.0f, 1.5f);
  rotator->ToggleRotationState(false);
  const glm::quat held = blade->GetTransform().LocalRotation();
  Frames(10);
  EXPECT_EQ(blade->GetTransform().LocalRotation(), held);
}

// Visibility drives the rotation. The first frame on which the sign is seen only marks it as
// rotating, and the turn begins on the next.
TEST_F(DecorTest, MeshRotatorTurnsOnlyWhileSeenFromTheFrameAfterItWasSeen) {
  engine::GameObject* sign = engine::GameObject::Create("Sign");
  sign->GetTransform().SetPosition({5, 0, 0});
  auto* renderer = sign->AddComponent<engine::MeshRenderer>();
  auto* rotator = sign->AddComponent<MeshRotator>();
  Frames(5);
  EXPECT_EQ(sign->GetTransform().Rotation(), glm::quat(1, 0, 0, 0)) << "never seen";
  renderer->SetVisible(true);
  Frames(1);
  EXPECT_TRUE(rotator->IsRotating());
  EXPECT_EQ(sign->GetTransform().Rotation(), glm::quat(1, 0, 0, 0)) << "waits one frame";
  Frames(30);
  // 30 frames are half a second, so 60 degrees means 120 per second or 2 per frame. The margin of
  // 0.1 leaves no room for a frame too many or too few.
  EXPECT_NEAR(AngleAbout(sign->GetTransform().Rotation(), {0, 1, 0}), 60.0f, 0.1f);
  // The sign stands away from the origin, so turning about the world's centre would have moved it.
  EXPECT_EQ(sign->GetTransform().Position(), glm::vec3(5, 0, 0)) << "about its own position";
  renderer->SetVisible(false);
  // One frame passes after hiding before the rotation is noted, so the rotator has seen the
  // change. From then on it must not move.
  Frames(1);
  const glm::quat held = sign->GetTransform().Rotation();
  Frames(5);
  EXPECT_EQ(sign->GetTransform().Rotation(), held);
  EXPECT_FALSE(rotator->IsRotating());
}

}  // namespace
