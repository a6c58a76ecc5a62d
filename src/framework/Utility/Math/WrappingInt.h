// 32-bit two's-complement arithmetic without signed-overflow undefined behaviour, for the integer
// vector records.
#pragma once
#include <cstdint>

namespace vantry::Commons::Utility::Math::WrappingInt {

inline int32_t Add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t Sub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
// |a - b| with the difference taken modulo 2^32, as the wrapped subtraction gives it.
inline int32_t AbsDiff(int32_t a, int32_t b) {
  const int32_t d = Sub(a, b);
  return d < 0 ? Sub(0, d) : d;
}

}  // namespace vantry::Commons::Utility::Math::WrappingInt
