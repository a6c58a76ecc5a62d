// Closest-point, overlap and ray tests of the collision layer. Spheres and capsules are "round
// segments" (a segment p-q with a radius; a sphere has p == q). Boxes are oriented (centre,
// rotation, half extents). Triangles are one-sided for rays: the front is cross(b - a, c - a).
#pragma once
#include "engine/math/Math.h"

namespace engine::physics::geometry {

// Closest points of a segment and another shape, computed in double precision so that the
// direction between them is exact enough to tell a face contact from an edge contact.
struct SegmentClosest {
  float distance = 0;
  Vector3 onSegment{0}, onOther{0};
  Vector3 direction{0};       // unit, from onOther to onSegment; zero when they touch
  bool faceInterior = false;  // the point on the other shape lies inside a face
};

Vector3 ClosestPointOnSegment(const Vector3& point, const Vector3& a, const Vector3& b);
// Closest point on triangle abc; `interior` tells whether it lies strictly inside the face.
Vector3 ClosestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c,
                               bool* interior = nullptr);
// Closest points of segments p1-q1 and p2-q2; returns the squared distance.
float ClosestSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2,
                            Vector3& c1, Vector3& c2);
SegmentClosest SegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2);
SegmentClosest SegmentTriangle(const Vector3& p, const Vector3& q, const Vector3& a, const Vector3& b,
                               const Vector3& c);
// Segment against an axis-aligned box centred at the origin (inputs in the box's frame).
SegmentClosest SegmentLocalBox(const Vector3& p, const Vector3& q, const Vector3& halfExtents);
Vector3 ClosestPointOnLocalBox(const Vector3& p, const Vector3& halfExtents);

// Ray tests return true and the distance t along the unit direction `d` when the ray enters the
// shape within [0, maxT]; a ray starting inside a shape does not hit it.
bool RayTriangle(const Vector3& o, const Vector3& d, float maxT, const Vector3& a, const Vector3& b,
                 const Vector3& c, float& t);
bool RayRoundSegment(const Vector3& o, const Vector3& d, float maxT, const Vector3& p, const Vector3& q,
                     float radius, float& t, Vector3& normal);
bool RayLocalBox(const Vector3& o, const Vector3& d, float maxT, const Vector3& halfExtents, float& t,
                 Vector3& normal);
// Ray against an axis-aligned box that may contain the origin (for tree traversal).
bool RayAabb(const Vector3& o, const Vector3& invD, float maxT, const Vector3& min, const Vector3& max);

// Separating-axis test of two oriented boxes.
bool BoxesOverlap(const Vector3& centerA, const glm::mat3& axesA, const Vector3& halfA, const Vector3& centerB,
                  const glm::mat3& axesB, const Vector3& halfB);

}  // namespace engine::physics::geometry
