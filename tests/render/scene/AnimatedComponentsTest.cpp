// Components that run over time: the animator and particle systems in the scene.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/GameObject.h"
#include "engine/render/scene/AnimatorComponent.h"
#include "engine/render/scene/ParticleSystemComponent.h"
#include "fakes/EngineFixture.h"
#include "fakes/LogCapture.h"

namespace {

using engine::AnimatorComponent;
using engine::GameObject;
using engine::ParticleSystemComponent;

// Adds a ready-made animator to the engine fixture, whose Frames call steps the scene.
class AnimatedComponentsTest : public testing_support::EngineFixture {
 protected:
  // Idle -> (Open) -> Opening (0.5 s) -> Open; any -> (Reset) -> Idle.
  AnimatorComponent* Chest(bool keepState = false) {
    GameObject* o = GameObject::Create("Chest");
    // The object stays inactive while the fields are filled in, so the animator starts with its
    // complete state table. Activating it earlier would start it with no states.
    o->SetActive(false);
    auto* a = o->AddComponent<AnimatorComponent>();
    // The first state is the one it starts in. A state with an empty exit name waits for a
    // trigger, while "Opening" moves on to "Open" by itself after 0.5 s.
    a->states = {{"Idle", 0.0f, "", {}}, {"Opening", 0.5f, "Open", {}}, {"Open", 0.0f, "", {}}};
    // An empty source name matches whatever state is current.
    a->transitions = {{"Idle", "Open", "Opening"}, {"", "Reset", "Idle"}};
    a->keepStateOnDisable = keepState;
    o->SetActive(true);
    return a;
  }
};

TEST_F(AnimatedComponentsTest, AnimatorTakesTriggersAndTimedExitsFrameByFrame) {
  AnimatorComponent* chest = Chest();
  Frames(1);
  EXPECT_EQ(chest->CurrentStateName(), "Idle");
  chest->SetTrigger("Open");
  Frames(1);
  EXPECT_EQ(chest->CurrentStateName(), "Opening");
  // Long enough for the 0.5 s to run out; no trigger is set for this step.
  Frames(40);
  EXPECT_EQ(chest->CurrentStateName(), "Open");
  // Triggers can be set by name or by hash, and both reach the same transition.
  chest->SetTrigger(AnimatorComponent::StringToHash("Reset"));
  Frames(1);
  EXPECT_EQ(chest->CurrentStateName(), "Idle");
}

struct DisableCase {
  const char* name;
  bool deactivateObject;  // else disable the component
  bool keepState;
  const char* stateAfterEnable;
};
// Lets the test framework print a case by its name instead of its raw bytes.
void PrintTo(const DisableCase& c, std::ostream* os) { *os << c.name; }


class AnimatorDisable : public AnimatedComponentsTest, public ::testing::WithParamInterface<DisableCase> {};

TEST_P(AnimatorDisable, ATriggerSetWhileOffFiresOnceItRunsAgain) {
  const DisableCase& c = GetParam();
  AnimatorComponent* chest = Chest(c.keepState);
  // Moves away from the starting state first, so that a restart to "Idle" can be told from a kept
  // "Open".
  chest->SetTrigger("Open");
  Frames(40);
  ASSERT_EQ(chest->CurrentStateName(), "Open");
  // The argument is the new active state: off(false) switches off and off(true) switches on again.
  const auto off = [&](bool on) {
    if (c.deactivateObject) chest->GetGameObject().SetActive(on);
    else chest->SetEnabled(on);
  };
  off(false);
  // Set while nothing is running. It must neither be used up during the ten frames nor be lost
  // when the animator is switched on.
  chest->SetTrigger("Open");
  Frames(10);
  EXPECT_TRUE(chest->IsTriggerSet(AnimatorComponent::StringToHash("Open"))) << "frozen while off";
  off(true);
  // Checked before a frame runs, so the reset to "Idle" has to happen in the switching itself.
  EXPECT_EQ(chest->CurrentStateName(), c.stateAfterEnable);
  Frames(1);
  // After a restart, "Idle" has a transition for "Open", so one frame takes it to "Opening". If
  // the state was kept, "Open" has no transition for that trigger, and it stays set instead of
  // being dropped.
  if (std::string(c.stateAfterEnable) == "Idle") {
    EXPECT_EQ(chest->CurrentStateName(), "Opening") << "the pending trigger fired";
  } else {
    EXPECT_TRUE(chest->IsTriggerSet(AnimatorComponent::StringToHash("Open"))) << "no transition from Open: still pending";
  }
}

// Covers both ways of switching off, each with and without keeping the state. The names become
// part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Animator, AnimatorDisable,
                         ::testing::Values(DisableCase{"ComponentRestarts", false, false, "Idle"},
                                           DisableCase{"ObjectRestarts", true, false, "Idle"},
                                           DisableCase{"ComponentKeepsState", false, true, "Open"},
                                           DisableCase{"ObjectKeepsState", true, true, "Open"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatedComponentsTest, AnimatorLeavesOutTransitionsToUnknownStatesWithAnError) {
  // Capturing begins before the object is activated, so errors from its start are caught too.
  fakes::LogCapture log;
  GameObject* o = GameObject::Create("Gate");
  o->SetActive(false);
  auto* a = o->AddComponent<AnimatorComponent>();
  a->states = {{"Idle", 0.0f, "", {}}};
  // "Spin" is not among the states. The transition is left out, so the trigger below has nothing
  // to fire and the animator stays in "Idle".
  a->transitions = {{"", "Animate", "Spin"}};
  o->SetActive(true);
  a->SetTrigger("Animate");
  Frames(2);
  EXPECT_EQ(a->CurrentStateName(), "Idle");
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_NE(log.Lines()[0].text.find("'Gate'"), std::string::npos) << log.Lines()[0].text;
}

// One burst of 12 at time 0 with no steady rate makes the particle count exact, and a start speed
// of zero keeps the particles where they were emitted.
ParticleSystemComponent* Sparks(bool playOnAwake) {
  GameObject* o = GameObject::Create("Sparks");
  o->GetTransform().SetPosition({3, 0, 0});
  o->SetActive(false);
  auto* p = o->AddComponent<ParticleSystemComponent>();
  p->bursts = {{0.0f, 12}};
  p->rateOverTime = 0.0f;
  p->startSpeed = 0.0f;
  p->playOnAwake = playOnAwake;
  o->SetActive(true);
  return p;
}

TEST_F(AnimatedComponentsTest, AParticleSystemPlaysOnAwakeAtItsObjectsPosition) {
  ParticleSystemComponent* sparks = Sparks(true);
  Frames(1);
  ASSERT_EQ(sparks->System().ParticleCount(), 12);
  EXPECT_NEAR(sparks->System().Particles()[0].position.x, 3.0f, 1e-4f);
}

TEST_F(AnimatedComponentsTest, AParticleSystemWithoutPlayOnAwakeWaitsForPlay) {
  ParticleSystemComponent* sparks = Sparks(false);
  Frames(3);
  EXPECT_EQ(sparks->System().ParticleCount(), 0);
  // Moved after activation but before Play, so a position remembered from the start would give y =
  // 0 instead of 7.
  sparks->GetTransform().SetPosition({0, 7, 0});
  sparks->Play();
  Frames(1);
  ASSERT_EQ(sparks->System().ParticleCount(), 12);
  EXPECT_NEAR(sparks->System().Particles()[0].position.y, 7.0f, 1e-4f) << "emits where the object is now";
}

TEST_F(AnimatedComponentsTest, DeactivatingAParticleSystemClearsItAndReactivatingPlaysAgain) {
  ParticleSystemComponent* sparks = Sparks(true);
  Frames(1);
  sparks->GetGameObject().SetActive(false);
  // No frame runs in between: deactivating clears the particles at once.
  EXPECT_EQ(sparks->System().ParticleCount(), 0);
  EXPECT_FALSE(sparks->IsPlaying());
  sparks->GetGameObject().SetActive(true);
  // The replay must emit one fresh burst of 12, not add to the old particles.
  Frames(1);
  EXPECT_EQ(sparks->System().ParticleCount(), 12);
}

}  // namespace
