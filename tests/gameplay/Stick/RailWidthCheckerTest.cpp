// The rail width checker on small tracks built in code: rails wider than the stick switched to
// "InactiveRail" (with the forced exit while on rails) and the stick dropping through, fitting
// rails kept, the ray up that switches off a rail above a flying stick, the 0.05 s re-enable,
// the two-rail limit of one step, and rail-layer objects that are not rails.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/Player/Stick/RailWidthChecker.h"
#include "gameplay/Rails/RailTrack.h"

namespace {

using testing_support::RailTrackFixture;
using vantry::Game::Gameplay::Player::PlayerMover;
using vantry::Game::Gameplay::Player::RailWidthChecker;
using MoveState = PlayerMover::MoveState;

class RailWidthCheckerTest : public RailTrackFixture {
 protected:
  void SetUp() override {
    RailTrackFixture::SetUp();
    checker = std::make_unique<RailWidthChecker>(RailWidthChecker::Settings{}, nullptr);
    (void)checker->OnRailToggledOffNearPlayerWhileOnRails.Subscribe([this] { ++forcedExits; });
  }
  void Check(const glm::vec3& stickPos, float stickLength, MoveState state, const glm::vec3& velocity = {0, 0, 0}) {
    checker->PhysicsStep(0.02f, velocity, stickPos, stickLength, state);
  }
  std::unique_ptr<RailWidthChecker> checker;
  int forcedExits = 0;
};

TEST_F(RailWidthCheckerTest, ARailWiderThanTheStickIsSwitchedOffAndForcesTheExitOnlyWhileOnRails) {
  struct Case {
    float stick, gap;
    MoveState state;
    bool activeAfter;
    int forcedExits;
  };
  const Case cases[] = {
      {5, 5, MoveState::OnRailsStay, true, 0},  // exactly as long as the gap: rides it
      {4.99f, 5, MoveState::OnRailsStay, false, 1},
      {4.99f, 5, MoveState::OnRailsEnter, false, 1},
      {3, 5, MoveState::Airborne, false, 0},
      {3, 5, MoveState::OnRailsExit, false, 0},
      {6, 5, MoveState::OnRailsStay, true, 0},
  };
  for (const Case& c : cases) {
    Rail* rail = MakeRail("Rail", -5, 15, 0, 0, c.gap);
    Frames(1);
    forcedExits = 0;
    Check({0, 0.45f, 5}, c.stick, c.state);
    EXPECT_EQ(rail->IsActive(), c.activeAfter) << c.stick << " on " << c.gap;
    EXPECT_EQ(rail->GetGameObject().Layer(), c.activeAfter ? railLayer : inactiveLayer) << c.stick;
    EXPECT_EQ(forcedExits, c.forcedExits) << c.stick << " on " << c.gap;
    engine::DestroyImmediate(&rail->GetGameObject());
  }
}

// The rider stand-in: a body with the stick's capsule, stepped like the rider steps its checker.
class StickBody : public engine::Component {
 public:
  RailWidthChecker* checker = nullptr;
  float stickLength = 5;
  void OnPhysicsStep() override {
    auto* body = GetGameObject().GetComponent<engine::Rigidbody>();
    checker->PhysicsStep(0.02f, body->Velocity(), body->Position(), stickLength, MoveState::Airborne);
  }
};

TEST_F(RailWidthCheckerTest, AStickShorterThanTheGapDropsThroughAndALongerOneLands) {
  for (const float stick : {5.0f, 3.0f}) {
    Rail* rail = MakeRail("Rail", -10, 10, 0, 0, 3.2f);
    engine::GameObject* rider = engine::GameObject::Create("Rider", scene);
    rider->SetLayer(engine::Layers::NameToLayer("Player"));
    rider->GetTransform().SetPosition({0, 1.5f, 0});
    rider->AddComponent<engine::Rigidbody>();
    auto* capsule = rider->AddComponent<engine::CapsuleCollider>();
    capsule->SetDirection(0);
    capsule->SetRadius(0.2f);
    capsule->SetHeight(stick);
    auto* stand = rider->AddComponent<StickBody>();
    stand->checker = checker.get();
    stand->stickLength = stick;
    Frames(90);
    const float y = rider->GetTransform().Position().y;
    if (stick >= 3.2f) {
      EXPECT_NEAR(y, 0.6f, 0.05f) << "resting on the strip top";
      EXPECT_TRUE(rail->IsActive());
    } else {
      EXPECT_LT(y, -2.0f) << "fell through";
      EXPECT_FALSE(rail->IsActive());
    }
    engine::DestroyImmediate(rider);
    engine::DestroyImmediate(&rail->GetGameObject());
  }
}

TEST_F(RailWidthCheckerTest, ARailAboveAFlyingStickIsPassedFromBelowAndComesBackAfterAShortDelay) {
  Rail* rail = MakeRail("Rail", -5, 15, 0, 0, 3);
  Frames(1);
  Check({0, -1.0f, 5}, 5, MoveState::Airborne);  // the strip's underside is 0.4 above
  EXPECT_FALSE(rail->IsActive());
  // Not while on rails: the ray is for a flying stick only.
  Rail* other = MakeRail("Other", -5, 15, 10, 10, 3);
  Frames(1);
  Check({0, 9.0f, 5}, 5, MoveState::OnRailsStay);
  EXPECT_TRUE(other->IsActive());

  // Above it with nothing overhead: back on 0.05 s later, not at once.
  Check({0, 1.2f, 5}, 5, MoveState::Airborne);
  EXPECT_FALSE(rail->IsActive());
  EXPECT_TRUE(rail->CurrentlyChangingActiveState());
  Check({0, 1.2f, 5}, 5, MoveState::Airborne);  // a pending toggle is not asked for again
  Frames(2);                                     // 0.033 s
  EXPECT_FALSE(rail->IsActive());
  Frames(2);  // 0.067 s
  EXPECT_TRUE(rail->IsActive());
  EXPECT_EQ(rail->GetGameObject().Layer(), railLayer);
}

TEST_F(RailWidthCheckerTest, AFittingRailStaysOffWhileAnyRailIsOverheadAndOnlyTwoRailsCountPerStep) {
  Rail* below = MakeRail("Below", -5, 15, 0, 0, 3);
  Rail* above = MakeRail("Above", -5, 15, 2.5f, 2.5f, 3);
  Frames(1);
  below->ToggleActiveState(false);
  Check({0, 1.0f, 5}, 5, MoveState::Airborne);
  EXPECT_FALSE(below->IsActive()) << "a hit on another rail keeps it off";
  EXPECT_FALSE(below->CurrentlyChangingActiveState());
  EXPECT_FALSE(above->IsActive()) << "the rail just overhead is passed from below";

  engine::DestroyImmediate(&below->GetGameObject());
  engine::DestroyImmediate(&above->GetGameObject());
  Rail* near = MakeRail("Near", -5, 15, 0, 0, 6);
  Rail* middle = MakeRail("Middle", -5, 15, 1.5f, 1.5f, 6);
  Rail* far = MakeRail("Far", -5, 15, -1.6f, -1.6f, 6);
  Frames(1);
  Check({0, 0.5f, 5}, 5, MoveState::Airborne, {0, 0, 50});  // a radius of 2 reaches all three
  EXPECT_EQ(checker->NearbyRails().size(), 2u);
  EXPECT_FALSE(near->IsActive());
  EXPECT_FALSE(middle->IsActive());
  EXPECT_TRUE(far->IsActive());
}

TEST_F(RailWidthCheckerTest, AnObjectOnTheRailLayerWithoutARailIsNotARail) {
  engine::GameObject* post = engine::GameObject::Create("Post", scene);
  post->SetLayer(railLayer);
  post->GetTransform().SetPosition({0, 0.6f, 5});
  post->AddComponent<engine::BoxCollider>();
  Rail* rail = MakeRail("Rail", -5, 15, 0, 0, 6);
  Frames(1);
  Check({0, 0.45f, 5}, 5, MoveState::OnRailsStay);
  ASSERT_EQ(checker->NearbyRails().size(), 1u);
  EXPECT_EQ(checker->NearbyRails()[0], rail);
  EXPECT_FALSE(rail->IsActive());
  EXPECT_EQ(forcedExits, 1);
}

}  // namespace
