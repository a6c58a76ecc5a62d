/*
 * Gives the integer triple its distance, text form, sum and difference, with the arithmetic going
 * through WrappingInt so that overflow is defined.
 */
#include "framework/Utility/Math/VectorInt3.h"

#include "framework/Utility/Math/WrappingInt.h"

namespace vantry::Commons::Utility::Math {

int32_t VectorInt3::Manhattan(VectorInt3 v1, VectorInt3 v2) {
  // (1, 2, 3) and (4, 0, 3) give 3 + 2 + 0 = 5; very distant points can wrap to a negative result.
  return WrappingInt::Add(WrappingInt::Add(WrappingInt::AbsDiff(v1.x, v2.x), WrappingInt::AbsDiff(v1.y, v2.y)),
                          WrappingInt::AbsDiff(v1.z, v2.z));
}

std::string VectorInt3::ToString() const {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
}

VectorInt3 operator+(VectorInt3 a, VectorInt3 b) {
  return {WrappingInt::Add(a.x, b.x), WrappingInt::Add(a.y, b.y), WrappingInt::Add(a.z, b.z)};
}
VectorInt3 operator-(VectorInt3 a, VectorInt3 b) {
  return {WrappingInt::Sub(a.x, b.x), WrappingInt::Sub(a.y, b.y), WrappingInt::Sub(a.z, b.z)};
}

}  // namespace vantry::Commons::Utility::Math
