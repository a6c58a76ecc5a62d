/*
 * Blends two floats by a fraction, used as it is or first bent by an easing passed as a plain
 * function pointer. The easings here take 0 to 0 and 1 to 1, up to rounding, so the end points
 * stay put.
 */
#include "framework/Utility/Math/Lerp.h"

#include <cmath>
#include <numbers>

#include "framework/Utility/Debug/DebugWrapper.h"

namespace vantry::Commons::Utility::Math {

namespace {
constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
}

float Lerp::Classic(float start, float end, float percent) { return start + (end - start) * percent; }

float Lerp::Extended(float start, float end, float percent, Easing easing) {
  if (easing == nullptr) {
    Debug::DebugWrapper::Log("easing function cannot ve null");
    return start;
  }
  return start + (end - start) * easing(percent);
}

float Lerp::SinOut(float percent) { return std::sin(percent * kHalfPi); }
float Lerp::SinIn(float percent) { return 1.0f - std::cos(percent * kHalfPi); }
float Lerp::QuadraticIn(float percent) { return percent * percent; }
// The slope is zero at both ends; 0.25 gives 0.0625 * 2.5 = 0.15625.
float Lerp::SmoothStep(float percent) { return percent * percent * (3.0f - 2.0f * percent); }
float Lerp::SmootherStep(float percent) {
  return percent * percent * percent * (percent * (6.0f * percent - 15.0f) + 10.0f);
}

}  // namespace vantry::Commons::Utility::Math
