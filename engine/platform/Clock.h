// Wall-clock and real-time sources: UTC now, the local calendar date/time, and a monotonic
// real-time counter. Each goes through a replaceable source so tests (tests/fakes/FakeClock.h)
// and headless runs (a virtual real time advanced by the loop) are deterministic.
#pragma once
#include <chrono>
#include <functional>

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

  // Seconds since the process started, monotonic, never affected by wall-clock changes. The loop
  // may replace it with a virtual time for headless runs; an empty function restores the default.
  static double RealTimeSeconds();
  static void SetRealTimeSource(std::function<double()> source);

  // Tests: back to the system clock and the default real-time source.
  static void ResetForTests();
};

}  // namespace engine
