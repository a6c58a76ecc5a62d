// A wall clock for tests: UTC time set by hand, local time a fixed offset from it. Installs
// itself on construction and restores the system clock when destroyed.
#pragma once
#include <chrono>

#include "engine/platform/Clock.h"

namespace fakes {

class FakeClock final : public engine::Clock::Source {
 public:
  // Starts at 2024-03-10 12:00:00 UTC, local time equal to UTC.
  FakeClock() : FakeClock(FromUtc(2024, 3, 10, 12, 0, 0)) {}
  // Starts at `utc` with the local zone `localOffset` east of UTC.
  explicit FakeClock(engine::Clock::TimePoint utc, std::chrono::minutes localOffset = std::chrono::minutes(0))
      : now_(utc), offset_(localOffset) {
    engine::Clock::SetSource(this);
  }
  ~FakeClock() override { engine::Clock::SetSource(nullptr); }
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  void Set(engine::Clock::TimePoint utc) { now_ = utc; }
  void Advance(std::chrono::milliseconds by) { now_ += by; }
  void SetLocalOffset(std::chrono::minutes offset) { offset_ = offset; }

  engine::Clock::TimePoint UtcNow() const override { return now_; }
  engine::Clock::DateTime ToLocal(engine::Clock::TimePoint utc) const override {
    return engine::Clock::ToUtcDateTime(utc + offset_);
  }

  static engine::Clock::TimePoint FromUtc(int year, unsigned month, unsigned day, int hour, int minute,
                                          int second, int millisecond = 0) {
    const std::chrono::sys_days date{std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day)};
    return engine::Clock::TimePoint(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
           std::chrono::seconds(second) + std::chrono::milliseconds(millisecond);
  }

 private:
  engine::Clock::TimePoint now_;
  std::chrono::minutes offset_;
};

}  // namespace fakes
