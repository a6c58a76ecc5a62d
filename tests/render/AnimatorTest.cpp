#include <gtest/gtest.h>

#include "engine/render/Animator.h"

namespace {

// The level-end chest: idle until "Open", which plays for a second and rests open.
engine::Animator Chest() {
  engine::Animator a;
  a.AddState("Idle");
  a.AddState("Opening", 1.0f, "Open");
  a.AddState("Open");
  a.AddTransition("Idle", "Open", "Opening");
  a.AddTransition("", "Reset", "Idle");
  return a;
}

}  // namespace

TEST(Animator, ATriggerTakesItsTransitionAndATimedStateMovesOn) {
  engine::Animator a = Chest();
  EXPECT_EQ(a.CurrentStateName(), "Idle");
  a.Update(0.1f);
  EXPECT_EQ(a.CurrentStateName(), "Idle");
  a.SetTrigger("Open");
  a.Update(0.5f);
  EXPECT_EQ(a.CurrentStateName(), "Opening");
  EXPECT_FALSE(a.IsTriggerSet(engine::Animator::StringToHash("Open"))) << "consumed";
  a.Update(0.6f);
  EXPECT_EQ(a.CurrentStateName(), "Open");
  EXPECT_NEAR(a.StateTime(), 0.1f, 1e-5f);
  a.SetTrigger(engine::Animator::StringToHash("Reset"));
  a.Update(0.0f);
  EXPECT_EQ(a.CurrentStateName(), "Idle") << "a transition from any state";
}

TEST(Animator, ATriggerSetJustBeforeDisablingFiresAfterEnabling) {
  engine::Animator a = Chest();
  a.SetTrigger("Open");
  a.SetEnabled(false);
  a.Update(1.0f);
  EXPECT_EQ(a.CurrentStateName(), "Idle");
  a.SetEnabled(true);
  a.Update(0.0f);
  EXPECT_EQ(a.CurrentStateName(), "Opening");
}

TEST(Animator, EnablingAgainRestartsInTheDefaultStateUnlessAskedToKeepIt) {
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    engine::Animator a = Chest();
    a.keepStateOnDisable = keep;
    a.SetTrigger("Open");
    a.Update(1.5f);
    ASSERT_EQ(a.CurrentStateName(), "Open");
    a.SetEnabled(false);
    a.SetEnabled(true);
    EXPECT_EQ(a.CurrentStateName(), keep ? "Open" : "Idle");
  }
}

TEST(Animator, ATriggerWithNoTransitionHereWaitsAndResetCancelsIt) {
  engine::Animator a = Chest();
  a.SetTrigger("Open");
  a.Update(1.5f);  // Idle -> Opening -> Open
  a.SetTrigger("Open");
  a.Update(0.1f);
  EXPECT_EQ(a.CurrentStateName(), "Open");
  EXPECT_TRUE(a.IsTriggerSet(engine::Animator::StringToHash("Open")));
  a.SetTrigger("Reset");
  a.Update(0.0f);
  EXPECT_EQ(a.CurrentStateName(), "Idle");
  a.ResetTrigger("Open");
  a.Update(0.1f);
  EXPECT_EQ(a.CurrentStateName(), "Idle") << "the waiting trigger was cancelled";
}
