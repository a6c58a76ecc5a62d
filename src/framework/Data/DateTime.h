// A date-time as the save file holds it: 100 ns ticks since 0001-01-01 plus the kind bits
// (0 unspecified, 1 UTC, 2 local, 3 local in an ambiguous daylight-saving hour).
#pragma once
#include <cstdint>

namespace vantry::Commons::Data {

struct DateTime {
  static constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;
  enum Kind : uint8_t { Unspecified = 0, Utc = 1, Local = 2, LocalAmbiguous = 3 };

  int64_t ticks = 0;
  uint8_t kind = Unspecified;

  // The 64-bit form of the file: ticks in the low 62 bits, the kind in the top two.
  uint64_t ToBinary() const { return (static_cast<uint64_t>(ticks) & kTicksMask) | (uint64_t{kind} << 62); }
  static DateTime FromBinary(uint64_t raw) {
    return DateTime{static_cast<int64_t>(raw & kTicksMask), static_cast<uint8_t>(raw >> 62)};
  }
  bool operator==(const DateTime&) const = default;
};

}  // namespace vantry::Commons::Data
