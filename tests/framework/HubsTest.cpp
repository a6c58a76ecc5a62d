/*
 * Checks that the static event hubs deliver each trigger to its own event and nowhere else, with
 * the arguments intact, and that a reset drops their handlers. Tests subscribe lambdas to a hub,
 * call its trigger functions and compare what the lambdas recorded. The hubs are shared by the
 * whole process, so the fixture empties all three after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Gameplay/GameplayEvents/PowerUpEvents.h"
#include "framework/UI/UIEvents/UIEvents.h"

using vantry::Game::Gameplay::GameplayEvents;
using vantry::Game::Gameplay::PowerUpEvents;
using vantry::Game::Gameplay::Player::JumpType;
using vantry::Game::UI::UIEvents;

namespace {

class HubsTest : public ::testing::Test {
 protected:
  // Handlers capture the fixture or locals of a test by reference. If they stayed in the static
  // hubs, a later trigger would call into objects that are gone.
  void TearDown() override {
    GameplayEvents::ResetForTests();
    UIEvents::ResetForTests();
    PowerUpEvents::ResetForTests();
  }
  std::vector<std::string> journal;
};

}  // namespace

TEST_F(HubsTest, SameNamedEventsOfTheTwoHubsAreSeparate) {
  (void)GameplayEvents::OnLevelInitiated.Subscribe([&] { journal.push_back("gameplay"); });
  (void)UIEvents::OnLevelInitiated.Subscribe([&] { journal.push_back("ui"); });
  (void)GameplayEvents::OnPlayerJumpedOffRail.Subscribe([&](JumpType, auto*) { journal.push_back("gameplay jump"); });
  (void)UIEvents::OnPlayerJumpedOffRail.Subscribe([&](JumpType) { journal.push_back("ui jump"); });
  // Each hub raises one of the two shared names, so a mix-up in either direction would add an
  // entry or change one.
  GameplayEvents::TriggerLevelInitiated();
  UIEvents::TriggerPlayerJumpedOffRail(JumpType::Perfect);
  EXPECT_EQ(journal, (std::vector<std::string>{"gameplay", "ui jump"}));
}

TEST_F(HubsTest, IrregularRaisersReachTheirEvents) {
  (void)GameplayEvents::OnMagnetActivationRequested.Subscribe(
      [&](int duration, bool paused) { journal.push_back(std::to_string(duration) + (paused ? " paused" : "")); });
  (void)GameplayEvents::OnLevelEndConfettiStopRequested.Subscribe([&] { journal.push_back("confetti"); });
  // These trigger names do not match their events word for word, so the pairing is tested by its
  // effect.
  GameplayEvents::TriggerMagnetActivationRequest(8, true);
  GameplayEvents::TriggerOnLevelEndConfettiStopRequest();
  EXPECT_EQ(journal, (std::vector<std::string>{"8 paused", "confetti"}));
}

TEST_F(HubsTest, ArgumentsReachHandlersUnchanged) {
  glm::vec3 seenPrevious{}, seenNext{};
  (void)UIEvents::OnDefaultGravityUiUpdateRequest.Subscribe([&](glm::vec3 previous, glm::vec3 next) {
    seenPrevious = previous;
    seenNext = next;
  });
  float boost = 0;
  bool init = false;
  (void)PowerUpEvents::OnFinalJumpBoostUpdated.Subscribe([&](float value, bool initEvent) {
    boost = value;
    init = initEvent;
  });
  // The two vectors differ from each other and from the zero start values, so both a swap and a
  // missing call would be noticed.
  UIEvents::TriggerDefaultGravityUiUpdateRequest({0, -10, 0}, {0, -20, 0});
  PowerUpEvents::TriggerFinalJumpBoostUpdated(0.25f, true);
  EXPECT_EQ(seenPrevious, glm::vec3(0, -10, 0));
  EXPECT_EQ(seenNext, glm::vec3(0, -20, 0));
  EXPECT_EQ(boost, 0.25f);
  EXPECT_TRUE(init);
}

TEST_F(HubsTest, TheEnginesTestResetDropsEveryHubHandler) {
  (void)GameplayEvents::OnFeverModeStarted.Subscribe([&](float) { journal.push_back("fever"); });
  (void)UIEvents::OnStartLoadingPanelClosed.Subscribe([&] { journal.push_back("closed"); });
  (void)PowerUpEvents::OnPowerUpLevelUpFromDailyLoginReward.Subscribe([&](auto*, int) { journal.push_back("up"); });
  // The engine's general reset has to empty the hubs too, without a call to their own
  // ResetForTests.
  engine::ResetEngineForTests();
  GameplayEvents::TriggerFeverModeStarted(3);
  UIEvents::TriggerStartLoadingPanelClosed();
  // The null pointer reaches nobody, as the handler is gone by now.
  PowerUpEvents::TriggerPowerUpLevelUpFromDailyLoginReward(nullptr, 2);
  EXPECT_TRUE(journal.empty());
}
