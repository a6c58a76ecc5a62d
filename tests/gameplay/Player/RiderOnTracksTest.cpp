// The whole rider on small tracks built in code, through the engine loop and the collision layer:
// launch, landing, grinding, the crest jump and its quality, flips, dropping through a rail wider
// than the stick, and the fall that ends the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Player/PlayerEntity.h"
#include "gameplay/Player/RiderFixture.h"

namespace {

using vantry::Commons::Player::PlayerEntity;
using vantry::Game::Gameplay::GameplayEvents;
using vantry::Game::Gameplay::Rail;
using vantry::Game::Gameplay::Player::JumpType;
using rider_kit::AddBend;
using rider_kit::AddStraight;
using rider_kit::Profile;
using rider_kit::StartAt;

Profile Straight(float degrees = 0) {
  Profile p = StartAt(-3, -1.5f);
  AddStraight(p, degrees, 70);
  return p;
}

// Level, then a bend up to `climb` degrees, a straight climb and a bend over a crest down to 30.
// The crest bends gently enough (4 degrees per unit) for the stick to touch the turned rail before
// it leaves it at the rider's speed; a sharper crest throws the stick off before any contact turns.
Profile Crest(float climb, float landingDegrees = 0) {
  Profile p = StartAt(-3, -1.5f);
  AddStraight(p, landingDegrees, 9);
  AddBend(p, landingDegrees, -climb, 5);
  AddStraight(p, -climb, 4);
  AddBend(p, -climb, 30, (climb + 30) / 4);
  AddStraight(p, 30, 40);
  return p;
}

class RiderOnTracksTest : public rider_kit::RiderFixture {
 protected:
  void SetUp() override {
    RiderFixture::SetUp();
    CaptureTrace();
    tokens.push_back(GameplayEvents::OnPlayerEnteredRail.Subscribe([this](bool perfect, Rail*) { landings.push_back(perfect); }));
    tokens.push_back(GameplayEvents::OnPlayerJumpedOffRail.Subscribe([this](JumpType t, Rail*) { jumps.push_back(t); }));
    tokens.push_back(GameplayEvents::OnPlayerJumpFlipCountUpdated.Subscribe([this](int n) { flips.push_back(n); }));
    tokens.push_back(PlayerEntity::OnPlayerFailedLevel.Subscribe([this] { ++failures; }));
  }
  void Ride(const Profile& profile, float gap = 3.0f) {
    rider_kit::MakeRail("Rail", profile, gap);
    rider = rider_kit::Rider::Make();
    rider.StartLevel();
    Step(2);
  }
  // The move states in the order the rider went through them (each change once).
  std::vector<std::string> States() const {
    std::vector<std::string> out;
    for (const std::string& t : traces) {
      if (t.rfind("rider state ", 0) == 0) out.push_back(t.substr(12, t.find(' ', 12) - 12));
    }
    return out;
  }
  bool Saw(const std::string& state) const {
    const auto s = States();
    return std::find(s.begin(), s.end(), state) != s.end();
  }

  std::vector<bool> landings;
  std::vector<JumpType> jumps;
  std::vector<int> flips;
  int failures = 0;
  std::vector<vantry::Commons::Events::EventToken> tokens;
};

TEST_F(RiderOnTracksTest, OnAStraightRailTheRiderLandsAndGrindsGainingSpeed) {
  Ride(Straight());
  rider.Tap();
  rider.Release();
  StepUntil([&] { return !landings.empty(); }, 300);
  ASSERT_EQ(landings, std::vector<bool>{false});
  Step(60);
  const auto states = States();
  ASSERT_GE(states.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(states.begin(), states.begin() + 3),
            (std::vector<std::string>{"Airborne", "OnRailsEnter", "OnRailsStay"}));
  const float speed = glm::length(rider.body->Velocity());
  Step(60);
  EXPECT_NEAR(glm::length(rider.body->Velocity()), speed + 10.0f, 0.5f);  // 10 units/s on the rail
  EXPECT_NEAR(rider.body->Velocity().y, 0.0f, 0.05f);
  EXPECT_EQ(failures, 0);
}

TEST_F(RiderOnTracksTest, LandingOnADownhillRailIsPerfect) {
  Ride(Straight(8));
  rider.Tap();
  rider.Release();
  StepUntil([&] { return !landings.empty(); }, 300);
  EXPECT_EQ(landings, std::vector<bool>{true});
}

struct CrestRow {
  const char* name;
  float climb;
  float landingDegrees;
  bool holdInTheAir;  // and released before the crest
  bool jumps;
  JumpType type;
};

TEST_F(RiderOnTracksTest, AClimbOfFortyDegreesOrMoreThrowsTheRiderOffAtTheCrest) {
  const CrestRow rows[] = {
      {"50 degrees, level landing", 50, 0, false, true, JumpType::Normal},
      {"50 degrees, downhill landing after a dive, released", 50, 6, true, true, JumpType::Perfect},
      {"30 degrees: no crest jump", 30, 0, false, false, JumpType::Normal},
  };
  for (const CrestRow& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    landings.clear();
    jumps.clear();
    flips.clear();
    failures = 0;
    SetUp();
    Ride(Crest(row.climb, row.landingDegrees));
    rider.Tap();  // the launching tap is a held finger
    if (!row.holdInTheAir) rider.Release();
    StepUntil([&] { return !landings.empty(); }, 300);
    ASSERT_EQ(landings.size(), 1u);
    rider.Release();
    StepUntil([&] { return !jumps.empty() || failures > 0; }, 600);
    if (jumps.size() != (row.jumps ? 1u : 0u)) for (const auto& t : traces) if (t.rfind("haptic", 0) != 0) std::printf("%s\n", t.c_str());
    ASSERT_EQ(jumps.size(), row.jumps ? 1u : 0u);
    if (row.jumps) {
      EXPECT_EQ(jumps[0], row.type);
      StepUntil([&] { return failures > 0; }, 900);
      // One event per new flip, counting up from 1.
      for (size_t i = 0; i < flips.size(); ++i) EXPECT_EQ(flips[i], static_cast<int>(i) + 1);
    }
  }
}

TEST_F(RiderOnTracksTest, ARailWiderThanTheStickIsSwitchedOffAndTheRiderDropsThroughToTheFailure) {
  Rail* rail = rider_kit::MakeRail("Wide", Straight(), 6.0f);
  rider = rider_kit::Rider::Make();
  rider.StartLevel();
  rider.Tap();
  rider.Release();
  StepUntil([&] { return failures > 0; }, 600);
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(landings.empty());
  EXPECT_FALSE(rail->IsActive());
  EXPECT_EQ(rail->GetGameObject().Layer(), rider_kit::kInactiveRail);
  EXPECT_FALSE(Saw("OnRailsEnter"));
}

TEST_F(RiderOnTracksTest, ARailNarrowerThanTheStickCarriesIt) {
  Rail* rail = rider_kit::MakeRail("Narrow", Straight(), 4.9f);
  rider = rider_kit::Rider::Make();
  rider.StartLevel();
  rider.Tap();
  rider.Release();
  Step(240);
  EXPECT_EQ(landings.size(), 1u);
  EXPECT_TRUE(rail->IsActive());
  EXPECT_EQ(failures, 0);
}

}  // namespace
