/*
 * Gives the integer pair its distance, text form, sum and difference, with the arithmetic going
 * through WrappingInt.
 */
#include "framework/Utility/Math/VectorInt2.h"

#include "framework/Utility/Math/WrappingInt.h"

namespace vantry::Commons::Utility::Math {

int32_t VectorInt2::Manhattan(VectorInt2 v1, VectorInt2 v2) {
  // (1, 2) and (4, -2) give 3 + 4 = 7. The sum can wrap to a negative number for points very far
  // apart.
  return WrappingInt::Add(WrappingInt::AbsDiff(v1.x, v2.x), WrappingInt::AbsDiff(v1.y, v2.y));
}

std::string VectorInt2::ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

VectorInt2 operator+(VectorInt2 a, VectorInt2 b) { return {WrappingInt::Add(a.x, b.x), WrappingInt::Add(a.y, b.y)}; }
VectorInt2 operator-(VectorInt2 a, VectorInt2 b) { return {WrappingInt::Sub(a.x, b.x), WrappingInt::Sub(a.y, b.y)}; }

}  // namespace vantry::Commons::Utility::Math
