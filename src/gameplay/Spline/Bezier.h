// The maths of one cubic Bezier segment (four control points p0..p3, parameter t clamped to
// [0, 1]) and its resampling into points spaced evenly along the curve.
#pragma once
#include <vector>

#include "engine/math/Math.h"

namespace vantry::Commons::Extras::Spline {

class Bezier {
 public:
  using Vector3 = engine::Vector3;

  // One resampled segment; all six lists have the same length.
  struct Samples {
    std::vector<Vector3> points, derivatives, tangents;
    std::vector<float> lengths;
    std::vector<Vector3> normals, radials;
  };

  static Vector3 GetPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t);
  static Vector3 GetFirstDerivative(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                    float t);
  // Chord plus half the control polygon: never below the true length.
  static float GetLengthEstimation(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3);
  // Outputs every segmentLength along the chord polyline of ceil(estimate * accuracy) parameter
  // steps; p0 is not output, p3 always is (last). A segment without length gives empty lists.
  // After an overshoot the output's derivative is taken at the stepped-back t. Throws
  // std::invalid_argument for points that are not finite or a segment too long to sample, and
  // std::runtime_error when the coordinates are too large for the spacing to make progress.
  static Samples RenderBezierByLength(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                      float segmentLength, float accuracy);
  // The same, appended to existing lists (their lengths continue from lengthOffset).
  static void RenderBezierByLength(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                   float segmentLength, float accuracy, Samples& appendTo, float lengthOffset);
};

}  // namespace vantry::Commons::Extras::Spline
