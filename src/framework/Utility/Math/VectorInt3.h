// A serialisable triple of 32-bit integers; arithmetic wraps around.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace vantry::Commons::Utility::Math {

struct VectorInt3 {
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;

  constexpr VectorInt3() = default;
  constexpr VectorInt3(int32_t x_, int32_t y_, int32_t z_) : x(x_), y(y_), z(z_) {}

  // Sum of the absolute component differences, wrapped to 32 bits.
  static int32_t Manhattan(VectorInt3 v1, VectorInt3 v2);
  // "(x, y, z)".
  std::string ToString() const;
  // XOR ignores the order of the components, and two equal ones cancel out: (5, 5, 7) hashes to 7.
  int32_t GetHashCode() const { return x ^ y ^ z; }

  friend bool operator==(VectorInt3, VectorInt3) = default;
  friend VectorInt3 operator+(VectorInt3 a, VectorInt3 b);
  friend VectorInt3 operator-(VectorInt3 a, VectorInt3 b);

  // Hands each component to the visitor f under its field name.
  template <class F>
  static void Describe(F& f) {
    f.Field("x", &VectorInt3::x);
    f.Field("y", &VectorInt3::y);
    f.Field("z", &VectorInt3::z);
  }
};

}  // namespace vantry::Commons::Utility::Math

// Lets the vector be a key in unordered containers; equal vectors give equal hashes, as those
// require.
template <>
struct std::hash<vantry::Commons::Utility::Math::VectorInt3> {
  size_t operator()(vantry::Commons::Utility::Math::VectorInt3 v) const noexcept {
    // Going through uint32_t stops a negative hash from being sign-extended where size_t is 64
    // bits wide.
    return static_cast<size_t>(static_cast<uint32_t>(v.GetHashCode()));
  }
};
