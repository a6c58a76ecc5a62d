// The rotator on a bare pitch node: spin states, the turns towards upright and towards the
// flight direction, and flips counted from the spin since the jump.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "fakes/EngineFixture.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "gameplay/Player/PlayerRotator.h"
#include "gameplay/Player/RiderTrackKit.h"

namespace {

using vantry::Game::Gameplay::GameplayEvents;
using vantry::Game::Gameplay::Player::JumpType;
using vantry::Game::Gameplay::Player::PlayerMover;
using vantry::Game::Gameplay::Player::PlayerRotator;
using vantry::Game::UI::UIEvents;
using MoveState = PlayerMover::MoveState;
using SpinState = PlayerRotator::SpinState;

constexpr float kDt = 0.02f;
const glm::vec3 kForward{0, 0, 1};
const glm::vec3 kRight{1, 0, 0};
// The sign of y is what counts in these two: it tells the rotator whether the rider rises or falls
// when it leaves a rail without a jump.
const glm::vec3 kRising{0, 3, 10};
const glm::vec3 kFalling{0, -3, 10};

// Turns a single node without a body or a mover: each step is given the move state, the finger and
// the velocity. Jumps reach the rotator through the gameplay event, as they do from the mover, and
// its own events are counted.
class PlayerRotatorTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    rider_kit::InstallLayers();
    ab.Install();
    node = engine::GameObject::Create("PitchRoot");
    node->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), kRight));  // hanging upright
    rotator = std::make_unique<PlayerRotator>(settings, *node, kForward, kRight, 5.0f);
    tokens.push_back(UIEvents::OnPlayerStoppedFlipping.Subscribe([this] { ++stoppedFlipping; }));
    tokens.push_back(GameplayEvents::OnPlayerJumpFlipCountUpdated.Subscribe([this](int n) { flipEvents.push_back(n); }));
  }
  void TearDown() override {
    // The rotator turns the node, so it goes before the engine fixture is torn down.
    rotator.reset();
    EngineFixture::TearDown();
  }
  // Upright reads as -90, and a forward turn raises the angle towards 0, the level flight
  // direction.
  float NodeAngle() const { return PlayerMover::SignedAngle(kForward, node->GetTransform().Forward(), kRight); }
  void Jump(JumpType type) { GameplayEvents::TriggerPlayerJumpedOffRail(type, nullptr); }
  void Step(MoveState state, bool held, const glm::vec3& velocity) { rotator->PhysicsStep(kDt, state, held, velocity); }

  rider_kit::AbSession ab;
  PlayerRotator::Settings settings;
  engine::GameObject* node = nullptr;
  std::unique_ptr<PlayerRotator> rotator;
  int stoppedFlipping = 0;
  std::vector<int> flipEvents;
  std::vector<vantry::Commons::Events::EventToken> tokens;
};

// A flip counts once more than half of it is done: 181 / 360 rounds to 1. Exact halves go to the
// even number, so 0.5 gives 0 while 1.5 and 2.5 both give 2.
TEST(PlayerRotatorFlipCount, TurnsRoundToTheNearestWithExactHalvesToTheEvenNeighbour) {
  const std::pair<float, int> rows[] = {{0, 0}, {180, 0}, {181, 1}, {539, 1}, {540, 2}, {900, 2}, {901, 3}};
  for (const auto& [angle, flips] : rows) EXPECT_EQ(PlayerRotator::FlipCountOf(angle), flips) << angle;
}

TEST_F(PlayerRotatorTest, AJumpSpinsForwardAndRaisesOneEventPerNewFlip) {
  Jump(JumpType::Normal);
  // Each step adds 360 * 0.02 = 7.2 degrees, so 100 steps make 720. The count changes to 1 past
  // 180 and to 2 at about 540, and the steps between raise no event.
  for (int i = 0; i < 100; ++i) Step(MoveState::Airborne, false, glm::normalize(kRising) * 5.0f);  // 360 deg/s, 2 s
  EXPECT_EQ(rotator->CurrentSpinState(), SpinState::JumpSpin);
  EXPECT_NEAR(rotator->TotalSpinAngleAfterJump(), 720.0f, 0.01f);
  EXPECT_EQ(flipEvents, (std::vector<int>{1, 2}));
  EXPECT_EQ(rotator->TotalFlipCountAfterJump(), 2);
}

// At speed 5 a Perfect jump spins 10% faster than a Normal one and a Good jump 5% faster. Speed 10
// adds 100 degrees per second.
TEST_F(PlayerRotatorTest, SpinRateGrowsWithSpeedAndJumpQuality) {
  const struct {
    JumpType type;
    float speed;
    float degreesPerSecond;
  } rows[] = {{JumpType::Normal, 5, 360}, {JumpType::Perfect, 5, 396}, {JumpType::Good, 5, 378}, {JumpType::Normal, 10, 460}};
  for (const auto& row : rows) {
    // A new jump starts the total from zero, so one step shows the rate directly: 396 * 0.02 =
    // 7.92 degrees.
    Jump(row.type);
    Step(MoveState::Airborne, false, glm::normalize(kRising) * row.speed);
    EXPECT_NEAR(rotator->TotalSpinAngleAfterJump(), row.degreesPerSecond * kDt, 1e-3f);
  }
}

TEST_F(PlayerRotatorTest, HoldingTheFingerRightAfterAJumpEndsTheSpinUnlessATrampolinePauseRuns) {
  Jump(JumpType::Normal);
  // The pause begins after the jump, so the held finger is ignored and the spin goes on. Once the
  // period has ended, the same input stops it.
  rotator->OnPlayerBouncedOnTrampoline();
  Step(MoveState::Airborne, true, kRising);
  EXPECT_EQ(rotator->CurrentSpinState(), SpinState::JumpSpin);
  rotator->OnTrampolineBounceIgnoreInputPeriodEnded();
  Step(MoveState::Airborne, true, kRising);
  EXPECT_EQ(rotator->CurrentSpinState(), SpinState::VelocityDirection);
  EXPECT_EQ(stoppedFlipping, 1);
}

TEST_F(PlayerRotatorTest, LeavingARailWithoutAJumpWhileFallingTurnsToTheFlightAtOnce) {
  // The rail step is needed first: the rotator picks a state when the rider goes from rail to air,
  // and no jump event is raised here.
  Step(MoveState::OnRailsEnter, false, kForward);
  EXPECT_EQ(rotator->CurrentSpinState(), SpinState::OnRails);
  Step(MoveState::Airborne, false, kFalling);
  EXPECT_EQ(rotator->CurrentSpinState(), SpinState::VelocityDirection);
  EXPECT_EQ(stoppedFlipping, 1);
  // Rising, it spins instead.
  Step(MoveState::OnRailsEnter, false, kForward);
  Step(MoveState::Airborne, false, kRising);
  EXPECT_EQ(rotator->CurrentSpinState(), SpinState::JumpSpin);
}

TEST_F(PlayerRotatorTest, OnARailTheRiderTurnsUprightAtTheRailRate) {
  rotator->HandlePlayerRotation(kDt, SpinState::VelocityDirection, kForward, false);  // lies along the flight: +16.2
  EXPECT_NEAR(NodeAngle(), -90.0f + 16.2f, 1e-3f);
  // Ten steps are more than the way back needs, so this also checks that the turn stops at upright
  // instead of passing it.
  for (int i = 0; i < 10; ++i) rotator->HandlePlayerRotation(kDt, SpinState::OnRails, kForward, false);
  EXPECT_NEAR(NodeAngle(), -90.0f, 1e-3f);
}

TEST_F(PlayerRotatorTest, TurningToTheFlightGoesForwardOnlyAndLeavesANodeWithinATenthOfADegree) {
  // Flight 45 degrees up from an upright rider: 45 degrees forward, never 315 back.
  const glm::vec3 up45 = PlayerMover::RotateAbout(kForward, -45, kRight);
  // From -90 to -45 takes three steps of up to 16.2 degrees; the third is cut short at the target
  // and the others must hold it.
  for (int i = 0; i < 10; ++i) rotator->HandlePlayerRotation(kDt, SpinState::VelocityDirection, up45, false);
  EXPECT_NEAR(NodeAngle(), -45.0f, 1e-2f);
  const glm::quat settled = node->GetTransform().Rotation();
  // Only 0.05 degrees away, so the rotation must stay exactly the same.
  rotator->HandlePlayerRotation(kDt, SpinState::VelocityDirection, PlayerMover::RotateAbout(kForward, -45.05f, kRight), false);
  EXPECT_EQ(node->GetTransform().Rotation(), settled);
  // A target just behind the node is reached by a long forward turn.
  rotator->HandlePlayerRotation(kDt, SpinState::VelocityDirection, PlayerMover::RotateAbout(kForward, -50, kRight), false);
  // The target lies 5 degrees behind, which is 355 forward, so the first step goes the full 16.2
  // away from it.
  EXPECT_NEAR(NodeAngle(), -45.0f + 16.2f, 1e-2f);
}

TEST_F(PlayerRotatorTest, TheLevelEndStopsTheSpinOnlyWithTheBoostEffectSwitch) {
  Jump(JumpType::Normal);
  // The off case comes first because the on case ends the spin. The single stop event at the end
  // therefore belongs to the second call.
  ab.parameters->levelEndBoostVfxEnabled = false;
  ab.Install();
  rotator->OnLevelEndInitiated();
  EXPECT_EQ(rotator->CurrentSpinState(), SpinState::JumpSpin);
  ab.parameters->levelEndBoostVfxEnabled = true;
  ab.Install();
  rotator->OnLevelEndInitiated();
  EXPECT_EQ(rotator->CurrentSpinState(), SpinState::VelocityDirection);
  EXPECT_EQ(stoppedFlipping, 1);
}

}  // namespace
