#include "gameplay/Spline/Bezier.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/math/MathHelpers.h"

namespace vantry::Commons::Extras::Spline {

using engine::Normalize;

namespace {
// Parameter steps of one segment at most (a 10 000-unit segment at the game's accuracy).
constexpr float kMaxParameterSteps = 1.5e6f;
// Overshoots in a row that do not move the sampling point.
constexpr int kMaxStalls = 8;
}  // namespace

Bezier::Vector3 Bezier::GetPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float u = 1 - t;
  return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

Bezier::Vector3 Bezier::GetFirstDerivative(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                           const Vector3& p3, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float u = 1 - t;
  return 3 * u * u * (p1 - p0) + 6 * u * t * (p2 - p1) + 3 * t * t * (p3 - p2);
}

float Bezier::GetLengthEstimation(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3) {
  return glm::length(p3 - p0) + 0.5f * (glm::length(p1 - p0) + glm::length(p2 - p1) + glm::length(p3 - p2));
}

Bezier::Samples Bezier::RenderBezierByLength(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                             const Vector3& p3, float segmentLength, float accuracy) {
  Samples out;
  RenderBezierByLength(p0, p1, p2, p3, segmentLength, accuracy, out, 0);
  return out;
}

void Bezier::RenderBezierByLength(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                  float segmentLength, float accuracy, Samples& out, float lengthOffset) {
  const float estimate = GetLengthEstimation(p0, p1, p2, p3) * accuracy;
  if (!std::isfinite(estimate) || !(segmentLength > 0) || !std::isfinite(segmentLength))
    throw std::invalid_argument("Bezier segment cannot be sampled: its points or the spacing are not finite");
  if (!(estimate > 0)) return;
  if (estimate > kMaxParameterSteps)
    throw std::invalid_argument("Bezier segment too long to sample: " + std::to_string(estimate) +
                                " parameter steps, at most " + std::to_string(kMaxParameterSteps));
  const int steps = static_cast<int>(std::ceil(estimate));
  const float step = 1.0f / static_cast<float>(steps);
  // Room for this segment's outputs (at most one per parameter step), growing geometrically when
  // the caller has not reserved for all its segments.
  const size_t capacity = out.points.size() + static_cast<size_t>(steps) + 1;
  auto room = [capacity](auto& list) {
    if (list.capacity() < capacity) list.reserve(std::max(capacity, 2 * list.capacity()));
  };
  room(out.points);
  room(out.derivatives);
  room(out.tangents);
  room(out.lengths);
  room(out.normals);
  room(out.radials);

  // Power-basis coefficients for the many evaluations of the loop; t = 1 gives p3 exactly.
  const Vector3 c1 = 3.0f * (p1 - p0), c2 = 3.0f * (p2 - 2.0f * p1 + p0), c3 = p3 - 3.0f * p2 + 3.0f * p1 - p0;
  const Vector3 d0 = c1, d1 = 2.0f * c2, d2 = 3.0f * c3;
  auto point = [&](float t) { return t >= 1 ? p3 : p0 + t * (c1 + t * (c2 + t * c3)); };
  auto derivative = [&](float t) { return d0 + t * (d1 + t * d2); };
  const Vector3 tangent0 = Normalize(derivative(step));
  Vector3 radial = glm::cross(tangent0, engine::kUp);
  float previousTangentY = tangent0.y;
  Vector3 previous = p0, last = p0;
  float accumulated = 0, total = 0;
  // Every output moves at least one spacing along the polyline, so a segment gives at most this
  // many; more means the points are too far out for the spacing to show in float (no progress).
  const size_t maxOutputs = static_cast<size_t>(estimate / accuracy / segmentLength) + static_cast<size_t>(steps) + 2;
  size_t outputs = 0;
  int stalls = 0;
  // An integer step index, so that the last evaluation is exactly t = 1 whatever the rounding.
  int i = 1;
  while (i <= steps) {
    const float t = i == steps ? 1.0f : static_cast<float>(i) * step;
    const Vector3 q = point(t);
    const float chord = glm::length(q - previous);
    accumulated += chord;
    bool again = false;
    if (accumulated > segmentLength) {
      // A chord longer than the spacing yields several outputs: evaluate the same t again. (The
      // chord is longer than the overshoot, so it is not zero.)
      const Vector3 steppedBack = q + (accumulated - segmentLength) * ((previous - q) / chord);
      // Once in a while rounding lands it back on the previous point; again and again means the
      // coordinates are too large for the spacing to show in float.
      if (steppedBack != previous)
        stalls = 0;
      else if (++stalls > kMaxStalls)
        throw std::runtime_error(
            "Bezier segment cannot be sampled: its coordinates are too large for a spacing of " +
            std::to_string(segmentLength));
      previous = steppedBack;
      again = true;
    } else {
      previous = q;
    }
    if (accumulated >= segmentLength || i == steps) {
      total += glm::length(previous - last);
      out.lengths.push_back(total + lengthOffset);
      out.points.push_back(previous);
      if (++outputs > maxOutputs)
        throw std::runtime_error("Bezier segment cannot be sampled: no progress along the curve");
      // After an overshoot the round is taken again from the stepped-back t.
      const Vector3 d = derivative(again ? t - step : t);
      const Vector3 tangent = Normalize(d);
      Vector3 normal;
      if (std::fabs(tangent.y - previousTangentY) < 0.01f) {
        radial = glm::cross(tangent, engine::kUp);
        normal = engine::kUp;
      } else {
        normal = glm::cross(radial, tangent);
      }
      out.radials.push_back(radial);
      out.normals.push_back(normal);
      out.derivatives.push_back(d);
      out.tangents.push_back(tangent);
      last = previous;
      accumulated = 0;
      previousTangentY = tangent.y;
    }
    if (!again) ++i;
  }
}

}  // namespace vantry::Commons::Extras::Spline
