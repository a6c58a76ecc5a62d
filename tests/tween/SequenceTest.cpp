/*
 * Steps tween sequences through time and checks what their children have written into plain
 * floats, along with the callbacks fired on the way. A test builds its tweens with Move, places
 * them on a sequence's timeline and calls Step to advance it. Building has to be finished before
 * the sequence's first Step, as a started sequence can no longer be extended. Linear easing makes
 * most expected values a plain proportion of the time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "fakes/LogCapture.h"
#include "tween/TweenFixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::Tweens;

class SequenceTest : public TweenFixture {
 protected:
  // A linear float tween of `value`.
  static Tween Move(float& value, float end, float duration) {
    // The lambdas keep `value` by reference, so the variable has to outlive the tween. In a
    // sequence the getter supplies the start value when the tween is reached, not when it is made.
    return Tweens::To<float>([&value] { return value; }, [&value](const float& v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
  }
};

TEST_F(SequenceTest, AppendedTweensRunOneAfterAnotherAndReadTheirStartWhenReached) {
  float x = 0.0f;
  Sequence seq = Tweens::NewSequence();
  seq.Append(Move(x, 10.0f, 1.0f)).Append(Move(x, 4.0f, 1.0f));
  Step(0.5f);
  EXPECT_FLOAT_EQ(x, 5.0f);
  Step(1.0f);  // the second leg starts from 10, where the first left it
  EXPECT_FLOAT_EQ(x, 7.0f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(x, 4.0f);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, InsertJoinIntervalAndCallbacksKeepTheirTimes) {
  float a = 0.0f, b = 0.0f;
  std::vector<std::string> log;
  int completed = 0;
  Sequence seq = Tweens::NewSequence();
  // Timeline: `a` runs from 0.5 to 1.5; Join starts `b` together with it, so 0.5 to 1.0; the
  // interval follows the latest end, 1.5 to 2.5, and the last callback sits at 2.5.
  seq.Insert(0.5f, Move(a, 1.0f, 1.0f))
      .Join(Move(b, 2.0f, 0.5f))
      .InsertCallback(0.25f, [&] { log.push_back("cb@0.25"); })
      .AppendInterval(1.0f)
      .AppendCallback([&] { log.push_back("end"); });
  seq.OnComplete([&] { ++completed; });
  EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
  Step(0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"cb@0.25"}));
  EXPECT_FLOAT_EQ(a, 0.0f);
  Step(0.5f);  // 0.75 s
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_FLOAT_EQ(b, 1.0f);
  Step(1.0f);  // 1.75 s: both done, in the interval
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 2.0f);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_TRUE(seq.IsPlaying());
  Step(0.75f);
  EXPECT_EQ(log, (std::vector<std::string>{"cb@0.25", "end"}));
  EXPECT_EQ(completed, 1);
}

TEST_F(SequenceTest, ChildCallbacksRunAndTheSequenceCompletesAfterThem) {
  float a = 0.0f;
  std::vector<std::string> log;
  Sequence seq = Tweens::NewSequence();
  seq.Append(Move(a, 1.0f, 0.5f).OnStart([&] { log.push_back("child start"); }).OnComplete([&] {
    log.push_back("child complete");
  }));
  seq.OnStart([&] { log.push_back("seq start"); }).OnComplete([&] { log.push_back("seq complete"); });
  Step(1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"seq start", "child start", "child complete", "seq complete"}));
}

TEST_F(SequenceTest, EndlessRestartLoopReturnsToTheStartEachLoop) {
  // The multiplier-bar cursor: right in 1 s, back left in 1 s, again and again.
  float x = -5.0f;
  int updates = 0, marks = 0;
  Sequence seq = Tweens::NewSequence();
  seq.Append(Move(x, 5.0f, 1.0f)).Append(Move(x, -5.0f, 1.0f)).InsertCallback(0.5f, [&] { ++marks; });
  seq.SetLoops(-1, LoopType::Restart).OnUpdate([&] { ++updates; });
  const std::pair<float, float> samples[] = {{0.5f, 0.0f}, {1.5f, 0.0f}, {2.25f, -2.5f}, {3.0f, 5.0f}, {4.5f, 0.0f}};
  float now = 0.0f;
  // Sample times are absolute while Step takes a difference. One loop lasts 2 s, so 2.25 is 0.25 s
  // into the second: -5 + 10 * 0.25 = -2.5. OnUpdate runs once per Step, not once per loop.
  for (const auto& [time, expected] : samples) {
    Step(time - now);
    now = time;
    EXPECT_NEAR(x, expected, 1e-4f) << "at " << time;
  }
  EXPECT_EQ(updates, 5);
  EXPECT_EQ(marks, 3);  // once in each of the three loops reached
  EXPECT_TRUE(seq.IsPlaying());
}

TEST_F(SequenceTest, OneLongFrameRunsEveryLoopItCrosses) {
  float x = 0.0f;
  int marks = 0, steps = 0, completed = 0;
  Sequence seq = Tweens::NewSequence();
  seq.Append(Move(x, 1.0f, 1.0f).OnComplete([&] { ++completed; })).InsertCallback(0.5f, [&] { ++marks; });
  seq.SetLoops(3).OnStepComplete([&] { ++steps; });
  // Three loops of 1 s fit into the step; each runs in full with its callbacks, and the other 7 s
  // are dropped. The last loop is not followed by a restart, so x keeps its end value 1.
  Step(10.0f);
  EXPECT_EQ(marks, 3);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(completed, 3);  // the child completes once per loop
  EXPECT_FLOAT_EQ(x, 1.0f);
}

TEST_F(SequenceTest, RestartLoopPutsLaterChildrenBackBeforeEarlierOnes) {
  float x = 0.0f, y = 0.0f;
  Sequence seq = Tweens::NewSequence();
  seq.Append(Move(x, 1.0f, 1.0f)).Append(Move(y, 1.0f, 1.0f));
  seq.SetLoops(2);
  Step(2.25f);  // into the second loop
  EXPECT_NEAR(x, 0.25f, 1e-5f);
  // The first loop left y at 1, and its tween is not due again until 1 s into the second, so the
  // jump back to the start has to restore it.
  EXPECT_FLOAT_EQ(y, 0.0f);
}

TEST_F(SequenceTest, YoyoSequenceRunsItsChildrenBackwards) {
  float x = 0.0f;
  int marks = 0;
  Sequence seq = Tweens::NewSequence();
  seq.Append(Move(x, 1.0f, 1.0f)).Append(Move(x, 3.0f, 1.0f)).InsertCallback(1.5f, [&] { ++marks; });
  seq.SetLoops(2, LoopType::Yoyo);
  Step(1.5f);
  EXPECT_FLOAT_EQ(x, 2.0f);
  Step(1.0f);  // 0.5 s into the way back: at 1.5 on the timeline again
  // On the way back the second leg uses the start value 1 it read going forwards: halfway from 3
  // to 1 is 2.
  EXPECT_FLOAT_EQ(x, 2.0f);
  Step(1.0f);  // 1.5 s back: at 0.5
  EXPECT_FLOAT_EQ(x, 0.5f);
  Step(1.0f);
  EXPECT_FLOAT_EQ(x, 0.0f);
  EXPECT_EQ(marks, 1);  // callbacks fire forwards only
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, KillingTheSequenceFromAChildCallbackStopsTheRest) {
  float a = 0.0f, b = 0.0f;
  Sequence seq = Tweens::NewSequence();
  int seqCompleted = 0;
  // The kill arrives in the middle of an update: the step to 0.75 s passes the end of `a` at 0.5,
  // and its handler ends the sequence while `b` still waits for its turn. The sequence's own
  // completion must not fire either.
  seq.Append(Move(a, 1.0f, 0.5f).OnComplete([&] { seq.Kill(); })).Join(Move(b, 1.0f, 1.0f));
  seq.OnComplete([&] { ++seqCompleted; });
  Step(0.75f);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 0.0f);  // joined after `a`, so never advanced
  EXPECT_FALSE(seq.IsActive());
  Step(1.0f);
  EXPECT_EQ(seqCompleted, 0);
  EXPECT_FLOAT_EQ(b, 0.0f);
}

TEST_F(SequenceTest, CompleteRunsEveryChildToItsEndAndFiresTheCallbacks) {
  float a = 0.0f, b = 0.0f;
  std::vector<std::string> log;
  Sequence seq = Tweens::NewSequence();
  seq.Append(Move(a, 1.0f, 1.0f)).InsertCallback(1.5f, [&] { log.push_back("cb"); }).Append(Move(b, 2.0f, 1.0f));
  seq.OnComplete([&] { log.push_back("complete"); });
  Step(0.5f);
  seq.Complete();
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 2.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"cb", "complete"}));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, ARestartedSequenceRunsItsCallbacksAndInstantChildrenAgain) {
  float a = 0.0f, b = 0.0f;
  int marks = 0;
  Sequence seq = Tweens::NewSequence();
  seq.Append(Move(a, 1.0f, 1.0f)).InsertCallback(0.5f, [&] { ++marks; }).Insert(0.5f, Move(b, 3.0f, 0.0f));
  // A sequence is killed when it completes unless this is off, and then nothing would be left to
  // rewind. Rewind also undoes the zero-length tween, and the second run has to fire that tween
  // and the callback at 0.5 again.
  seq.SetAutoKill(false);
  Step(2.0f);
  ASSERT_EQ(marks, 1);
  ASSERT_FLOAT_EQ(b, 3.0f);
  seq.Rewind();
  EXPECT_FLOAT_EQ(a, 0.0f);
  EXPECT_FLOAT_EQ(b, 0.0f);
  seq.Restart();
  Step(0.75f);
  EXPECT_EQ(marks, 2);
  EXPECT_FLOAT_EQ(b, 3.0f);
  EXPECT_FLOAT_EQ(a, 0.75f);
}

TEST_F(SequenceTest, KillingTheSequenceEndsItsChildrenHandles) {
  float a = 0.0f;
  Tween child = Move(a, 1.0f, 1.0f);
  Sequence seq = Tweens::NewSequence();
  seq.Append(child);
  Step(0.25f);
  EXPECT_TRUE(child.IsActive());
  EXPECT_TRUE(child.IsPlaying());
  seq.Kill();
  EXPECT_FALSE(child.IsActive());
}

TEST_F(SequenceTest, ChildrenAreControlledOnlyThroughTheSequence) {
  fakes::LogCapture log;
  float a = 0.0f;
  Tween child = Move(a, 1.0f, 1.0f);
  Sequence seq = Tweens::NewSequence();
  seq.Append(child);
  child.Kill();
  EXPECT_TRUE(child.IsActive());
  EXPECT_EQ(Tweens::Kill(nullptr), 0);
  // Has to be an ASSERT: the next line reads the first warning, which an empty list does not have.
  ASSERT_FALSE(log.Warnings().empty());
  EXPECT_NE(log.Warnings()[0].find("belongs to a sequence"), std::string::npos);
  // The child and its sequence count as one active tween, though the child's own handle is active
  // too.
  EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(SequenceTest, RefusesTweensThatRanOrBelongElsewhereAndBuildingAfterStart) {
  fakes::LogCapture log;
  float a = 0.0f, b = 0.0f;
  Tween ran = Move(a, 1.0f, 1.0f);
  Step(0.1f);
  Sequence first = Tweens::NewSequence();
  first.Append(ran);
  // A tween that has already advanced is refused, so the sequence stays empty. Further down,
  // `second` cannot take the tween that `first` owns, and after the Step the 5 s interval is
  // ignored: the duration stays 1 and does not become 6.
  EXPECT_FLOAT_EQ(first.Duration(), 0.0f);
  Tween owned = Move(b, 1.0f, 1.0f);
  first.Append(owned);
  Sequence second = Tweens::NewSequence();
  second.Append(owned);
  EXPECT_FLOAT_EQ(first.Duration(), 1.0f);
  EXPECT_FLOAT_EQ(second.Duration(), 0.0f);
  Step(0.1f);
  first.AppendInterval(5.0f);
  EXPECT_FLOAT_EQ(first.Duration(), 1.0f);
}

TEST_F(SequenceTest, EndlessChildRunsOneLoopInsideASequence) {
  float a = 0.0f;
  Sequence seq = Tweens::NewSequence();
  seq.Append(Move(a, 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo));
  // An endless child would leave the sequence without a finite length, so it counts as one loop of
  // 1 s.
  EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
}

TEST_F(SequenceTest, CoinFlyIconBurstsThenFliesFromWhereTheBurstLeftIt) {
  // Burst by +100 over 0.3 s (out-quad) from d = 0; fly to 500 from 0.1 s over 0.7 s.
  float x = 0.0f;
  int arrived = 0;
  Sequence seq = Tweens::NewSequence();
  seq.Insert(0.0f, Move(x, 100.0f, 0.3f).SetEase(Ease::OutQuad))
      .Insert(0.1f, Move(x, 500.0f, 0.7f).SetEase(Ease::OutQuad).OnComplete([&] { ++arrived; }));
  // Both tweens write x, and this step passes both ends, 0.3 and 0.8 s. The flight has to have the
  // last word, or the burst's 100 would remain.
  Step(0.8f);
  EXPECT_FLOAT_EQ(x, 500.0f);
  EXPECT_EQ(arrived, 1);
}

TEST_F(SequenceTest, DeadChildTargetIsSkippedWhileTheSequenceGoesOn) {
  float a = 0.0f, b = 0.0f;
  bool aAlive = true;
  Sequence seq = Tweens::NewSequence();
  seq.Append(Move(a, 1.0f, 1.0f).SetLink([&] { return aAlive; })).Join(Move(b, 1.0f, 1.0f));
  Step(0.5f);
  aAlive = false;
  // With its link now false, `a` keeps the 0.5 it had, while `b` goes on to 0.75.
  Step(0.25f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FLOAT_EQ(b, 0.75f);
}

}  // namespace
