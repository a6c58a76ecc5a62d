// A serialisable pair of 32-bit integers; arithmetic wraps around.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace vantry::Commons::Utility::Math {

struct VectorInt2 {
  int32_t x = 0;
  int32_t y = 0;

  constexpr VectorInt2() = default;
  constexpr VectorInt2(int32_t x_, int32_t y_) : x(x_), y(y_) {}

  // Sum of the absolute component differences.
  static int32_t Manhattan(VectorInt2 v1, VectorInt2 v2);
  // "(x, y)", for example "(3, -1)".
  std::string ToString() const;
  // x XOR y, so (1, 2) and (2, 1) share a hash.
  int32_t GetHashCode() const { return x ^ y; }

  friend bool operator==(VectorInt2, VectorInt2) = default;
  friend VectorInt2 operator+(VectorInt2 a, VectorInt2 b);
  friend VectorInt2 operator-(VectorInt2 a, VectorInt2 b);

  template <class F>
  static void Describe(F& f) {
    f.Field("x", &VectorInt2::x);
    f.Field("y", &VectorInt2::y);
  }
};

}  // namespace vantry::Commons::Utility::Math

template <>
struct std::hash<vantry::Commons::Utility::Math::VectorInt2> {
  size_t operator()(vantry::Commons::Utility::Math::VectorInt2 v) const noexcept {
    return static_cast<size_t>(static_cast<uint32_t>(v.GetHashCode()));
  }
};
