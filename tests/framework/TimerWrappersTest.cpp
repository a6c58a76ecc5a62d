/*
 * Tests the objects built on TimerUtility countdowns: repeating timers, timeouts and persistent
 * timers with their saved timestamp. Repeating timers and timeouts are given no utility and find
 * the living one themselves, so the fixture's `timers` must exist before they start. Frames ticks
 * it in equal steps, usually a little past a whole period so that float rounding cannot decide the
 * outcome. The persistent timer tests add a fake clock to stand for time spent away.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fakes/FakeClock.h"
#include "framework/Utility/Timer/PersistentTimer.h"
#include "framework/Utility/Timer/RepeatingTimer.h"
#include "framework/Utility/Timer/Timeout/TimeoutHandler.h"
#include "framework/Utility/Timer/TimerUtility.h"

using namespace vantry::Commons::Utility::Timer;
using vantry::Commons::Utility::Timer::Timeout::TimeoutHandler;
using vantry::Game::Utility::RepeatingTimer;

namespace {

class TimerWrappersTest : public ::testing::Test {
 protected:
  void Frames(int count, float seconds) {
    for (int i = 0; i < count; ++i) {
      realTime += seconds;
      timers.Tick(seconds, realTime, ++frame);
    }
  }
  // A fixture member, so it outlives the wrappers that the test bodies create as locals.
  TimerUtility timers{0.0};
  double realTime = 0.0;
  std::uint64_t frame = 0;
};

}  // namespace

TEST_F(TimerWrappersTest, RepeatingTimerFiresOncePerPeriodUntilStopped) {
  RepeatingTimer repeating;
  int fired = 0;
  repeating.Setup("height_check", 1.0f, CountdownScope::Level, [&] { ++fired; });
  repeating.StartPeriodicFire();
  // 3.5 s hold three full periods, and the spare half second keeps the count away from a period
  // boundary.
  Frames(35, 0.1f);
  EXPECT_EQ(fired, 3);
  repeating.StopFiring();
  Frames(20, 0.1f);
  EXPECT_EQ(fired, 3);
}

TEST_F(TimerWrappersTest, RepeatingTimerRestartedWithinAPeriodStillWaitsAFullPeriod) {
  RepeatingTimer repeating;
  int fired = 0;
  repeating.Setup("height_check", 1.0f, CountdownScope::Game, [&] { ++fired; });
  repeating.StartPeriodicFire();
  Frames(5, 0.1f);
  repeating.StopFiring();
  repeating.StartPeriodicFire();
  repeating.StartPeriodicFire();
  Frames(9, 0.1f);
  EXPECT_EQ(fired, 0);  // counted twice per tick, it would have fired after 0.5 s
  // 1.1 s after the restart the first period is over. The 11 frames after that reach 2.2 s, past
  // the second.
  Frames(2, 0.1f);
  EXPECT_EQ(fired, 1);
  Frames(11, 0.1f);
  EXPECT_EQ(fired, 2);
}

TEST_F(TimerWrappersTest, RepeatingTimerCallbackMayStopIt) {
  RepeatingTimer repeating;
  int fired = 0;
  repeating.Setup("once", 1.0f, CountdownScope::Game, [&] {
    ++fired;
    // Stops the timer from inside its own expiry, so it must not start the next period once the
    // callback returns. The 3 s of frames would otherwise fire it again.
    repeating.StopFiring();
  });
  repeating.StartPeriodicFire();
  Frames(30, 0.1f);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(repeating.State(), RepeatingTimer::TimerState::Stopped);
}

TEST_F(TimerWrappersTest, RepeatingTimerDestroyedMidPeriodNeverCallsBack) {
  int fired = 0;
  {
    // The inner scope destroys the timer while its period is still running, so the utility must
    // not call into the dead object.
    RepeatingTimer repeating;
    repeating.Setup("gone", 1.0f, CountdownScope::Game, [&] { ++fired; });
    repeating.StartPeriodicFire();
  }
  Frames(20, 0.1f);
  EXPECT_EQ(fired, 0);
}

TEST_F(TimerWrappersTest, AnOwnerDestroyedByAnEarlierExpiryOfTheSameTickIsNeverCalledBack) {
  // Each case makes an owner of a 1 s timer that calls `fired` when it runs out.
  const struct {
    const char* label;
    // A shared_ptr<void> keeps the deleter of the real type, so both kinds of owner fit one table
    // and reset() still runs the right destructor.
    std::function<std::shared_ptr<void>(std::function<void()> fired)> make;
  } cases[] = {
      {"timeout handler",
       [](std::function<void()> fired) {
         auto handler = std::make_shared<TimeoutHandler>(1.0f, [fired](const std::string&) { fired(); });
         handler->Set("operation");
         return std::shared_ptr<void>(handler);
       }},
      {"repeating timer",
       [](std::function<void()> fired) {
         auto repeating = std::make_shared<RepeatingTimer>();
         repeating->Setup("period", 1.0f, CountdownScope::Game, fired);
         repeating->StartPeriodicFire();
         return std::shared_ptr<void>(repeating);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> heard;
    // Created before the killer, whose callback resets it through a reference. Being first in the
    // list, it would fire second in the shared tick.
    std::shared_ptr<void> victim = c.make([&] { heard.push_back("victim"); });
    // Registered later, it runs out first in the tick in which both do, and destroys the other.
    std::shared_ptr<void> killer = c.make([&] {
      heard.push_back("killer");
      victim.reset();
    });
    // 1.1 s pass the first expiry but not a second one, so a repeating killer is heard only once.
    Frames(11, 0.1f);
    EXPECT_EQ(heard, std::vector<std::string>{"killer"});
  }
}

TEST_F(TimerWrappersTest, TimeoutReportsTheCueOfTheArmedOperationOnly) {
  std::vector<std::string> timedOut;
  TimeoutHandler handler(1.0f, [&](const std::string& cue) { timedOut.push_back(cue); });
  handler.Set("load");
  Frames(5, 0.1f);
  handler.Set("play");  // re-armed: the full delay again, counted once per tick
  Frames(9, 0.1f);
  EXPECT_TRUE(timedOut.empty());
  Frames(2, 0.1f);
  EXPECT_EQ(timedOut, (std::vector<std::string>{"play"}));
  EXPECT_TRUE(handler.HasTimedOut());
  // Arming again clears the timed-out flag at once, without waiting for a tick.
  handler.Set("again");
  EXPECT_FALSE(handler.HasTimedOut());
  // Disarms the handler, so the following 2 s add no second cue.
  handler.Reset();
  Frames(20, 0.1f);
  EXPECT_EQ(timedOut.size(), 1u);
}

// Uses no fixture, so no utility exists. Starting needs one and throws, while Reset with nothing
// armed has no timer to cancel.
TEST(TimerWithoutUtility, NeedsATimerUtilityToStart) {
  RepeatingTimer repeating;
  repeating.Setup("early", 1.0f, CountdownScope::Game, [] {});
  EXPECT_THROW(repeating.StartPeriodicFire(), std::logic_error);
  TimeoutHandler handler(1.0f, [](const std::string&) {});
  EXPECT_THROW(handler.Set("x"), std::logic_error);
  EXPECT_NO_THROW(handler.Reset());
}

namespace {

class PersistentTimerTest : public TimerWrappersTest {
 protected:

  std::shared_ptr<PersistentTimer> Make(float duration) {
    return std::make_shared<PersistentTimer>(
        "chest", duration, CountdownScope::Game, false, [this](const std::string&) { journal.push_back("expired"); },
        nullptr, [this](const std::string&, float s) { seconds.push_back(s); },
        [this](const std::string&) { journal.push_back("foul play"); });
  }

  // Not passed to any timer: it supplies the current UTC time while it exists, and moves only when
  // a test advances it.
  fakes::FakeClock clock;
  std::vector<std::string> journal;
  std::vector<float> seconds;
};

}  // namespace

TEST_F(PersistentTimerTest, ReportsEachWholeSecondLeft) {
  auto timer = Make(2.5f);
  // 2.5 s count as 3 because the remainder is rounded up.
  EXPECT_EQ(timer->RemainingWholeSecs(), 3);
  timers.RegisterPersistentTimer(timer, false);
  Frames(6, 0.5f);
  // The first frame leaves 2.0 s and reports 2. The next leaves 1.5 s, still 2 when rounded up, so
  // nothing is reported until 1.0 s.
  EXPECT_EQ(seconds, (std::vector<float>{2.0f, 1.0f, 0.0f}));
  EXPECT_EQ(journal, (std::vector<std::string>{"expired"}));
}

TEST_F(PersistentTimerTest, RestoringTakesOffTheTimeAwayOrDetectsAClockSetBack) {
  struct Case {
    std::chrono::seconds awayFor;  // from the save to the restore; negative: the clock went back
    std::vector<std::string> journal;
    float remainingAfterRestore;
  };
  const Case cases[] = {
      {std::chrono::seconds(30), {}, 70.0f},
      {std::chrono::seconds(150), {"expired"}, -50.0f},
      {std::chrono::seconds(-10), {"foul play"}, 110.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.awayFor.count());
    journal.clear();
    auto timer = Make(100.0f);
    SerializableDateTime saved;
    // Save runs this callback, and Pause inside it returns the timestamp that the restored timer
    // is given later.
    timer->SetOnSave([&](PersistentTimer& t) { saved = t.Pause(); });
    timer->Save();
    clock.Advance(c.awayFor);
    TimerUtility restarted;
    auto restored = Make(100.0f);
    restored->SetPause(saved);
    restarted.RegisterPersistentTimer(restored, true);
    EXPECT_FLOAT_EQ(restored->Remaining(), c.remainingAfterRestore);
    // A tick of no length lets an overdue timer expire without taking more time off the others.
    restarted.Tick(0.0f, 0.0, 1);
    EXPECT_EQ(journal, c.journal);
  }
}

TEST_F(PersistentTimerTest, DisablingTheUtilitySavesEveryPersistentTimer) {
  auto timer = Make(10.0f);
  int saves = 0;
  timer->SetOnSave([&](PersistentTimer&) { ++saves; });
  timers.RegisterPersistentTimer(timer, false);
  timers.OnDisable();
  EXPECT_EQ(saves, 1);
  // Equal to the tick because the fake clock stands still between the save and this check.
  EXPECT_EQ(timer->Pause().Value(), clock.UtcNow());
}

TEST(SerializableDateTime, KeepsTheInstantInTheUtcBinaryForm) {
  using namespace std::chrono;
  const auto instant = sys_days(year(2012) / 9 / 5) + hours(13) + milliseconds(250);
  SerializableDateTime value(instant);
  EXPECT_EQ(value.Value(), instant);
  EXPECT_EQ(static_cast<std::uint64_t>(value.binaryValue) >> 62, 1u);  // the UTC kind
  // The mask removes the two kind bits and leaves ticks of 100 ns. The 250 ms therefore appear as
  // the final 2,500,000.
  EXPECT_EQ(value.binaryValue & 0x3FFF'FFFF'FFFF'FFFF, 634'824'468'002'500'000);
  // The ticks count from 0001-01-01: the Unix epoch lies 621355968000000000 ticks after it.
  EXPECT_EQ(SerializableDateTime(sys_days(year(1970) / 1 / 1)).binaryValue & 0x3FFF'FFFF'FFFF'FFFF,
            621'355'968'000'000'000);
}
