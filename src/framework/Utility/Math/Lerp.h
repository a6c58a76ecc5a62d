// Interpolation and easing curves of the framework, in single precision. No operation clamps
// `percent`, so values outside [0, 1] extrapolate.
#pragma once

namespace vantry::Commons::Utility::Math {

class Lerp {
 public:
  using Easing = float (*)(float);

  static float Classic(float start, float end, float percent);
  // start + (end - start) * easing(percent); a null easing logs (debug builds) and gives start.
  static float Extended(float start, float end, float percent, Easing easing);

  // Easings that fit Extended.
  static float SinOut(float percent);
  static float SinIn(float percent);
  static float QuadraticIn(float percent);
  static float SmoothStep(float percent);
  static float SmootherStep(float percent);
};

}  // namespace vantry::Commons::Utility::Math
