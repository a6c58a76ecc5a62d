// The wall clock: UTC now and the local calendar date/time, through a replaceable source so tests
// (tests/fakes/FakeClock.h) are deterministic. The monotonic real-time counter is engine::Time's
// (Time::RealtimeSinceStartup, replaced by a virtual one in headless runs).
#pragma once
#include <chrono>

namespace engine {

class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // A broken-down calendar time. month 1..12, day 1..31, hour 0..23, millisecond 0..999.
  struct DateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    bool operator==(const DateTime&) const = default;
  };

  // Where the wall clock comes from. The default reads the system clock and the local time zone.
  class Source {
   public:
    virtual ~Source() = default;
    virtual TimePoint UtcNow() const = 0;
    // The local calendar time at `utc` (the time zone's offset and daylight saving applied).
    virtual DateTime ToLocal(TimePoint utc) const = 0;
  };

  static TimePoint UtcNow();
  static DateTime LocalNow();
  // The calendar time in UTC of `t` (no time zone), e.g. for file names and logs.
  static DateTime ToUtcDateTime(TimePoint t);

  // Replaces the wall clock; the caller keeps `source` alive until it restores nullptr (the system).
  static void SetSource(const Source* source);

  // Tests (also part of ResetEngineForTests): back to the system clock.
  static void ResetForTests();
};

}  // namespace engine
