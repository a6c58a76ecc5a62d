// A date-time kept as one 64-bit number for save records: 100-nanosecond ticks since
// 0001-01-01 in the low 62 bits and the kind (1 = UTC) in the top two bits.
#pragma once
#include <chrono>
#include <cstdint>

namespace vantry::Commons::Utility::Timer {

class SerializableDateTime {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  SerializableDateTime() = default;
  explicit SerializableDateTime(TimePoint value) { SetValue(value); }

  std::int64_t binaryValue = 0;

  // The stored instant (the ticks are read as UTC whatever the kind bits say).
  TimePoint Value() const;
  // Stores `value` with the UTC kind.
  void SetValue(TimePoint value);
};

}  // namespace vantry::Commons::Utility::Timer
