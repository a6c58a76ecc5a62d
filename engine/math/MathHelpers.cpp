/*
 * Implements the degree-based maths helpers on top of GLM, whose trigonometry works in radians, so
 * angles are converted at this boundary. Normalize turns near-zero vectors into exact zero, and
 * the rotation builders test for that zero and fall back to identity or another axis. Euler and
 * ToEuler rely on the same order (roll about Z, then pitch about X, then yaw about Y) and must
 * change together.
 */
#include "engine/math/MathHelpers.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {
constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kDegToRad = 0.017453292519943295f;

float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  // Adding 360 to a tiny negative remainder such as -1e-6 rounds to exactly 360 in float, which
  // would break the [0, 360) range.
  if (d >= 360.0f) d = 0;
  return d;
}
}  // namespace

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  const Vector3 delta = target - current;
  const float distance = glm::length(delta);
  // The zero test matters for a negative maxDelta: the first comparison then fails at distance 0,
  // and the division below would give NaN.
  if (distance <= maxDelta || distance == 0.0f) return target;
  return current + delta / distance * maxDelta;
}

float Angle(const Vector3& from, const Vector3& to) {
  const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denominator < 1e-15f) return 0;
  // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
  const float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * kRadToDeg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  const float angle = Angle(from, to);
  return glm::dot(axis, glm::cross(from, to)) < 0 ? -angle : angle;
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 n = Normalize(axis);
  if (n == Vector3(0)) return Quaternion(1, 0, 0, 0);
  return glm::angleAxis(degrees * kDegToRad, n);
}

Quaternion Euler(const Vector3& degrees) {
  return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) * AngleAxis(degrees.z, {0, 0, 1});
}

Vector3 ToEuler(const Quaternion& q) {
  // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  const float x = std::asin(sx);
  float y, z;
  // Within about 0.26 degrees of straight up or down, cos(x) is nearly 0 and both atan2 calls
  // would work on rounding noise.
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: put the whole yaw/roll into y
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 f = Normalize(forward);
  if (f == Vector3(0)) return Quaternion(1, 0, 0, 0);
  Vector3 r = Normalize(glm::cross(up, f));
  // An up parallel to forward gives a zero cross product. Forward (0, 1, 0) then takes X as the
  // helper, and r becomes (0, 0, 1).
  if (r == Vector3(0)) r = Normalize(glm::cross(std::fabs(f.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 0, 1), f));
  if (r == Vector3(0)) r = Normalize(glm::cross(Vector3(0, 1, 0), f));
  const Vector3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, Clamp01(t)); }
Vector3 Rotate(const Quaternion& q, const Vector3& v) { return q * v; }

Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  return glm::translate(Matrix4x4(1), position) * glm::mat4_cast(rotation) * glm::scale(Matrix4x4(1), scale);
}


}  // namespace engine
