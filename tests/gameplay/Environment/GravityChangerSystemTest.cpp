// Gravity: the default at every level's creation, the fever factor and its undoing, and the
// bonus level's override keeping the factor, each with its trace line.
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/Physics.h"
#include "fakes/GameFixture.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "gameplay/Systems/GravityChangerSystem.h"

namespace {

using vantry::Game::Gameplay::Systems::GravityChangerSystem;
using vantry::Game::Gameplay::Systems::GravityChangerSystemSettings;

// Holds the settings the tests hand to Create by address, so they outlive the system each test
// creates as a local.
class GravityChangerSystemTest : public testing_support::GameFixture {
 protected:
  GravityChangerSystemSettings settings;
};

TEST_F(GravityChangerSystemTest, FeverScalesGravityAndItsEndUndoesIt) {
  auto system = GravityChangerSystem::Create(&settings);
  EXPECT_FLOAT_EQ(engine::Physics::Gravity().y, -10.0f);
  for (float p : {0.2f, 0.15f, 0.5f}) {
    // AmplifyGravity multiplies the running factor. For p 0.2 gravity goes to -10 * 0.8 = -8, and
    // the reciprocal 1.25 brings it back to -10. The product is rounded, hence the tolerance.
    system->AmplifyGravity(1.0f - p);
    EXPECT_NEAR(engine::Physics::Gravity().y, -10.0f * (1.0f - p), 1e-4f) << "p " << p;
    system->AmplifyGravity(1.0f / (1.0f - p));
    EXPECT_NEAR(engine::Physics::Gravity().y, -10.0f, 1e-4f) << "p " << p;
  }
}

TEST_F(GravityChangerSystemTest, OverrideKeepsTheFeverFactorAndLevelCreationResets) {
  CaptureTrace();
  auto system = GravityChangerSystem::Create(&settings);
  glm::vec3 uiPrevious{0.0f}, uiNew{0.0f};
  auto token = vantry::Game::UI::UIEvents::OnDefaultGravityUiUpdateRequest.Subscribe(
      [&](glm::vec3 previous, glm::vec3 next) {
        uiPrevious = previous;
        uiNew = next;
      });
  system->AmplifyGravity(0.8f);
  // With the first flag false, physics stays at -10 * 0.8 = -8, but the new default is stored: the
  // next override reports -20 as the previous value.
  system->OverrideDefaultGravity({0, -20, 0}, false, false);
  EXPECT_NEAR(engine::Physics::Gravity().y, -8.0f, 1e-4f) << "not applied until asked";
  // Applied at once and reported to the UI. The factor from before is kept, so -5 * 0.8 = -4.
  system->OverrideDefaultGravity({0, -5, 0}, true, true);
  EXPECT_NEAR(engine::Physics::Gravity().y, -4.0f, 1e-4f);
  EXPECT_EQ(uiPrevious, glm::vec3(0, -20, 0));
  EXPECT_EQ(uiNew, glm::vec3(0, -5, 0));

  vantry::Commons::Levels::LevelEvents::OnLevelCreated.Raise(1);
  EXPECT_FLOAT_EQ(engine::Physics::Gravity().y, -10.0f);
  EXPECT_FLOAT_EQ(system->TotalGravityMultiplier(), 1.0f);
  // Guards the indexing below. One line comes before that of the 0.8 factor, because the capture
  // began ahead of Create.
  ASSERT_GE(traces.size(), 4u);
  EXPECT_EQ(traces[1], "gravity (0.000, -8.000, 0.000) x0.800");
  EXPECT_EQ(traces.back(), "gravity (0.000, -10.000, 0.000) x1.000");
  // The handler writes to locals of this test by reference, so it has to leave the event before
  // they go out of scope.
  vantry::Game::UI::UIEvents::OnDefaultGravityUiUpdateRequest.Unsubscribe(token);
}

}  // namespace
