/*
 * Finds how far a sphere can travel before it first touches a shape. Round shapes need one ray
 * test against the shape widened by the sphere's radius, while boxes and triangles are approached
 * step by step in Advance. Box keeps the sweep in world space and converts points inside its
 * closest-point function; Mesh carries the whole sweep into the mesh's frame and turns the nearest
 * hit back.
 */
#include "engine/physics/SphereSweep.h"

#include <cmath>
#include <limits>

#include "engine/physics/Geometry.h"
#include "engine/physics/TriangleMesh.h"

namespace engine::physics {

namespace g = geometry;

namespace {
constexpr int kMaxIterations = 64;
}

template <class Closest>
bool SphereSweep::Advance(Closest&& closest, float maxT, Hit& hit) const {
  float t = 0;
  for (int i = 0; i < kMaxIterations; ++i) {
    const Vector3 centre = o_ + d_ * t;
    const Vector3 onShape = closest(centre);
    // The sphere can move this far in any direction without passing into the shape: a centre 5
    // away with radius 1 may step by 4.
    const float gap = glm::length(centre - onShape) - r_;
    if (gap <= kTolerance) {
      if (i == 0) return false;  // touching at the start
      hit.distance = t;
      hit.point = onShape;
      const Vector3 away = centre - onShape;
      const float length = glm::length(away);
      // A centre exactly on the shape leaves no direction to normalize, so the normal opposes the
      // motion.
      hit.normal = length > 0 ? away / length : -d_;
      return true;
    }
    t += gap;
    if (t > maxT) return false;
  }
  // Running out of iterations counts as a miss.
  return false;
}

bool SphereSweep::RoundSegment(const Vector3& p, const Vector3& q, float radius, Hit& hit) const {
  float t = 0;
  Vector3 normal(0);
  if (!g::RayRoundSegment(o_, d_, maxT_, p, q, radius + r_, t, normal)) return false;
  hit.distance = t;
  hit.normal = normal;
  hit.point = o_ + d_ * t - normal * r_;
  return true;
}

bool SphereSweep::Box(const Pose& pose, const Vector3& halfExtents, Hit& hit) const {
  const Quaternion inverse = glm::conjugate(pose.rotation);
  auto closest = [&](const Vector3& world) {
    const Vector3 local = inverse * (world - pose.position);
    return pose.position + pose.rotation * g::ClosestPointOnLocalBox(local, halfExtents);
  };
  return Advance(closest, maxT_, hit);
}

bool SphereSweep::Mesh(const Pose& pose, const TriangleMesh& mesh, Hit& hit) const {
  const Quaternion inverse = glm::conjugate(pose.rotation);
  const Vector3 localOrigin = inverse * (o_ - pose.position);
  const Vector3 localDirection = inverse * d_;
  Aabb swept{localOrigin, localOrigin};
  swept.Grow(localOrigin + localDirection * maxT_);
  swept = swept.Expanded(r_);
  const SphereSweep local(localOrigin, localDirection, r_, maxT_);
  bool found = false;
  Hit best;
  best.distance = std::numeric_limits<float>::max();
  const auto& triangles = mesh.Triangles();
  mesh.Query(swept, [&](uint32_t index) {
    const TriangleMesh::Triangle& tri = triangles[index];
    if (glm::dot(tri.normal, localDirection) >= 0) return true;  // seen from behind
    Hit h;
    auto closest = [&](const Vector3& p) { return g::ClosestPointOnTriangle(p, tri.a, tri.b, tri.c); };
    // The best distance so far is the limit for later triangles, so their advance ends once they
    // cannot be nearer.
    if (local.Advance(closest, std::min(maxT_, best.distance), h) && h.distance < best.distance) {
      best = h;
      found = true;
    }
    return true;
  });
  if (!found) return false;
  // Rotation and translation keep lengths, so the distance needs no conversion.
  hit.distance = best.distance;
  hit.point = pose.position + pose.rotation * best.point;
  hit.normal = pose.rotation * best.normal;
  return true;
}

}  // namespace engine::physics
