/*
 * Checks how time points become calendar time and how a fake clock takes the system clock's place.
 * The clock is static state: a FakeClock drives it while in scope, and the fixture resets it after
 * each test.
 */
#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

#include "fakes/CaseNames.h"
#include "fakes/FakeClock.h"

namespace {

using engine::Clock;
using fakes::FakeClock;

class ClockTest : public ::testing::Test {
 protected:
  ~ClockTest() override { Clock::ResetForTests(); }
};

TEST_F(ClockTest, FakeClockDrivesUtcAndLocalTime) {
  // 23:30 plus the offset of 60 minutes is 00:30 on the next day, so day, month and year all
  // change.
  FakeClock clock(FakeClock::FromUtc(2024, 12, 31, 23, 30, 0, 250), std::chrono::minutes(60));
  EXPECT_EQ(Clock::ToUtcDateTime(Clock::UtcNow()), (Clock::DateTime{2024, 12, 31, 23, 30, 0, 250}));
  EXPECT_EQ(Clock::LocalNow(), (Clock::DateTime{2025, 1, 1, 0, 30, 0, 250})) << "local time crosses the new year";
  // 250 + 800 = 1050 ms, which carries into the seconds and leaves 50.
  clock.Advance(std::chrono::milliseconds(800));
  EXPECT_EQ(Clock::LocalNow(), (Clock::DateTime{2025, 1, 1, 0, 30, 1, 50}));
}

struct UtcCase {
  std::int64_t millisecondsSinceEpoch;
  Clock::DateTime expected;
};
void PrintTo(const UtcCase& c, std::ostream* os) { *os << c.millisecondsSinceEpoch << " ms"; }

class ClockUtc : public ClockTest, public ::testing::WithParamInterface<UtcCase> {};

TEST_P(ClockUtc, BreaksTimePointsIntoCalendarTime) {
  const Clock::TimePoint t{std::chrono::milliseconds(GetParam().millisecondsSinceEpoch)};
  EXPECT_EQ(Clock::ToUtcDateTime(t), GetParam().expected);
}

// One millisecond before the epoch must round down to 23:59:59.999; rounding toward zero would
// stay in 1970. 2000 is a century year with a leap day.
INSTANTIATE_TEST_SUITE_P(Instants, ClockUtc,
                         ::testing::Values(UtcCase{0, {1970, 1, 1, 0, 0, 0, 0}},
                                           UtcCase{951782400123, {2000, 2, 29, 0, 0, 0, 123}},
                                           UtcCase{-1, {1969, 12, 31, 23, 59, 59, 999}},
                                           UtcCase{4102444799999, {2099, 12, 31, 23, 59, 59, 999}}),
                         fakes::NameFromPrint());

TEST_F(ClockTest, SystemClockIsBackAfterTheFakeGoes) {
  {
    FakeClock clock(FakeClock::FromUtc(2001, 1, 1, 0, 0, 0));
    EXPECT_EQ(Clock::ToUtcDateTime(Clock::UtcNow()).year, 2001);
  }
  EXPECT_GE(Clock::ToUtcDateTime(Clock::UtcNow()).year, 2024);
}

}  // namespace
