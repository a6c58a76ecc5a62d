// Time of first touch of a sphere moving along a ray, against the collision layer's shapes. Round
// shapes are exact; boxes and triangles use conservative advancement on the closest-point
// distance, accurate to kTolerance. A shape the sphere touches at the start is not hit.
#pragma once
#include "engine/math/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine::physics {

class TriangleMesh;

class SphereSweep {
 public:
  static constexpr float kTolerance = 1e-4f;

  struct Hit {
    float distance = 0;
    Vector3 point{0};   // first touching point on the shape
    Vector3 normal{0};  // from the shape towards the sphere's centre at the touch
  };

  // `direction` is unit length.
  SphereSweep(const Vector3& origin, const Vector3& direction, float radius, float maxDistance)
      : o_(origin), d_(direction), r_(radius), maxT_(maxDistance) {}

  // A segment p-q with a radius (a sphere when p == q).
  bool RoundSegment(const Vector3& p, const Vector3& q, float radius, Hit& hit) const;
  bool Box(const Pose& pose, const Vector3& halfExtents, Hit& hit) const;
  // Triangles facing the motion only, as rays see them.
  bool Mesh(const Pose& pose, const TriangleMesh& mesh, Hit& hit) const;

 private:
  // Conservative advancement against a convex shape given by its closest-point function.
  template <class Closest>
  bool Advance(Closest&& closest, float maxT, Hit& hit) const;

  Vector3 o_, d_;
  float r_, maxT_;
};

}  // namespace engine::physics
