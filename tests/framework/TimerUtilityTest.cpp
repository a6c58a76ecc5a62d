/*
 * Steps a TimerUtility by hand and checks countdown, progress, cancelling, scopes and failing
 * callbacks. Frame advances the fixture's real time and frame number, then calls Tick once.
 * Callbacks made by Note append to the journal, so comparing it checks both which timers fired and
 * in what order. The instance lookup test uses engine objects and scenes instead of this fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "fakes/EngineFixture.h"
#include "fakes/LogCapture.h"
#include "framework/Utility/Timer/TimerUtility.h"

using namespace vantry::Commons::Utility::Timer;

namespace {

class TimerUtilityTest : public ::testing::Test {
 protected:
  // One frame of `scaled` game seconds and `real` real seconds.
  void Frame(float scaled, double real) {
    // Tick takes game time as a step but real time as a running total, so the total has to grow
    // before the call.
    realTime += real;
    timers.Tick(scaled, realTime, ++frame);
  }
  void Frame(float seconds) { Frame(seconds, seconds); }

  // An expiry callback that writes `name` to the journal.
  CountdownTimer::ExpiryCallback Note(std::string name) {
    return [this, name](const std::string&) { journal.push_back(name); };
  }

  // Starts at real time 0.0, the same as realTime, so the first frame's real step is exactly what
  // the test passes.
  TimerUtility timers{0.0};
  double realTime = 0.0;
  std::uint64_t frame = 0;
  std::vector<std::string> journal;
};

}  // namespace

TEST_F(TimerUtilityTest, IsTheInstanceWhileItLives) {
  EXPECT_EQ(TimerUtility::Instance(), &timers);
  // Built while the first is alive, so it must not take over as the instance.
  TimerUtility second;
  EXPECT_EQ(TimerUtility::Instance(), &timers);
}

class TimerUtilityLookupTest : public testing_support::EngineFixture {};

TEST_F(TimerUtilityLookupTest, InstanceIsLookedUpAgainInTheScenesWhenTheKeptOneIsGone) {
  // With a deferred destroy the object still exists when Instance is asked, but it must already be
  // passed over in favour of the other one.
  for (const bool destroyNow : {true, false}) {
    SCOPED_TRACE(destroyNow ? "destroyed" : "being destroyed at the end of the frame");
    engine::GameObject* first = engine::GameObject::Create("Timers");
    auto* kept = first->AddComponent<TimerUtility>();
    engine::GameObject* second = engine::GameObject::Create("More timers");
    auto* other = second->AddComponent<TimerUtility>();
    EXPECT_EQ(TimerUtility::Instance(), kept);
    if (destroyNow) engine::DestroyImmediate(first); else engine::Destroy(first);
    EXPECT_EQ(TimerUtility::Instance(), other);
    // Lets the deferred destroy finish, so that after the second object goes no utility remains in
    // either round.
    engine::Loop::RunFrame(1.0f / 60);
    engine::DestroyImmediate(second);
    EXPECT_EQ(TimerUtility::Instance(), nullptr) << "none is left, and none is made";
  }
}

TEST_F(TimerUtilityTest, CancellingByIdNeverHitsAnotherTimer) {
  std::set<std::string> ids;
  std::string cancelled;
  for (int i = 0; i < 1000; ++i) {
    const std::string id = timers.RegisterTimer(1.0f, CountdownScope::Game, Note("fired"));
    ids.insert(id);
    // Picks a timer from the middle of the list. One cancel out of 1000 leaves 999 firings, and
    // the unknown id must change nothing.
    if (i == 500) cancelled = id;
  }
  EXPECT_EQ(ids.size(), 1000u);
  timers.CancelTimer(cancelled);
  timers.CancelTimer("no such id");
  Frame(1.0f);
  EXPECT_EQ(journal.size(), 999u);
}

TEST_F(TimerUtilityTest, ZeroLengthTimerReportsFullProgressThenFiresOnTheNextTick) {
  std::vector<float> progress;
  timers.RegisterTimer(0.0f, CountdownScope::Game, Note("expired"),
                       [&](const std::string&, float f) { progress.push_back(f); journal.push_back("progress"); });
  EXPECT_TRUE(journal.empty());
  // No time passes, yet a timer with nothing left runs out on this tick. The empty journal before
  // it shows that registering alone calls nothing.
  Frame(0.0f);
  EXPECT_EQ(progress, (std::vector<float>{1.0f}));
  EXPECT_EQ(journal, (std::vector<std::string>{"progress", "expired"}));
}

TEST_F(TimerUtilityTest, ProgressRisesAndReachesOneOnceBeforeTheExpiry) {
  std::vector<float> progress;
  std::vector<std::string> ids;
  const std::string id = timers.RegisterTimer(
      2.0f, CountdownScope::Game, [&](const std::string& firing) { ids.push_back(firing); journal.push_back("expired"); },
      [&](const std::string&, float f) { progress.push_back(f); journal.push_back("progress"); });
  // Four half-second frames use up the 2 s. The two extra frames show that neither progress nor
  // expiry is reported again.
  for (int i = 0; i < 6; ++i) Frame(0.5f);
  EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(journal.back(), "expired");
  EXPECT_EQ(journal[journal.size() - 2], "progress");
  EXPECT_EQ(ids, (std::vector<std::string>{id}));
}

TEST_F(TimerUtilityTest, TickPeriodThinsProgressButNotTheFinalReport) {
  timers.tickPeriod = 3;
  std::vector<float> progress;
  timers.RegisterTimer(1.0f, CountdownScope::Game, {}, [&](const std::string&, float f) { progress.push_back(f); });
  for (int i = 0; i < 10; ++i) Frame(0.1f);  // frames 1..10: 3, 6 and 9 report, and 10 expires
  ASSERT_EQ(progress.size(), 4u);
  EXPECT_NEAR(progress[0], 0.3f, 1e-5f);
  EXPECT_NEAR(progress[1], 0.6f, 1e-5f);
  // Compared exactly, unlike the earlier values: the final report must be 1 whatever rounding the
  // ten 0.1 steps have gathered.
  EXPECT_EQ(progress[3], 1.0f);
}

TEST_F(TimerUtilityTest, TimersThatRunOutTogetherFireFromTheLastListedUp) {
  struct Case {
    std::vector<float> durations;  // registered in this order, named t0, t1, ...
    std::vector<std::string> fired;
  };
  const Case cases[] = {
      {{1.0f, 1.0f, 1.0f}, {"t2", "t1", "t0"}},
      {{0.5f, 1.0f, 0.9f}, {"t2", "t1", "t0"}},  // all ran out in the same tick
      {{0.2f, 1.0f}, {"t0", "t1"}},              // earlier ticks first
  };
  for (const Case& c : cases) {
    // A fresh utility for each case, so no timer or list position carries over. It is used
    // directly, because the fixture's utility remains the instance.
    TimerUtility local;
    journal.clear();
    for (std::size_t i = 0; i < c.durations.size(); ++i) {
      local.RegisterTimer(c.durations[i], CountdownScope::Game, Note(std::string("t").append(std::to_string(i))));
    }
    local.Tick(0.3f, 0.3, 1);
    local.Tick(0.7f, 1.0, 2);
    EXPECT_EQ(journal, c.fired);
  }
}

TEST_F(TimerUtilityTest, CancelledTimerNeverFiresButReportsProgressOnceMore) {
  int progressCalls = 0;
  const std::string id = timers.RegisterTimer(1.0f, CountdownScope::Game, Note("expired"),
                                              [&](const std::string&, float) { ++progressCalls; });
  Frame(0.5f);
  timers.CancelTimer(id);
  Frame(0.5f);
  Frame(0.5f);
  EXPECT_TRUE(journal.empty());
  // One report comes from the frame before the cancel and one from the frame after it. The third
  // frame adds none, as the timer has left the list.
  EXPECT_EQ(progressCalls, 2);
}

TEST_F(TimerUtilityTest, CancelInsideACallbackStopsTimersThatHaveNotFiredYet) {
  // The last callback reads these by reference, so both ids must be filled in before the first
  // frame runs.
  std::string sameTick, later;
  timers.RegisterTimer(1.0f, CountdownScope::Game, Note("same tick"));
  sameTick = timers.RegisterTimer(1.0f, CountdownScope::Game, Note("never"));  // listed after: fires first
  later = timers.RegisterTimer(3.0f, CountdownScope::Game, Note("never later"));
  // Listed last, so it fires first in the tick and cancels both others.
  timers.RegisterTimer(1.0f, CountdownScope::Game, [&](const std::string&) {
    journal.push_back("canceller");
    timers.CancelTimer(sameTick);
    timers.CancelTimer(later);
  });
  // Four frames go past the end of the 3 s timer, so its silence can only come from the cancel.
  for (int i = 0; i < 4; ++i) Frame(1.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"canceller", "same tick"}));
}

TEST_F(TimerUtilityTest, CallbackMayReRegisterWhichCountsFromTheNextTick) {
  timers.RegisterTimer(1.0f, CountdownScope::Game, [&](const std::string&) {
    journal.push_back("first");
    // Registers while the tick is still working through the timers. Even a zero-length timer must
    // wait, so the new entry is not visited in the same tick.
    timers.RegisterTimer(0.0f, CountdownScope::Game, Note("second"));
  });
  Frame(1.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
  Frame(0.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
}

TEST_F(TimerUtilityTest, GameTimeStandsStillAtTimeScaleZeroWhileRealTimeRuns) {
  timers.RegisterTimer(1.0f, CountdownScope::Game, Note("game"));
  timers.RegisterScaleIndependentTimer(1.0f, CountdownScope::Game, Note("real"));
  // Two real seconds with no game time end only the scale-independent timer. The game timer still
  // needs its whole second, which the next frame supplies.
  Frame(0.0f, 2.0);
  EXPECT_EQ(journal, (std::vector<std::string>{"real"}));
  Frame(1.0f, 1.0);
  EXPECT_EQ(journal, (std::vector<std::string>{"real", "game"}));
}

TEST_F(TimerUtilityTest, SameObjectRegisteredTwiceCountsDownTwice) {
  auto timer = std::make_shared<CountdownTimer>("mine", 1.0f, CountdownScope::Game, false, Note("mine"));
  timers.RegisterTimer(timer);
  timers.RegisterTimer(timer);
  // Both entries take 0.5 s off the same object, so its 1 s is gone after one frame. It still
  // fires only once.
  Frame(0.5f);
  EXPECT_EQ(journal, (std::vector<std::string>{"mine"}));
}

TEST_F(TimerUtilityTest, ScopesMatterOnlyToLevelPauseAndLevelEnd) {
  for (CountdownScope scope : {CountdownScope::Level, CountdownScope::Menu, CountdownScope::Game}) {
    // The number in the note is the scope's value: 0 for Level, 1 for Menu and 2 for Game.
    timers.RegisterTimer(1.0f, scope, Note("game " + std::to_string(static_cast<int>(scope))));
  }
  timers.OnLevelPaused(true, false);
  Frame(1.0f);
  // Only the level timer is held back by the pause. The other two fire in reverse order of
  // registration.
  EXPECT_EQ(journal, (std::vector<std::string>{"game 2", "game 1"}));
  timers.OnLevelPaused(false, false);
  Frame(1.0f);  // the level timer lost nothing while paused
  EXPECT_EQ(journal.back(), "game 0");

  journal.clear();
  timers.RegisterTimer(1.0f, CountdownScope::Level, Note("level"));
  timers.RegisterScaleIndependentTimer(1.0f, CountdownScope::Level, Note("level real"));
  timers.RegisterTimer(1.0f, CountdownScope::Menu, Note("menu"));
  // Drops both level timers, the one on game time and the one on real time, before the frame in
  // which all three would run out.
  timers.OnLevelFinished(true);
  Frame(1.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"menu"}));
}

TEST_F(TimerUtilityTest, RunDurationCountsOnlyWhileALevelIsOn) {
  Frame(1.0f);
  timers.OnLevelStarted();
  Frame(2.0f);
  timers.OnLevelPaused(true, false);
  Frame(4.0f);
  // Of the 1 s before the level, 2 s in it and 4 s paused, only the 2 s count for the run. The
  // session counts all 7.
  EXPECT_FLOAT_EQ(timers.RunDuration(), 2.0f);
  EXPECT_FLOAT_EQ(timers.SessionDuration(), 7.0f);
}

TEST_F(TimerUtilityTest, AFailingCallbackIsLoggedAndTheOthersStillFire) {
  fakes::LogCapture log;
  // Registered first so that it fires second, after the throwing callback. The other way round,
  // the test would pass even if the exception ended the tick.
  timers.RegisterTimer(1.0f, CountdownScope::Game, Note("after"));
  timers.RegisterTimer(1.0f, CountdownScope::Game, [](const std::string&) { throw std::runtime_error("broken"); });
  Frame(1.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"after"}));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("broken"), std::string::npos);
}

TEST_F(TimerUtilityTest, RestartingAListedTimerKeepsOneEntry) {
  auto timer = std::make_shared<CountdownTimer>("mine", 1.0f, CountdownScope::Game, false, Note("mine"));
  // Restarting a timer that is not listed yet also registers it.
  timers.RestartTimer(timer);
  Frame(0.6f);
  timers.RestartTimer(timer);  // full period again, counted once per tick
  // Leaves 0.4 s of the renewed 1 s. With two entries the frame would take off 1.2 s and the timer
  // would fire here.
  Frame(0.6f);
  EXPECT_TRUE(journal.empty());
  Frame(0.4f);
  EXPECT_EQ(journal, (std::vector<std::string>{"mine"}));
}
