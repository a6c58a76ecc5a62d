/*
 * Drives the tween runner through its public calls and checks the values written, the callbacks
 * fired and the state of the handles. Tests create tweens over local variables, advance the shared
 * clock with Step, or with Tweens::Update where scaled and unscaled time must differ, and then
 * compare. The runner is global state, so the fixture resets it around each test, and tests that
 * loop over cases reset it again for each case. Many tests use linear ease so that the expected
 * value is plain proportion.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/tween/PunchTween.h"
#include "engine/tween/Tweens.h"
#include "fakes/LogCapture.h"
#include "tween/TweenFixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Tweens;

// A float target driven by tweens, recording every value written.
struct Target {
  float value = 0.0f;
  std::vector<float> written;

  // The lambdas capture this, so the Target has to stay alive and in place while its tween is
  // stepped. SetTarget makes the tween reachable by Tweens::Kill and IsTweening with the Target's
  // address.
  Tween To(float end, float duration) {
    return Tweens::To<float>([this] { return value; },
                             [this](const float& v) {
                               value = v;
                               written.push_back(v);
                             },
                             end, duration)
        .SetTarget(this);
  }
};

using TweensTest = TweenFixture;

TEST_F(TweensTest, ReachesTheEndValueAtItsDurationThenEnds) {
  Target t;
  int completed = 0;
  Tween tween = t.To(10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  Step(0.25f);
  EXPECT_FLOAT_EQ(t.value, 2.5f);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_TRUE(tween.IsPlaying());
  Step(0.75f);
  EXPECT_FLOAT_EQ(t.value, 10.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
  // Time after the end must not fire completion a second time.
  Step(1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweensTest, UsesOutQuadUnlessToldOtherwise) {
  Target t;
  t.To(1.0f, 1.0f);
  // OutQuad at half time is 1 - (1 - 0.5)² = 0.75, where linear would give 0.5.
  Step(0.5f);
  EXPECT_FLOAT_EQ(t.value, 0.75f);
}

TEST_F(TweensTest, DelayWaitsAndTheStartValueIsReadWhenTheTweenStarts) {
  Target t;
  int started = 0;
  t.To(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++started; });
  Step(0.25f);
  EXPECT_TRUE(t.written.empty());
  // The start is read after the delay, so the tween runs from 6 to 10 and a quarter of the way is
  // 6 + 4 × 0.25 = 7. A start read at creation would give 2.5.
  t.value = 6.0f;  // moved by someone else during the delay
  Step(0.5f);      // 0.25 s into the tween
  EXPECT_EQ(started, 1);
  EXPECT_FLOAT_EQ(t.value, 7.0f);
  Step(1.0f);
  EXPECT_EQ(started, 1);
  EXPECT_FLOAT_EQ(t.value, 10.0f);
}

struct LoopCase {
  const char* name;
  LoopType type;
  // Times count from the start of the tween, not from the previous sample, and must ascend because
  // the test steps by their difference.
  std::vector<std::pair<float, float>> samples;  // (time since start, value)
  float final;
};

TEST_F(TweensTest, LoopsRestartYoyoAndIncrement) {
  // Linear 0 -> 1 over 1 s, three loops.
  const LoopCase cases[] = {
      {"restart", LoopType::Restart, {{0.5f, 0.5f}, {1.25f, 0.25f}, {2.75f, 0.75f}}, 1.0f},
      {"yoyo", LoopType::Yoyo, {{0.5f, 0.5f}, {1.25f, 0.75f}, {2.25f, 0.25f}}, 1.0f},
      {"incremental", LoopType::Incremental, {{0.5f, 0.5f}, {1.25f, 1.25f}, {2.75f, 2.75f}}, 3.0f},
  };
  for (const LoopCase& c : cases) {
    // Drops the previous case's tweens, whose lambdas point at a Target that has gone out of
    // scope.
    Tweens::Reset();
    Target t;
    int steps = 0;
    int completed = 0;
    t.To(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
      ++completed;
    });
    float now = 0.0f;
    // At 1.25 s each type is a quarter into its second loop: Restart gives 0.25, Yoyo runs back to
    // 0.75, and Incremental adds the finished loop for 1.25.
    for (const auto& [time, expected] : c.samples) {
      Step(time - now);
      now = time;
      EXPECT_NEAR(t.value, expected, 1e-5f) << c.name << " at " << time;
    }
    // Steps far past the end. The value must stop at the final one, and only the third loop's step
    // callback is still due. Yoyo ends at 1 because its third leg runs forward.
    Step(5.0f);
    EXPECT_NEAR(t.value, c.final, 1e-5f) << c.name;
    EXPECT_EQ(steps, 3) << c.name;
    EXPECT_EQ(completed, 1) << c.name;
  }
}

TEST_F(TweensTest, YoyoMirrorsTheEaseOnTheWayBack) {
  Target t;
  t.To(1.0f, 1.0f).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
  // That is 1 - 0.25² = 0.9375. Easing the back leg afresh from 1 would give 1 - 0.4375 = 0.5625.
  Step(1.25f);
  // Back leg at 0.25 s: the forward curve read at 0.75.
  EXPECT_NEAR(t.value, engine::Easing::Evaluate(Ease::OutQuad, 0.75f), 1e-5f);
}

TEST_F(TweensTest, EndlessLoopsRunUntilKilled) {
  Target t;
  int steps = 0;
  Tween tween = t.To(1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
  // 100 steps of 0.1 s make 10 s, which holds 20 legs of 0.5 s.
  Step(0.1f, 100);
  EXPECT_EQ(steps, 20);
  EXPECT_TRUE(tween.IsPlaying());
  tween.Kill();
  EXPECT_FALSE(tween.IsActive());
  const size_t writes = t.written.size();
  Step(0.1f);
  EXPECT_EQ(t.written.size(), writes);
}

TEST_F(TweensTest, KillWithoutCompletingKeepsTheValueAndSkipsCompletion) {
  Target t;
  std::vector<std::string> calls;
  Tween tween = t.To(1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { calls.push_back("complete"); }).OnKill([&] {
    calls.push_back("kill");
  });
  Step(0.5f);
  tween.Kill();
  EXPECT_FLOAT_EQ(t.value, 0.5f);
  EXPECT_EQ(calls, (std::vector<std::string>{"kill"}));
  tween.Kill();  // an ended handle does nothing
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TweensTest, KillWithCompletingJumpsToTheEndFirst) {
  Target t;
  std::vector<std::string> calls;
  Tween tween = t.To(1.0f, 1.0f).SetLoops(2).OnStepComplete([&] { calls.push_back("step"); }).OnComplete([&] {
    calls.push_back("complete");
  });
  tween.OnKill([&] { calls.push_back("kill"); });
  Step(0.5f);
  // Killed halfway through the first of two loops. Completing reports both loops as steps, then
  // completion, and the kill callback comes last.
  tween.Kill(true);
  EXPECT_FLOAT_EQ(t.value, 1.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"step", "step", "complete", "kill"}));
}

TEST_F(TweensTest, CompleteOfAnEndlessTweenChangesNothingButKillCompleteEndsIt) {
  Target t;
  int completed = 0;
  Tween tween = t.To(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { ++completed; });
  Step(0.5f);
  // With endless loops there is no end to jump to, so Complete leaves the tween running at 0.5.
  // Kill(true) still ends it, but without the completion callback.
  tween.Complete();
  EXPECT_TRUE(tween.IsPlaying());
  EXPECT_FLOAT_EQ(t.value, 0.5f);
  tween.Kill(true);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(completed, 0);
}

TEST_F(TweensTest, KillByTargetEndsOnlyThatTargetsTweens) {
  Target a, b;
  Tween a1 = a.To(1.0f, 1.0f);
  // Both tweens write the same value. The kill finishes each of them, returns 2 and leaves a at 1;
  // completed rises once since only a2 carries the callback.
  Tween a2 = a.To(1.0f, 2.0f).SetEase(Ease::Linear);
  Tween b1 = b.To(1.0f, 1.0f);
  int completed = 0;
  a2.OnComplete([&] { ++completed; });
  Step(0.5f);
  EXPECT_TRUE(Tweens::IsTweening(&a));
  EXPECT_EQ(Tweens::Kill(&a, true), 2);
  EXPECT_FALSE(a1.IsActive());
  EXPECT_FALSE(a2.IsActive());
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(a.value, 1.0f);
  EXPECT_FALSE(Tweens::IsTweening(&a));
  EXPECT_TRUE(b1.IsActive());
  // A null target matches nothing here; it does not act as a wildcard that would take b1 as well.
  EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

TEST_F(TweensTest, DelayedCallsIgnoringTheTimeScaleRunWhenTheGameIsPaused) {
  int scaled = 0, unscaled = 0;
  Tweens::DelayedCall(0.5f, [&] { ++scaled; });
  Tweens::DelayedCall(0.5f, [&] { ++unscaled; }, true);
  // Ten frames add 1 s of unscaled time and no scaled time, so only the call that ignores the
  // scale passes its 0.5 s, and it runs just once.
  for (int i = 0; i < 10; ++i) Tweens::Update(0.0f, 0.1f);  // time scale 0
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 1);
  Tweens::Update(0.5f, 0.5f);
  EXPECT_EQ(scaled, 1);
  EXPECT_EQ(unscaled, 1);
}

TEST_F(TweensTest, UnscaledTweensAdvanceWithUnscaledTime) {
  Target t;
  t.To(1.0f, 1.0f).SetEase(Ease::Linear).SetIgnoreTimeScale();
  // Only the second argument moves this tween; with the scaled time of 0 it would stay at its
  // start.
  Tweens::Update(0.0f, 0.5f);
  EXPECT_FLOAT_EQ(t.value, 0.5f);
}

TEST_F(TweensTest, KilledDelayedCallNeverRuns) {
  int calls = 0;
  Tween call = Tweens::DelayedCall(0.2f, [&] { ++calls; });
  Step(0.1f);
  call.Kill();
  Step(1.0f);
  EXPECT_EQ(calls, 0);
}

TEST_F(TweensTest, KillingItselfInsideOnUpdateStopsItsLaterCallbacks) {
  Target t;
  // Declared before it is assigned because the OnUpdate lambda captures it by reference. The
  // lambda runs only in Step, when the handle is already set.
  Tween tween;
  int completed = 0, killed = 0;
  tween = t.To(1.0f, 0.5f).OnUpdate([&] { tween.Kill(); }).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
  Step(1.0f);  // the completing step: OnUpdate runs first and kills
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(killed, 1);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweensTest, ATweenKilledByAnEarlierCallbackIsNotAdvancedThatFrame) {
  Target a, b;
  Tween killer = a.To(1.0f, 1.0f);  // created first, so updated first
  Tween victim = b.To(1.0f, 1.0f);
  // The kill happens in the middle of an update, before the runner reaches the victim. It must
  // notice this and write nothing for the victim in that same frame.
  killer.OnUpdate([&] { victim.Kill(); });
  Step(0.1f);
  EXPECT_TRUE(b.written.empty());
  EXPECT_FALSE(victim.IsActive());
  EXPECT_TRUE(killer.IsActive());
}

TEST_F(TweensTest, CompletingItselfInsideOnUpdateFiresCompletionOnce) {
  Target t;
  Tween tween;
  int completed = 0;
  // Complete is called while the tween is still inside its own update. The value jumps from the
  // 0.1 s position to 1, and the surrounding update must not report completion again.
  tween = t.To(1.0f, 1.0f).OnUpdate([&] { tween.Complete(); }).OnComplete([&] { ++completed; });
  Step(0.1f);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(t.value, 1.0f);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweensTest, CompletionAddedToARunningTweenRunsAfterTheFirst) {
  Target t;
  std::vector<int> order;
  Tween tween = t.To(1.0f, 1.0f).OnComplete([&] { order.push_back(1); });
  Step(0.5f);
  ASSERT_TRUE(tween.IsActive() && tween.IsPlaying());
  // Appends to the completion callbacks, while OnComplete would replace the one that pushes 1.
  tween.AddOnComplete([&] { order.push_back(2); });
  Step(0.5f);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(TweensTest, OnCompleteReplacesEarlierCompletionCallbacks) {
  Target t;
  std::vector<int> order;
  // The last OnComplete discards both the first callback and the one added after it, so only 3 is
  // pushed.
  t.To(1.0f, 1.0f).OnComplete([&] { order.push_back(1); }).AddOnComplete([&] { order.push_back(2); }).OnComplete([&] {
    order.push_back(3);
  });
  Step(1.0f);
  EXPECT_EQ(order, (std::vector<int>{3}));
}

TEST_F(TweensTest, TweensCreatedInACallbackStartOnTheNextUpdate) {
  Target a, b;
  a.To(1.0f, 0.5f).OnComplete([&] { b.To(1.0f, 1.0f).SetEase(Ease::Linear); });
  // This update finishes a, whose callback creates b. The new tween gets none of this frame's
  // time; the next 0.5 s is its first and takes it halfway.
  Step(0.5f);
  EXPECT_TRUE(b.written.empty());
  Step(0.5f);
  EXPECT_FLOAT_EQ(b.value, 0.5f);
}

TEST_F(TweensTest, ADeadTargetEndsItsTweenSilently) {
  Target t;
  bool alive = true;
  int calls = 0;
  Tween tween = t.To(1.0f, 1.0f)
                    .SetLink([&] { return alive; })
                    .OnUpdate([&] { ++calls; })
                    .OnComplete([&] { ++calls; })
                    .OnKill([&] { ++calls; });
  // The first frame runs with a live link, so OnUpdate counts once. This proves the callbacks are
  // attached before the link dies.
  Step(0.25f);
  ASSERT_EQ(calls, 1);
  const size_t writes = t.written.size();
  alive = false;
  // The link is asked before anything is written. A dead one ends the tween without a setter call
  // and without OnUpdate, OnComplete or OnKill.
  Step(0.25f);
  EXPECT_EQ(t.written.size(), writes);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweensTest, ControlsOnATweenWhoseTargetDiedNeverTouchTheTarget) {
  Target t;
  bool alive = true;
  int completed = 0;
  Tween tween = t.To(1.0f, 1.0f).SetLink([&] { return alive; }).SetAutoKill(false).OnComplete([&] { ++completed; });
  Step(0.5f);
  const size_t writes = t.written.size();
  alive = false;
  // No Step runs after the link dies, so the controls themselves have to check it. Rewind and
  // Complete would otherwise write through the setter, and the kill by target returns 0 because no
  // live tween is left to count.
  tween.Rewind();
  tween.Complete();
  EXPECT_EQ(Tweens::Kill(&t, true), 0);
  EXPECT_EQ(t.written.size(), writes);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweensTest, HandlesOfEndedTweensStayEndedWhenTheirSlotIsReused) {
  Target t;
  Tween old = t.To(1.0f, 0.1f);
  Step(0.2f);
  // The old handle must not match the new tween even if both use the same slot; otherwise
  // old.Kill() below would end fresh. Reset must keep this rule too, so a handle from before it
  // stays inactive after new tweens are made.
  Tween fresh = t.To(2.0f, 1.0f);
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(fresh.IsActive());
  old.Kill();
  EXPECT_TRUE(fresh.IsActive());
  Tweens::Reset();
  Tween afterReset = t.To(2.0f, 1.0f);
  EXPECT_FALSE(fresh.IsActive());
  EXPECT_TRUE(afterReset.IsActive());
  EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweensTest, RelativeEndIsAnOffsetFromTheStart) {
  Target t;
  t.value = 3.0f;
  // The end becomes 3 + 2 = 5, not 2.
  t.To(2.0f, 1.0f).SetRelative();
  Step(1.0f);
  EXPECT_FLOAT_EQ(t.value, 5.0f);
}

TEST_F(TweensTest, FromSetsTheFromValueAtOnceAndReturnsToTheCurrentOne) {
  Target t;
  t.value = 1.0f;
  // From swaps the ends: the setter gets 0 during this call, before any Step, and the tween then
  // runs back to the 1 that was current.
  t.To(0.0f, 1.0f).SetEase(Ease::Linear).From();
  EXPECT_FLOAT_EQ(t.value, 0.0f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(t.value, 0.5f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(t.value, 1.0f);

  Target r;
  r.value = 4.0f;
  // SetRelative comes before From because From writes its value at once.
  r.To(-3.0f, 1.0f).SetRelative().From();  // from 4 - 3 back to 4
  EXPECT_FLOAT_EQ(r.value, 1.0f);
}

TEST_F(TweensTest, IntegerTweenWritesEachStepRoundingHalvesToEven) {
  std::vector<int> values;
  int completed = 0;
  Tweens::Int(0, 4, 1.0f, [&](int v) { values.push_back(v); }).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  // 0.125 is exact in binary, so the halves are true ties.
  Step(0.125f, 8);  // 0.5, 1, 1.5, ... 4: halves go to the even neighbour
  // Both 1.5 and 2.5 round to 2, which with 2 itself gives three in a row. The setter is called on
  // each step even when the integer has not changed.
  EXPECT_EQ(values, (std::vector<int>{0, 1, 2, 2, 2, 3, 4, 4}));
  EXPECT_EQ(completed, 1);
}

TEST_F(TweensTest, ZeroDurationTweenCompletesOnItsFirstUpdate) {
  Target t;
  int completed = 0;
  t.To(7.0f, 0.0f).OnComplete([&] { ++completed; });
  // A frame of zero seconds is enough, so the progress of a zero-length tween must not come from
  // dividing by its duration.
  Step(0.0f);
  EXPECT_FLOAT_EQ(t.value, 7.0f);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweensTest, PausedTweenHoldsAndResumes) {
  Target t;
  Tween tween = t.To(1.0f, 1.0f).SetEase(Ease::Linear);
  Step(0.25f);
  tween.Pause();
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
  // Time spent paused is dropped, not saved up: after Play the tween goes on from 0.25 and a
  // further 0.25 s gives 0.5.
  Step(0.5f);
  EXPECT_FLOAT_EQ(t.value, 0.25f);
  tween.Play();
  Step(0.25f);
  EXPECT_FLOAT_EQ(t.value, 0.5f);
}

TEST_F(TweensTest, IsPlayingDuringTheDelay) {
  Target t;
  Tween tween = t.To(1.0f, 1.0f).SetDelay(1.0f);
  Step(0.5f);
  EXPECT_TRUE(tween.IsPlaying());
}

TEST_F(TweensTest, AFailingCallbackIsLoggedAndOnlyItsTweenEnds) {
  fakes::LogCapture log;
  Target a, b;
  Tween bad = a.To(1.0f, 1.0f).OnUpdate([] { throw std::runtime_error("boom"); });
  Tween good = b.To(1.0f, 1.0f).SetEase(Ease::Linear);
  // The bad tween was created first and throws during this update. The exception must stop at that
  // tween, leaving one error line, while the good one still moves in the same frame.
  Step(0.5f);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_NE(log.Lines()[0].text.find("boom"), std::string::npos);
  EXPECT_FALSE(bad.IsActive());
  EXPECT_TRUE(good.IsActive());
  EXPECT_FLOAT_EQ(b.value, 0.5f);
}

TEST_F(TweensTest, UpdateFromInsideACallbackIsIgnored) {
  fakes::LogCapture log;
  Target t;
  // If the nested call advanced time, the value would pass the 0.25 that the outer step accounts
  // for.
  t.To(1.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([] { Tweens::Update(0.5f, 0.5f); });
  Step(0.25f);
  EXPECT_FLOAT_EQ(t.value, 0.25f);
}

TEST_F(TweensTest, PlayBackwardsReturnsToTheStartAndPausesThere) {
  Target t;
  // Without SetAutoKill(false) the tween would end for good on completion and PlayBackwards would
  // have nothing to act on.
  Tween tween = t.To(1.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
  Step(1.0f);
  ASSERT_TRUE(tween.IsComplete());
  ASSERT_TRUE(tween.IsActive());
  tween.PlayBackwards();
  Step(0.25f);
  EXPECT_FLOAT_EQ(t.value, 0.75f);
  EXPECT_TRUE(tween.IsPlaying());
  // Only 0.75 s of the way back remains. The rest of the step is dropped; the value stops at 0 and
  // the tween pauses but stays active, so PlayForward can use it.
  Step(1.0f);
  EXPECT_FLOAT_EQ(t.value, 0.0f);
  EXPECT_FALSE(tween.IsPlaying());
  EXPECT_TRUE(tween.IsActive());
  tween.PlayForward();
  Step(0.5f);
  EXPECT_FLOAT_EQ(t.value, 0.5f);
}

TEST_F(TweensTest, RewindRestoresTheStartAndRestartPlaysAgainWithTheDelay) {
  Target t;
  t.value = 2.0f;
  int started = 0;
  Tween tween = t.To(4.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).SetAutoKill(false).OnStart([&] { ++started; });
  // Half a second goes to the delay and half to the tween: 2 + (4 - 2) × 0.5 = 3.
  Step(1.0f);
  EXPECT_FLOAT_EQ(t.value, 3.0f);
  tween.Rewind();
  EXPECT_FLOAT_EQ(t.value, 2.0f);
  EXPECT_FALSE(tween.IsPlaying());
  tween.Restart();
  Step(0.5f);
  EXPECT_FLOAT_EQ(t.value, 2.0f);  // waiting out the delay again
  Step(0.5f);
  EXPECT_FLOAT_EQ(t.value, 3.0f);
  EXPECT_EQ(started, 1);  // OnStart runs once per tween
}

TEST_F(TweensTest, QuaternionTweenTurnsAlongTheShortArc) {
  // The glm constructor takes w first, so this is the identity rotation.
  glm::quat q(1, 0, 0, 0);
  const glm::quat end = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  Tweens::To<glm::quat>([&] { return q; }, [&](const glm::quat& v) { q = v; }, end, 1.0f).SetEase(Ease::Linear);
  Step(0.5f);
  EXPECT_NEAR(glm::degrees(glm::angle(q)), 45.0f, 1e-3f);
  Step(0.5f);
  // The dot product of two unit quaternions is 1 when they are equal, so one number compares the
  // whole rotation.
  EXPECT_NEAR(glm::dot(q, end), 1.0f, 1e-5f);
}

TEST_F(TweensTest, EulerTweensTakeTheShortWayOrTurnByTheGivenAmount) {
  glm::vec3 angles(0, 350, 0);
  auto get = [&] { return angles; };
  auto set = [&](const glm::vec3& v) { angles = v; };
  // With true, 350 to 10 is taken as a turn of +20 degrees. The written angles are not wrapped, so
  // they pass 360 and end at 370.
  Tweens::EulerTo(get, set, {0, 10, 0}, 1.0f, true).SetEase(Ease::Linear);
  Step(0.5f);
  EXPECT_NEAR(angles.y, 360.0f, 1e-3f);  // through 0, not back through 180
  Step(0.5f);
  EXPECT_NEAR(angles.y, 370.0f, 1e-3f);

  angles = {0, 0, 30};
  // With false and SetRelative the given amount is kept whole: 30 + 360 = 390. A shortest way
  // would reduce the full turn to no movement.
  Tweens::EulerTo(get, set, {0, 0, 360}, 1.0f, false).SetRelative().SetEase(Ease::Linear);
  Step(0.5f);
  EXPECT_NEAR(angles.z, 210.0f, 1e-3f);
  Step(0.5f);
  EXPECT_NEAR(angles.z, 390.0f, 1e-3f);
}

TEST_F(TweensTest, FadeChangesOnlyTheAlphaOfTheColourAsItIsNow) {
  glm::vec4 colour(1, 0, 0, 1);
  Tweens::FadeTo([&] { return colour; }, [&](const glm::vec4& c) { colour = c; }, 0.0f, 1.0f).SetEase(Ease::Linear);
  Step(0.5f);
  // The fade has to read the colour again for each write and replace only its alpha. Writing back
  // a colour stored at the start would undo this tint.
  colour.g = 1.0f;  // someone tints it mid-fade
  Step(0.25f);
  EXPECT_FLOAT_EQ(colour.g, 1.0f);
  EXPECT_FLOAT_EQ(colour.w, 0.25f);
}

TEST_F(TweensTest, ColourTweenBlendsEveryChannel) {
  glm::vec4 colour(1, 1, 1, 1);
  const glm::vec4 end(1, 0.5529412f, 0.009411765f, 1);
  Tweens::To<glm::vec4>([&] { return colour; }, [&](const glm::vec4& c) { colour = c; }, end, 2.0f)
      .SetEase(Ease::Linear);
  Step(1.0f);
  EXPECT_NEAR(colour.g, (1 + 0.5529412f) / 2, 1e-6f);
  EXPECT_NEAR(colour.b, (1 + 0.009411765f) / 2, 1e-6f);
}

struct PunchCase {
  int vibrato;
  float elasticity;
};

TEST_F(TweensTest, PunchSwingsOutFirstBoundsItsBackswingAndSettlesOnTheStart) {
  // Besides ordinary swings, the cases cover an elasticity of 0, which allows no backswing, a
  // vibrato of 0, and an elasticity above 1.
  const PunchCase cases[] = {{4, 1.0f}, {3, 0.4f}, {10, 0.0f}, {0, 1.0f}, {4, 2.0f}};
  for (const PunchCase& c : cases) {
    Tweens::Reset();
    glm::vec3 scale(1.0f);
    const glm::vec3 punch(2.0f);
    Tweens::Punch([&] { return scale; }, [&](const glm::vec3& v) { scale = v; }, punch, 1.0f, c.vibrato,
                  c.elasticity)
        .SetEase(Ease::Linear);
    float lowest = 1.0f, highest = 1.0f, firstMove = 0.0f;
    // 200 steps of 0.005 s cover the full second, finely enough to catch the peak within the 0.01
    // allowed below.
    for (int i = 0; i < 200; ++i) {
      Step(0.005f);
      // Keeps the first change only, whose sign tells which way the punch starts.
      if (firstMove == 0.0f && scale.x != 1.0f) firstMove = scale.x - 1.0f;
      lowest = std::min(lowest, scale.x);
      highest = std::max(highest, scale.x);
    }
    Step(0.1f);  // past the end whatever the float sum of the steps
    const std::string name = "vibrato " + std::to_string(c.vibrato) + " elasticity " + std::to_string(c.elasticity);
    EXPECT_GT(firstMove, 0.0f) << name;
    EXPECT_NEAR(highest, 3.0f, 0.01f) << name;  // the first swing reaches start + punch
    // Elasticity counts up to 1 at most. For 0.4 the limit is 0.8 below the start, so lowest may
    // reach 0.2; for 2.0 it is the full punch of 2, so -1.
    const float backswing = std::min(c.elasticity, 1.0f) * 2.0f;
    EXPECT_GE(lowest, 1.0f - backswing - 1e-4f) << name;
    // A backswing is demanded only with at least two swings and some elasticity; the other cases
    // need not go below the start.
    if (c.vibrato >= 2 && c.elasticity > 0.0f) {
      EXPECT_LT(lowest, 1.0f) << name;
    }
    EXPECT_FLOAT_EQ(scale.x, 1.0f) << name;
  }
}

TEST_F(TweensTest, PunchOffsetIsZeroAtBothEnds) {
  // A zero offset at both ends is what lets a punch begin without a jump and settle on its start
  // value, for odd and even swing counts alike.
  for (int swings : {1, 2, 5}) {
    EXPECT_FLOAT_EQ(engine::PunchTween::Offset(0.0f, swings, 1.0f), 0.0f);
    EXPECT_NEAR(engine::PunchTween::Offset(1.0f, swings, 1.0f), 0.0f, 1e-6f);
  }
}

}  // namespace
