/*
 * Turns instants into calendar fields, in UTC or local time. Current time and local conversion go
 * through one source pointer, which is the system source unless replaced, while UTC conversion of
 * a given instant does not use the source. Both system conversions round down to whole seconds and
 * add the milliseconds separately.
 */
#include "engine/platform/Clock.h"

#include <ctime>

#include "engine/core/Loop.h"

namespace engine {
namespace {

Clock::DateTime FromTm(const std::tm& tm, Clock::TimePoint t) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
  // The remainder of a negative count is negative in C++, so it is shifted into 0..999: 1 ms
  // before 1970 gives -1, then 999, matching the floored second 23:59:59.
  const int millisecond = static_cast<int>(((ms % 1000) + 1000) % 1000);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millisecond};
}

// time_t floor of a time point, so instants before 1970 keep the right second.
std::time_t FloorSeconds(Clock::TimePoint t) {
  return static_cast<std::time_t>(
      std::chrono::floor<std::chrono::seconds>(t.time_since_epoch()).count());
}

class SystemSource final : public Clock::Source {
 public:
  Clock::TimePoint UtcNow() const override { return std::chrono::system_clock::now(); }
  Clock::DateTime ToLocal(Clock::TimePoint utc) const override {
    const std::time_t seconds = FloorSeconds(utc);
    std::tm tm{};
    localtime_r(&seconds, &tm);
    return FromTm(tm, utc);
  }
};

const SystemSource g_system;
const Clock::Source* g_source = &g_system;

const bool g_resetRegistered = (AddEngineReset([] { Clock::ResetForTests(); }), true);

}  // namespace

Clock::TimePoint Clock::UtcNow() { return g_source->UtcNow(); }
Clock::DateTime Clock::LocalNow() { return g_source->ToLocal(g_source->UtcNow()); }

Clock::DateTime Clock::ToUtcDateTime(TimePoint t) {
  const std::time_t seconds = FloorSeconds(t);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  return FromTm(tm, t);
}

void Clock::SetSource(const Source* source) { g_source = source != nullptr ? source : &g_system; }

void Clock::ResetForTests() { SetSource(nullptr); }

}  // namespace engine
