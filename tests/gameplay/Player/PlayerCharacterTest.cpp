// The rider's level flow through its component: the launching tap, the held finger, the height
// test, ending a level once, the trampoline's input pause, the magnet's time after the level ends,
// the level objects it answers, and the "rider" trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/Trace.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Player/PlayerEntity.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "gameplay/Collectibles/StickLengthAdjusterGate.h"
#include "gameplay/Collectibles/Trampoline.h"
#include "gameplay/LevelEnd/LevelEndMultiplierZone.h"
#include "gameplay/Player/RiderFixture.h"

namespace {

using vantry::Commons::Player::PlayerEntity;
using vantry::Game::Gameplay::GameplayEvents;
using vantry::Game::Gameplay::LevelEndMultiplierZone;
using vantry::Game::Gameplay::StickLengthAdjusterGate;
using vantry::Game::Gameplay::Trampoline;
using vantry::Game::Gameplay::Player::PlayerCharacter;
using vantry::Game::Gameplay::Player::PlayerMover;
using vantry::Game::UI::UIEvents;
using MoveState = PlayerMover::MoveState;

// Listens to both start events and both ending events and writes a short word for each into one
// list, so a test can check the sequence as well as how often something happened. The tests drive
// the rider by tapping, by stepping the game and by calling its handlers directly.
class PlayerCharacterTest : public rider_kit::RiderFixture {
 protected:
  void SetUp() override {
    RiderFixture::SetUp();
    tokens.push_back(UIEvents::OnLevelInitiated.Subscribe([this] { order.push_back("ui initiated"); }));
    tokens.push_back(GameplayEvents::OnLevelInitiated.Subscribe([this] { order.push_back("gameplay initiated"); }));
    tokens.push_back(PlayerEntity::OnPlayerFailedLevel.Subscribe([this] { order.push_back("failed"); }));
    tokens.push_back(PlayerEntity::OnPlayerCompletedLevel.Subscribe([this] { order.push_back("completed"); }));
  }
  // Stops short of the launch: the rider waits in Idle until the test calls rider.Tap(). The
  // settings must be complete by now, because the rider is built from them.
  void Make(const PlayerCharacter::Settings& settings = {}) {
    rider = rider_kit::Rider::Make(settings);
    rider.StartLevel();
  }
  int Count(const std::string& what) const { return static_cast<int>(std::count(order.begin(), order.end(), what)); }

  std::vector<std::string> order;
  std::vector<vantry::Commons::Events::EventToken> tokens;
};

TEST_F(PlayerCharacterTest, OnlyTheFirstTapLaunchesAndEveryTapHoldsTheFinger) {
  Make();
  EXPECT_EQ(rider.character->Mover()->PlayerMoveState(), MoveState::Idle);
  EXPECT_TRUE(rider.body->IsKinematic());
  rider.Tap();
  EXPECT_TRUE(rider.character->LevelInitiated());
  EXPECT_TRUE(rider.character->Controls().IsPointerHeldDown());
  EXPECT_EQ(rider.character->Mover()->PlayerMoveState(), MoveState::Airborne);
  rider.Release();
  EXPECT_FALSE(rider.character->Controls().IsPointerHeldDown());
  Step(5);
  rider.Tap();
  EXPECT_TRUE(rider.character->Controls().IsPointerHeldDown());
  // Comparing the whole list checks the order, UI before gameplay, and also that the second tap
  // did not start the level again, which would leave four entries.
  EXPECT_EQ(order, (std::vector<std::string>{"ui initiated", "gameplay initiated"}));
}

// The spawn height of -20 is already under the limit of -15, so a height test that ran before the
// launch would report a failure within these 30 steps.
TEST_F(PlayerCharacterTest, BeforeTheFirstTapAStepOnlySamples) {
  PlayerCharacter::Settings settings;
  settings.spawnLocation = {0, -20, 0};  // already below the failure height
  Make(settings);
  // Taken before the steps, so a turn made by the rotator while the rider waits would show as a
  // changed rotation.
  const glm::quat pose = rider.pitch->GetTransform().Rotation();
  Step(30);
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(rider.pitch->GetTransform().Rotation(), pose);
  EXPECT_EQ(rider.character->SampledMoveState(), MoveState::Idle);
}

// Calls PrepareForLevel itself with a position far from the spawn location, which is why the rider
// is built without Make(). Component and body are both checked, so neither may take over the
// passed position.
TEST_F(PlayerCharacterTest, TheRiderSpawnsAtItsSpawnLocationWhateverPositionThePreparationPasses) {
  PlayerCharacter::Settings settings;
  settings.spawnLocation = {1, 2, 3};
  rider = rider_kit::Rider::Make(settings);
  rider.character->PrepareForLevel({50, 50, 50}, glm::quat(1, 0, 0, 0), rider.root->GetScene()->Name());
  EXPECT_EQ(rider.character->Position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(rider.body->Position(), glm::vec3(1, 2, 3));
}

TEST_F(PlayerCharacterTest, AFallBelowTheThresholdFailsTheLevelOnce) {
  CaptureTrace();
  Make();
  rider.Tap();
  // The limit of 600 steps, 10 s at 60 steps per second, ends the wait if no failure is reported;
  // the count on the next line then fails the test.
  StepUntil([&] { return Count("failed") > 0; }, 600);
  EXPECT_EQ(Count("failed"), 1);
  EXPECT_LT(rider.character->Position().y, -15.0f);
  EXPECT_FALSE(rider.character->LevelInitiated());
  EXPECT_FALSE(rider.character->LevelStarted());
  Step(60);  // still falling: no second ending
  EXPECT_EQ(Count("failed"), 1);
  EXPECT_EQ(Count("completed"), 0);
  // A match at position 0 accepts whatever the trace adds after these words, and the count shows
  // that the ending was traced once.
  const auto ended = std::count_if(traces.begin(), traces.end(),
                                   [](const std::string& t) { return t.rfind("rider level end failure", 0) == 0; });
  EXPECT_EQ(ended, 1);
  EXPECT_NE(std::find_if(traces.begin(), traces.end(), [](const std::string& t) { return t.rfind("rider launch", 0) == 0; }),
            traces.end());
}

// A second bounce within the pause restarts it: the first bounce's period no longer ends it.
TEST_F(PlayerCharacterTest, ASecondTrampolineBounceRestartsTheOneInputPause) {
  // The pause lasts 1.5 s. The second bounce at 1.0 s moves its end from 1.5 s to 2.5 s, so the
  // rider must still ignore input at 1.7 s and obey it again at 2.6 s.
  Make();
  rider.Tap();
  auto* trampoline = engine::GameObject::Create("Trampoline")->AddComponent<Trampoline>();
  rider.character->HandleTrampolineBounce(trampoline);
  Step(60);  // 1 s
  rider.character->HandleTrampolineBounce(trampoline);
  Step(42);  // 1.7 s after the first: the first pause would have ended at 1.5 s
  EXPECT_TRUE(rider.character->Mover()->IgnoresPlayerInput());
  EXPECT_TRUE(rider.character->Rotator()->IgnoresPlayerInput());
  Step(54);  // 2.6 s after the first, 1.6 s after the second
  EXPECT_FALSE(rider.character->Mover()->IgnoresPlayerInput());
  EXPECT_FALSE(rider.character->Rotator()->IgnoresPlayerInput());
  EXPECT_FALSE(rider.character->IsTrampolinePauseRunning());
}

TEST_F(PlayerCharacterTest, TheMagnetTimeStandsStillAfterAFailedLevel) {
  Make();
  auto& magnet = rider.character->MagnetController();
  magnet.EnableMagnet(30.0f, false, true);
  // Prepares the level again after the grant, so the magnet enters the new level with its full 30
  // s and waits there for the tap.
  rider.character->PrepareForLevel({}, glm::quat(1, 0, 0, 0), rider.root->GetScene()->Name());
  rider.character->StartLevel();
  Step(30);
  EXPECT_FLOAT_EQ(magnet.RemainingMagnetDuration(), 30.0f);  // paused until the first tap
  rider.Tap();
  StepUntil([&] { return Count("failed") > 0; }, 600);
  ASSERT_EQ(Count("failed"), 1);
  // Read after the failure rather than worked out, since the time used up depends on how long the
  // fall took.
  const float atFailure = magnet.RemainingMagnetDuration();
  EXPECT_LT(atFailure, 30.0f);
  // Two seconds of steps: a clock that still ran would show clearly in the comparison.
  Step(120);
  EXPECT_FLOAT_EQ(magnet.RemainingMagnetDuration(), atFailure);
  // Standing still means paused, not expired: the magnet stays active with its time left.
  EXPECT_TRUE(magnet.IsMagnetActive());
}

// Tests pass the zone to the rider's handler themselves, so no flight has to be steered into it.
LevelEndMultiplierZone* MakeZone(const std::string& name, int multiplier) {
  auto* zone = engine::GameObject::Create(name)->AddComponent<LevelEndMultiplierZone>();
  zone->multiplierValue = multiplier;
  return zone;
}

TEST_F(PlayerCharacterTest, TheFirstZoneEndsTheLevelWithItsMultiplierAndLaterZonesAreIgnored) {
  std::vector<LevelEndMultiplierZone*> used;
  tokens.push_back(GameplayEvents::OnPlayerUsedLevelEndMultiplier.Subscribe([&](LevelEndMultiplierZone* z) { used.push_back(z); }));
  Make();
  rider.Tap();
  Step(20);
  LevelEndMultiplierZone* first = MakeZone("x3", 3);
  rider.character->OnEnteredLevelEndMultiplierZone(first);
  rider.character->OnEnteredLevelEndMultiplierZone(MakeZone("x5", 5));
  // Comparing the full list shows both which zone was reported and that the second one was not.
  EXPECT_EQ(used, std::vector<LevelEndMultiplierZone*>{first});
  EXPECT_EQ(Count("completed"), 1);
  EXPECT_EQ(rider.character->Mover()->PlayerMoveState(), MoveState::Idle);
  EXPECT_EQ(rider.character->Rotator()->CurrentSpinState(), vantry::Game::Gameplay::Player::PlayerRotator::SpinState::Idle);
  // A fall below the threshold after the success changes nothing.
  rider.body->SetPosition({0, -30, 0});
  // At -30 the rider is well under -15, so these steps would add a failure if the height test
  // still ran after the success.
  Step(10);
  EXPECT_EQ(Count("failed"), 0);
}

// The rider has no level to end after a failure: a zone below the fall neither pays out nor
// reports a use (a best distance would be saved from it).
TEST_F(PlayerCharacterTest, AZoneReachedAfterTheLevelFailedDoesNothing) {
  std::vector<LevelEndMultiplierZone*> used;
  tokens.push_back(GameplayEvents::OnPlayerUsedLevelEndMultiplier.Subscribe([&](LevelEndMultiplierZone* z) { used.push_back(z); }));
  Make();
  rider.Tap();
  StepUntil([&] { return Count("failed") > 0; }, 600);
  // The same call completes a running level in the test above; here the earlier failure alone
  // makes the difference.
  rider.character->OnEnteredLevelEndMultiplierZone(MakeZone("x2", 2));
  EXPECT_TRUE(used.empty());
  EXPECT_EQ(Count("completed"), 0);
}

TEST_F(PlayerCharacterTest, AGateOfAnUndefinedTypeIsAnArgumentError) {
  Make();
  auto* gate = engine::GameObject::Create("Gate")->AddComponent<StickLengthAdjusterGate>();
  // The cast gives the gate a value outside the types the rider handles, so the handler must throw
  // rather than pick a default adjustment.
  gate->settings.adjusterType = static_cast<StickLengthAdjusterGate::AdjusterType>(7);
  try {
    rider.character->OnStickLengthAdjusterGateTriggered(gate);
    // FAIL records the failure and returns from the test without throwing, so the handler below
    // does not catch it. An exception of another type passes that handler too and fails the test.
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Stick length adjuster type handling not defined!");
  }
}

// The three steps after the tap put the rider in flight, so the stop has a velocity to clear and a
// moving body to make kinematic.
TEST_F(PlayerCharacterTest, TheStopRequestStopsTheMover) {
  Make();
  rider.Tap();
  Step(3);
  rider.character->OnPlayerMovementStopRequest();
  EXPECT_EQ(rider.character->Mover()->PlayerMoveState(), MoveState::Idle);
  EXPECT_TRUE(rider.body->IsKinematic());
  EXPECT_EQ(rider.body->Velocity(), glm::vec3(0.0f));
}

}  // namespace
