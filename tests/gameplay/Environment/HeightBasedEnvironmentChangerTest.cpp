// Bonus levels' height bands: which band a height selects, the spawn band at once, climbing on
// the timer, falling back only when allowed, ordinary levels untouched, and the empty list.
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/Physics.h"
#include "fakes/GameFixture.h"
#include "framework/Utility/FrameworkError.h"
#include "gameplay/Environment/HeightBasedEnvironmentChanger.h"
#include "gameplay/Systems/EnvironmentVisualChangerSystem.h"
#include "gameplay/Systems/GravityChangerSystem.h"

namespace {

using vantry::Commons::Utility::FrameworkError;
using vantry::Game::Gameplay::Environment::HeightBasedEnvironmentChanger;
using namespace vantry::Game::Gameplay::Systems;

// Builds two bands, up to height 50 with gravity -10 and up to 100 with gravity -4, and real
// environment and gravity systems for the changer to act on. Tests move the player by writing the
// height field.
class HeightBasedEnvironmentChangerTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    StartTimers();
    // Bands authored out of order: the changer sorts them by height.
    WriteAsset("settings/High.json", R"({"cameraBgColor": [0, 0, 1, 1]})");
    WriteAsset("settings/Low.json", R"({"cameraBgColor": [1, 0, 0, 1]})");
    data = std::make_shared<vantry::Game::Levels::BonusLevel::BonusLevelData>();
    // After sorting, Low is index 0 and High is index 1. The indices expected in the tests are
    // those of the sorted order.
    data->bonusLevelEnvironmentData = {{100.0f, {0, -4, 0}, "settings/High"}, {50.0f, {0, -10, 0}, "settings/Low"}};
    settings.bonusLevelData.asset = data;
    // No transition time, so a band's colour is reached at once and can be compared exactly.
    settings.environmentTransitionDuration = 0.0f;
    environment = EnvironmentVisualChanger::EnvironmentVisualChangerSystem::Create(&environmentSettings);
    gravity = GravityChangerSystem::Create(&gravitySettings);
  }
  std::unique_ptr<HeightBasedEnvironmentChanger> Make(bool isBonus = true) {
    // The changer gets raw pointers to the two systems and reads height through the fixture, so it
    // must not outlive either. Height is read anew at each call, while isBonus is fixed per
    // changer.
    return std::make_unique<HeightBasedEnvironmentChanger>(
        settings, [this] { return height; },
        HeightBasedEnvironmentChanger::Targets{environment.get(), gravity.get(), [isBonus] { return isBonus; }});
  }

  // The same object the settings refer to, so a change made here is seen by the next changer that
  // is made.
  std::shared_ptr<vantry::Game::Levels::BonusLevel::BonusLevelData> data;
  HeightBasedEnvironmentChanger::Settings settings;
  // Both settings are declared ahead of the systems that were given their addresses, so the
  // systems are destroyed first.
  EnvironmentVisualChanger::EnvironmentalVisualChangerSystemSettings environmentSettings;
  GravityChangerSystemSettings gravitySettings;
  std::unique_ptr<EnvironmentVisualChanger::EnvironmentVisualChangerSystem> environment;
  std::unique_ptr<GravityChangerSystem> gravity;
  float height = 0.0f;
};

TEST_F(HeightBasedEnvironmentChangerTest, HeightSelectsTheFirstBandAboveItAndTheLastCoversEverythingHigher) {
  auto changer = Make();
  // A band's height is its exclusive upper limit: 49.9 is below 50 and gives band 0, while 50.0
  // already gives band 1. 150 is above both limits and stays in the last band.
  for (auto [h, band] : {std::pair{-5.0f, 0}, {49.9f, 0}, {50.0f, 1}, {99.9f, 1}, {150.0f, 1}}) {
    EXPECT_EQ(changer->BandIndexOf(h), band) << "height " << h;
  }
}

TEST_F(HeightBasedEnvironmentChangerTest, SpawnBandAtOnceThenClimbingOnTheTimerAndNoWayBackByDefault) {
  auto changer = Make();
  changer->PrepareForLevel({0, 10, 0});
  EXPECT_EQ(changer->CurrentEnvironmentDataIdxInArray(), 0);
  EXPECT_EQ(environment->CameraBackground(), glm::vec4(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(engine::Physics::Gravity().y, -10.0f);

  height = 60.0f;
  // Three frames make 0.3 s, enough for one check but not for two. Height 60 is past the limit of
  // 50, so that check selects band 1.
  Frames(3, 0.1f);  // one check every 0.2 s
  EXPECT_EQ(changer->CurrentEnvironmentDataIdxInArray(), 1);
  EXPECT_EQ(environment->CameraBackground(), glm::vec4(0, 0, 1, 1));
  EXPECT_FLOAT_EQ(engine::Physics::Gravity().y, -4.0f);

  // Height 10 would select band 0, but canGoBackToLowerEnv is left at its default here.
  height = 10.0f;
  Frames(3, 0.1f);
  EXPECT_EQ(changer->CurrentEnvironmentDataIdxInArray(), 1) << "falling keeps the higher band";

  changer->PrepareForLevelDestruction();
  // A check at this height would select band 1, so an index still at -1 shows that none ran.
  height = 200.0f;
  EXPECT_EQ(changer->CurrentEnvironmentDataIdxInArray(), -1);
  Frames(3, 0.1f);
  EXPECT_EQ(changer->CurrentEnvironmentDataIdxInArray(), -1) << "no checks after the level";
}

TEST_F(HeightBasedEnvironmentChangerTest, FallingBackRestoresTheLowerBandWhenAllowed) {
  settings.canGoBackToLowerEnv = true;
  auto changer = Make();
  // A spawn height of 70 selects band 1 directly, without passing through band 0.
  changer->PrepareForLevel({0, 70, 0});
  EXPECT_EQ(changer->CurrentEnvironmentDataIdxInArray(), 1);
  // Called directly instead of waiting for the timer. Height 10 selects band 0, whose gravity of
  // -10 replaces the -4.
  changer->CheckAndChangeEnvironmentBasedOnPlayerHeight(10.0f, false, false);
  EXPECT_EQ(changer->CurrentEnvironmentDataIdxInArray(), 0);
  EXPECT_FLOAT_EQ(engine::Physics::Gravity().y, -10.0f);
}

TEST_F(HeightBasedEnvironmentChangerTest, OrdinaryLevelsAndAnEmptyListLeaveTheWorldAlone) {
  auto changer = Make(false);
  // Neither band has gravity -7, so a band applied by mistake would show in the check below.
  gravity->OverrideDefaultGravity({0, -7, 0}, true, false);
  changer->PrepareForLevel({0, 70, 0});
  height = 120.0f;
  Frames(3, 0.1f);
  EXPECT_EQ(changer->CurrentEnvironmentDataIdxInArray(), -1);
  EXPECT_FALSE(changer->IsActive());
  EXPECT_FLOAT_EQ(engine::Physics::Gravity().y, -7.0f);

  // The changer refuses an empty list in its constructor, so Make itself throws and
  // PrepareForLevel is not reached.
  data->bonusLevelEnvironmentData.clear();
  try {
    Make();
    ADD_FAILURE() << "an empty list was taken";
  } catch (const FrameworkError& e) {
    EXPECT_STREQ(e.what(), "Please enter at least 1 environment data for BonusLevelData!");
  }
}

}  // namespace
