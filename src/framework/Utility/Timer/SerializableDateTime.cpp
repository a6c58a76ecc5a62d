/*
 * Converts between system_clock instants and the packed number by moving the epoch and masking the
 * kind bits; both directions must use the same constants, or saved values change meaning.
 */
#include "framework/Utility/Timer/SerializableDateTime.h"

namespace vantry::Commons::Utility::Timer {
namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
constexpr std::int64_t kTicksAtUnixEpoch = 621'355'968'000'000'000;  // 0001-01-01 to 1970-01-01
constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr std::uint64_t kUtcKind = 1ull << 62;

}  // namespace

SerializableDateTime::TimePoint SerializableDateTime::Value() const {
  const auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(binaryValue) & kTicksMask);
  return TimePoint(std::chrono::duration_cast<TimePoint::duration>(Ticks(ticks - kTicksAtUnixEpoch)));
}

void SerializableDateTime::SetValue(TimePoint value) {
  // One second after the Unix epoch becomes 621,355,968,010,000,000 ticks before the kind bit is
  // added. Anything finer than a tick is cut off.
  const std::int64_t ticks = std::chrono::duration_cast<Ticks>(value.time_since_epoch()).count() + kTicksAtUnixEpoch;
  binaryValue = static_cast<std::int64_t>((static_cast<std::uint64_t>(ticks) & kTicksMask) | kUtcKind);
}

}  // namespace vantry::Commons::Utility::Timer
