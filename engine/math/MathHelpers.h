// Engine-style maths helpers over the types of Math.h. Angles are in degrees; a vector is
// "zero" below 1e-5 in length, and normalising it gives the zero vector.
#pragma once
#include "engine/math/Math.h"

namespace engine {

inline constexpr float kNormalizeEpsilon = 1e-5f;
inline const Vector3 kUp{0, 1, 0};
inline const Vector3 kRight{1, 0, 0};
inline const Vector3 kForward{0, 0, 1};

float Clamp01(float value);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped to [0, 1]
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);

// Zero for |v| <= kNormalizeEpsilon.
inline Vector3 Normalize(const Vector3& v) {
  const float length = glm::length(v);
  return length > kNormalizeEpsilon ? v / length : Vector3(0);
}
float Angle(const Vector3& from, const Vector3& to);  // unsigned, 0 when either is ~zero
// Angle from `from` to `to` with the sign of axis . (from x to): positive is a rotation by the
// usual axis-angle formula about `axis`.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation about Z, then X, then Y (q = qy * qx * qz), as the scene files give Euler angles.
Quaternion Euler(const Vector3& degrees);
Vector3 ToEuler(const Quaternion& q);  // each angle in [0, 360)
// Rotation whose +Z is `forward` and whose +Y is as close to `up` as possible; identity for a zero
// forward; a forward parallel to `up` picks a side axis of its own.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped to [0, 1]
Vector3 Rotate(const Quaternion& q, const Vector3& v);

Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
inline Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& p) { return Vector3(m * Vector4(p, 1)); }
// Rotation and scale only.
inline Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& v) { return Vector3(m * Vector4(v, 0)); }

}  // namespace engine
