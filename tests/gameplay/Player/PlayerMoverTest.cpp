// The mover on a bare body, with rail contacts given directly: landings, grinding, crests and
// jump quality, the dive under the finger, the speed limits and the trampoline.
#include <gtest/gtest.h>

#include <vector>

#include "fakes/EngineFixture.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Gameplay/GameplayEvents/PowerUpEvents.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "gameplay/Player/PlayerMover.h"
#include "gameplay/Player/RiderTrackKit.h"

namespace {

using vantry::Game::Gameplay::GameplayEvents;
using vantry::Game::Gameplay::Rail;
using vantry::Game::Gameplay::Player::JumpType;
using vantry::Game::Gameplay::Player::PlayerMover;
using MoveState = PlayerMover::MoveState;

// Passed to each step by hand, so the expected numbers follow from it: a gain of 10 per second is
// 0.2 per step, a turn of 140 degrees per second is 2.8 degrees.
constexpr float kDt = 0.02f;
const glm::vec3 kForward{0, 0, 1};
const glm::vec3 kRight{1, 0, 0};

// A clock the tests set themselves. The mover reads it through a static function pointer, which is
// why a plain function returns it.
double physicsNow = 0.0;
double PhysicsNow() { return physicsNow; }

// A direction at `degrees` about right (positive: downward) and the contact normal of a rail
// running that way (from the stick into the rail).
glm::vec3 Direction(float degrees) { return PlayerMover::RotateAbout(kForward, degrees, kRight); }
// The normal starts straight down for a level rail and turns with the rail, so it stays at a right
// angle to Direction(railDegrees).
PlayerMover::Collision RailContact(float railDegrees) {
  return {true, glm::vec3(0.0f), PlayerMover::RotateAbout(glm::vec3(0, -1, 0), railDegrees, kRight)};
}

// Puts the mover straight into flight and collects the jumps and landings it reports as events. A
// test hands over a contact (entered, stayed or exited) and then calls Step, which acts on it. No
// physics world is stepped, so the body's position changes only when the mover moves it.
class PlayerMoverTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    rider_kit::InstallLayers();
    ab.Install();
    physicsNow = 0.0;
    // The pointer is static and outlives this fixture, so TearDown clears it again.
    PlayerMover::physicsTime = &PhysicsNow;
    body = engine::GameObject::Create("Body")->AddComponent<engine::Rigidbody>();
    mover = std::make_unique<PlayerMover>(settings, *body, nullptr, nullptr, kForward, kRight);
    mover->PrepareForLevel();
    mover->LaunchPlayer();
    tokens.push_back(GameplayEvents::OnPlayerJumpedOffRail.Subscribe([this](JumpType t, Rail*) { jumps.push_back(t); }));
    tokens.push_back(GameplayEvents::OnPlayerEnteredRail.Subscribe([this](bool perfect, Rail*) { landings.push_back(perfect); }));
  }
  void TearDown() override {
    // The mover works on the body, so it goes before the engine fixture is torn down.
    mover.reset();
    PlayerMover::physicsTime = nullptr;
    EngineFixture::TearDown();
  }

  // A fresh mover and body for the next row of a table.
  void Restart() {
    // TearDown leaves the tokens and the recorded events alone, so they are cleared here;
    // otherwise a row would see events of the row before it. The settings and the switches carry
    // over. SetUp leaves everything ready for the TearDown that the test framework runs at the
    // end.
    TearDown();
    tokens.clear();
    jumps.clear();
    landings.clear();
    SetUp();
  }
  // One mover step at the next physics-clock time.
  void Step(bool held = false) {
    // The clock moves first, so the mover sees the time at the end of the step. Tests that set the
    // clock themselves allow for this.
    physicsNow += kDt;
    mover->PhysicsStep(kDt, held);
  }
  // Flies one airborne step with this velocity so the mover records it as the last velocity.
  void FlyWith(const glm::vec3& velocity, bool held = false) {
    body->SetVelocity(velocity);
    Step(held);
  }
  float Speed() const { return glm::length(body->Velocity()); }
  // Positive is downward, as in Direction, so a climbing rider has a negative angle.
  float Angle() const { return PlayerMover::SignedAngle(kForward, body->Velocity(), kRight); }

  rider_kit::AbSession ab;
  PlayerMover::Settings settings;
  engine::Rigidbody* body = nullptr;
  std::unique_ptr<PlayerMover> mover;
  std::vector<JumpType> jumps;
  std::vector<bool> landings;
  std::vector<vantry::Commons::Events::EventToken> tokens;
};

TEST_F(PlayerMoverTest, TheLaunchLeavesTwentyDegreesUpAtSevenUnitsPerSecond) {
  EXPECT_EQ(mover->PlayerMoveState(), MoveState::Airborne);
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_TRUE(body->UseGravity());
  EXPECT_NEAR(Speed(), 7.0f, 1e-4f);
  EXPECT_NEAR(Angle(), -20.0f, 1e-3f);
}

TEST_F(PlayerMoverTest, InIdleTheStepChangesNothing) {
  mover->StopMovement();
  // The body has to be dynamic to carry a velocity of its own. The 200 is above both limits met
  // further down, 75 and 150, so a limit applied in Idle would show.
  body->SetKinematic(false);
  body->SetVelocity({0, 0, 200});
  Step();
  EXPECT_EQ(mover->PlayerMoveState(), MoveState::Idle);
  EXPECT_EQ(body->Velocity(), glm::vec3(0, 0, 200));  // no limit applied in Idle
}

struct LandingCase {
  const char* name;
  float railDegrees;     // rail direction at the contact (positive: downward)
  float flightDegrees;   // velocity before the landing
  // A fraction of 0 stands for a landing that loses everything, which leaves the rider at the
  // minimum speed.
  float keptFraction;    // of the speed (before the min-speed floor)
  bool perfect;
};

// The penalty depends on how far the flight points below the rail: a rail at -30 met at 20 makes
// 50 degrees and keeps 80%, so 20 becomes 16. The last row is 49 degrees below its rail and still
// keeps all, because that rail runs downhill. Flight angles stay within 60 degrees, the steepest
// that a step without the finger leaves unchanged.
TEST_F(PlayerMoverTest, LandingPenaltyDependsOnTheAngleBelowTheRailAndDownhillRailsArePerfect) {
  const LandingCase cases[] = {
      {"level rail, 20 below: free", 0, 20, 1.0f, false},
      {"level rail, 50 below: 80%", 0, 50, 0.8f, false},
      {"rising rail, 50 below it", -30, 20, 0.8f, false},
      {"steep rising rail, 130 below it: min speed", -70, 60, 0.0f, false},
      {"downhill rail, steep fall: all kept", 10, 59, 1.0f, true},
  };
  for (const LandingCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    FlyWith(Direction(c.flightDegrees) * 20.0f);
    mover->OnPlayerEnteredRail(nullptr, RailContact(c.railDegrees));
    Step();
    EXPECT_NEAR(Speed(), std::max(20.0f * c.keptFraction, settings.minSpeed), 1e-3f);
    // Whatever speed is left, the velocity now lies along the rail.
    EXPECT_NEAR(Angle(), c.railDegrees, 1e-3f);
    ASSERT_EQ(landings.size(), 1u);
    EXPECT_EQ(landings[0], c.perfect);
  }
}

TEST_F(PlayerMoverTest, GrindingGainsTenUnitsPerSecondWhetherOrNotTheFingerIsHeld) {
  FlyWith(Direction(10) * 10.0f);
  mover->OnPlayerEnteredRail(nullptr, RailContact(0));
  Step();
  // The step after the entry only lands the rider; the gain starts with the first stay contact, 10
  // to 10.2, and a further contact brings 10.4.
  mover->OnPlayerStayedOnRail(RailContact(0));
  Step(false);
  EXPECT_NEAR(Speed(), 10.2f, 1e-3f);
  mover->OnPlayerStayedOnRail(RailContact(0));
  Step(true);
  EXPECT_NEAR(Speed(), 10.4f, 1e-3f);
  EXPECT_EQ(mover->PlayerMoveState(), MoveState::OnRailsStay);
}

// Climbs a rail at climbDegrees, then turns `turn` degrees downward in one stay step.
struct CrestCase {
  const char* name;
  float climbDegrees;
  // Added to the negative rail angle, so a positive turn flattens the climb: 41 degrees with a
  // turn of 0.2 leaves 40.8.
  float turn;
  bool jumps;
};

TEST_F(PlayerMoverTest, ACrestJumpNeedsAClimbOfFortyDegreesAndATurnOfMoreThanATenthOfADegree) {
  const CrestCase cases[] = {
      {"39 degrees: no crest", 39, 2, false},
      {"41 degrees, turning 0.2", 41, 0.2f, true},
      {"50 degrees, turning 0.05: not enough", 50, 0.05f, false},
      {"50 degrees, turning 5", 50, 5, true},
  };
  for (const CrestCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Flies 10 degrees below the rail's direction, a landing shallow enough to cost no speed.
    FlyWith(Direction(-c.climbDegrees + 10) * 15.0f);
    mover->OnPlayerEnteredRail(nullptr, RailContact(-c.climbDegrees));
    Step();
    mover->OnPlayerStayedOnRail(RailContact(-c.climbDegrees));
    Step();
    mover->OnPlayerStayedOnRail(RailContact(-c.climbDegrees + c.turn));
    Step();
    // No exit is given, so a jump counted here was made by the turn itself while the rider was
    // still on the rail.
    EXPECT_EQ(jumps.size(), c.jumps ? 1u : 0u);
    EXPECT_EQ(mover->LevelTotalJumpCount(), c.jumps ? 1 : 0);
  }
}

TEST_F(PlayerMoverTest, AfterTheCrestEveryFurtherContactStepKeepsTheCrestVelocityAndTheExitLiftsTheRider) {
  FlyWith(Direction(-35) * 15.0f);
  mover->OnPlayerEnteredRail(nullptr, RailContact(-45));
  Step();
  mover->OnPlayerStayedOnRail(RailContact(-45));
  Step();
  const glm::vec3 crest = body->Velocity();
  mover->OnPlayerStayedOnRail(RailContact(-40));  // the crest: a jump while still in contact
  Step();
  ASSERT_EQ(jumps.size(), 1u);
  // Spoils the velocity on purpose: the next contact step must bring back the crest velocity,
  // neither keeping this one nor following the rail at -30.
  body->SetVelocity({0, 0, 1});
  mover->OnPlayerStayedOnRail(RailContact(-30));
  Step();
  EXPECT_NEAR(glm::length(body->Velocity() - crest), 0.0f, 1e-3f);
  const float y = body->Position().y;
  mover->OnPlayerExitedRail(nullptr, {});
  Step();
  // The exit raises the body by 0.1 so that it clears the rail it has just left.
  EXPECT_NEAR(body->Position().y, y + 0.1f, 1e-5f);
  EXPECT_EQ(jumps.size(), 1u);  // no second jump at the exit
  EXPECT_EQ(mover->PlayerMoveState(), MoveState::Airborne);
}

TEST_F(PlayerMoverTest, WithTheRailEndSwitchTheJumpHappensAtTheExitWithNoRail) {
  // Switched after the mover was built, and installed again so that the change reaches it.
  ab.parameters->railEndPerfectJumpEnabled = true;
  ab.Install();
  std::vector<Rail*> rails;
  tokens.push_back(GameplayEvents::OnPlayerJumpedOffRail.Subscribe([&](JumpType, Rail* r) { rails.push_back(r); }));
  FlyWith(Direction(-35) * 15.0f);
  mover->OnPlayerEnteredRail(nullptr, RailContact(-45));
  Step();
  mover->OnPlayerStayedOnRail(RailContact(-45));
  Step();
  mover->OnPlayerStayedOnRail(RailContact(-40));
  Step();
  // The same turn from -45 to -40 makes a jump at once in the test above; here it has to wait for
  // the exit.
  EXPECT_TRUE(jumps.empty());
  mover->OnPlayerExitedRail(nullptr, {});
  Step();
  ASSERT_EQ(jumps.size(), 1u);
  EXPECT_EQ(rails[0], nullptr);
}

// The rail never turns, so no crest is seen during the contact. The lift of 0.1 at the exit shows
// that leaving at 45 degrees is treated like one.
TEST_F(PlayerMoverTest, LeavingASteepRailCountsAsItsCrest) {
  FlyWith(Direction(-35) * 15.0f);
  mover->OnPlayerEnteredRail(nullptr, RailContact(-45));
  Step();
  mover->OnPlayerStayedOnRail(RailContact(-45));
  Step();
  const float y = body->Position().y;
  mover->OnPlayerExitedRail(nullptr, {});
  Step();
  EXPECT_NEAR(body->Position().y, y + 0.1f, 1e-5f);
}

struct QualityCase {
  bool downhillLanding;
  bool heldInTheAir;
  bool heldAtTheCrest;
  JumpType type;
  float factor;
};

// Only a downhill landing after holding the finger in the air can beat Normal. The finger at the
// crest then decides: released gives Perfect, held gives Good. The last row shows that holding at
// the crest alone earns nothing.
TEST_F(PlayerMoverTest, JumpQualityComesFromTheLandingTheFingerInTheAirAndTheFingerAtTheCrest) {
  const QualityCase cases[] = {
      {true, true, false, JumpType::Perfect, 1.03f}, {true, true, true, JumpType::Good, 1.01f},
      {true, false, false, JumpType::Normal, 1.0f},  {false, true, false, JumpType::Normal, 1.0f},
      {false, false, true, JumpType::Normal, 1.0f},
  };
  for (const QualityCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "downhill " << c.downhillLanding << " air " << c.heldInTheAir << " crest "
                                    << c.heldAtTheCrest);
    Restart();
    FlyWith(Direction(40) * 15.0f, c.heldInTheAir);
    // A downhill landing, then the rail bends up steeply and over a crest.
    mover->OnPlayerEnteredRail(nullptr, RailContact(c.downhillLanding ? 5.0f : -5.0f));
    Step(c.heldAtTheCrest);
    mover->OnPlayerStayedOnRail(RailContact(-45));
    Step(c.heldAtTheCrest);
    // Read after the landing and the first stay step, so their changes in speed are already in it
    // and the jump's factor is all that remains to compare.
    const glm::vec3 before = body->Velocity();
    // One degree of turn at a climb of 45 is enough for a crest.
    mover->OnPlayerStayedOnRail(RailContact(-44));
    Step(c.heldAtTheCrest);
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_EQ(jumps[0], c.type);
    EXPECT_NEAR(glm::length(body->Velocity()), glm::length(before) * c.factor, 1e-3f);
    EXPECT_EQ(mover->LevelPerfectJumpCount(), c.type == JumpType::Perfect ? 1 : 0);
    EXPECT_EQ(mover->LevelGoodJumpCount(), c.type == JumpType::Good ? 1 : 0);
  }
}

TEST_F(PlayerMoverTest, WithoutInputGravityShapesTheFlightUntilItIsSteeperThanTheMaximumDive) {
  FlyWith(Direction(30) * 12.0f);
  EXPECT_NEAR(Angle(), 30.0f, 1e-3f);
  EXPECT_NEAR(Speed(), 12.0f, 1e-4f);
  // Only the direction is held back to 60 degrees; the speed stays at 12.
  FlyWith(Direction(75) * 12.0f);
  EXPECT_NEAR(Angle(), 60.0f, 1e-3f);
  EXPECT_NEAR(Speed(), 12.0f, 1e-4f);
}

TEST_F(PlayerMoverTest, HoldingTheFingerSteepensTheDiveAndAddsSpeedBelowTheThreshold) {
  FlyWith(Direction(0) * 12.0f, true);  // 140 deg/s: 2.8 degrees per step, +10/s: 0.2 per step
  EXPECT_NEAR(Angle(), 2.8f, 1e-3f);
  EXPECT_NEAR(Speed(), 12.2f, 1e-4f);
  FlyWith(Direction(0) * 160.0f, true);  // above 150: no gain, and the held limit stays 75
  EXPECT_NEAR(Speed(), 75.0f, 1e-3f);
}

// The limit falls in a straight line from 150 to 75 within one second: after 0.5 s half of the
// extra 75 is left, 112.5. The row at 2 s shows that it stops at 75.
TEST_F(PlayerMoverTest, AReleaseDoublesTheSpeedLimitAtOnceFallingBackToOnceOverASecond) {
  // A held step first, so that the first step without the finger counts as the release. The row
  // for 0 s therefore has to come first.
  FlyWith(Direction(10) * 70.0f, true);
  const float limits[][2] = {{0.0f, 150.0f}, {0.5f, 112.5f}, {1.0f, 75.0f}, {2.0f, 75.0f}};
  const double released = physicsNow;
  for (const auto& row : limits) {
    // Step adds kDt before the mover reads the clock, so it is taken off here and the step runs
    // exactly row[0] seconds after the release.
    physicsNow = released + row[0] - kDt;
    // 200 is above each expected limit, so the speed left over is the limit itself.
    FlyWith(Direction(10) * 200.0f);
    EXPECT_NEAR(Speed(), row[1], 0.01f) << "after " << row[0] << " s";
  }
}

TEST_F(PlayerMoverTest, ATrampolineReplacesTheVerticalVelocityAndPausesInput) {
  body->SetVelocity({1, -8, 20});
  mover->HandleTrampolineBounce(30.0f);
  EXPECT_EQ(body->Velocity(), glm::vec3(1, 30, 20));
  EXPECT_TRUE(mover->IgnoresPlayerInput());
  FlyWith(Direction(0) * 12.0f, true);  // the held finger does nothing during the pause
  EXPECT_NEAR(Angle(), 0.0f, 1e-3f);
  // The mover does not time the pause; it ignores the finger until it is told that the period is
  // over.
  mover->OnTrampolineBounceIgnoreInputPeriodEnded();
  EXPECT_FALSE(mover->IgnoresPlayerInput());
}

TEST_F(PlayerMoverTest, TheLevelEndBoostSendsTheRiderAtLeastThirtyDegreesUp) {
  // The boost has to arrive before the level end, which uses it: 20 becomes 30 with a boost of
  // 0.5, and a dive of 20 degrees becomes a climb of 30.
  vantry::Game::Gameplay::PowerUpEvents::TriggerFinalJumpBoostUpdated(0.5f, true);
  body->SetVelocity(Direction(20) * 20.0f);
  mover->OnLevelEndInitiated();
  EXPECT_NEAR(Angle(), -30.0f, 1e-3f);
  EXPECT_NEAR(Speed(), 30.0f, 1e-3f);
}

}  // namespace
