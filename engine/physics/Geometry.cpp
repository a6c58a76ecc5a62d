/*
 * Answers closest-point, ray and overlap questions for segments, triangles, boxes and round
 * segments (capsules). The segment queries widen float input to double, offer candidate point
 * pairs to Best and narrow the winner into a SegmentClosest, while the ray and box overlap tests
 * stay in float. Functions with LocalBox in their name expect a box centred on the origin and
 * aligned with the axes, so callers bring their points into box space first. No state is kept
 * between calls.
 */
#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace engine::physics::geometry {

namespace {
// The limit below which a float value counts as zero; it is compared with plain direction
// components and with squared lengths alike.
constexpr float kParallelEpsilon = 1e-12f;
using D3 = glm::dvec3;

D3 ToD(const Vector3& v) { return D3(v); }

// Line o + d*t against triangle abc (Moller-Trumbore): the parameter t where it crosses the face.
// With frontOnly, only a line entering the front face (cross(b - a, c - a)) counts.
template <class V>
bool LineCrossesTriangle(const V& o, const V& d, const V& a, const V& b, const V& c, bool frontOnly,
                         typename V::value_type& t) {
  using T = typename V::value_type;
  // The determinant grows with the lengths of d and both edges, so this limit is not a pure angle
  // test.
  const T eps = std::is_same_v<T, double> ? T(1e-18) : T(kParallelEpsilon);
  const V e1 = b - a, e2 = c - a;
  const V h = glm::cross(d, e2);
  const T det = glm::dot(e1, h);  // = -dot(d, cross(e1, e2)): positive toward the front face
  // With frontOnly, a line coming from behind has a negative det and fails together with the
  // parallel ones.
  if (frontOnly ? det <= eps : std::fabs(det) < eps) return false;
  const T inv = T(1) / det;
  const V s = o - a;
  // u and v are the weights of b and c in the crossing point a + e1 * u + e2 * v. In the triangle
  // (0,0,0), (1,0,0), (0,1,0), a crossing at (0.25, 0.5, 0) has u = 0.25 and v = 0.5.
  const T u = glm::dot(s, h) * inv;
  if (u < 0 || u > 1) return false;
  const V qv = glm::cross(s, e1);
  const T v = glm::dot(d, qv) * inv;
  if (v < 0 || u + v > 1) return false;
  // t is not limited here, so it may be negative or very large; callers apply their own range.
  t = glm::dot(e2, qv) * inv;
  return true;
}

bool SegmentCrossesTriangle(const D3& p, const D3& q, const D3& a, const D3& b, const D3& c, D3& hit) {
  double t = 0;
  // The direction is the whole segment, unnormalised, so t from 0 to 1 spans exactly p to q.
  if (!LineCrossesTriangle(p, q - p, a, b, c, false, t) || t < 0 || t > 1) return false;
  hit = p + (q - p) * t;
  return true;
}

// Finds which region of the triangle p projects into: a corner, an edge or the face. The tests run
// in the order a, b, ab, c, ac, bc, face, and the face formula relies on the earlier ones having
// failed.
template <class V>
V ClosestOnTriangle(const V& p, const V& a, const V& b, const V& c, bool* interior) {
  using T = typename V::value_type;
  if (interior) *interior = false;
  const V ab = b - a, ac = c - a, ap = p - a;
  const T d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const V bp = p - b;
  const T d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const T vc = d1 * d4 - d3 * d2;
  // A vc of 0 or less puts p on the outer side of edge ab. With a = (0,0,0), b = (1,0,0), c =
  // (0,1,0) and p = (0.5,-1,0), d1 = 0.5, d3 = -0.5 and vc = -1, so the result is (0.5, 0, 0).
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const V cp = p - c;
  const T d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const T vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const T va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // va, vb and vc are unscaled corner weights, and dividing by their sum makes them add up to 1.
  // Only this path reports interior; points on edges and corners do not.
  const T denominator = T(1) / (va + vb + vc);
  if (interior) *interior = true;
  return a + ab * (vb * denominator) + ac * (vc * denominator);
}

// Finds the nearest pair as c1 = p1 + d1 * s and c2 = p2 + d2 * t, with s and t kept in [0, 1],
// and returns the squared distance. Either segment may have no length.
template <class V>
typename V::value_type ClosestSegments(const V& p1, const V& q1, const V& p2, const V& q2, V& c1, V& c2) {
  using T = typename V::value_type;
  // Compared with squared lengths, so a segment up to 1e-6 long is handled as a point.
  const T eps = T(1e-12);
  const V d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const T a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  T s = 0, t = 0;
  if (a <= eps && e <= eps) {
    c1 = p1;
    c2 = p2;
    return glm::dot(c1 - c2, c1 - c2);
  }
  if (a <= eps) {
    t = std::clamp(f / e, T(0), T(1));
  } else {
    const T c = glm::dot(d1, r);
    if (e <= eps) {
      s = std::clamp(-c / a, T(0), T(1));
    } else {
      const T b = glm::dot(d1, d2);
      const T denominator = a * e - b * b;
      // The denominator is a * e times the squared sine of the angle between the segments, which
      // makes the test independent of their lengths. Parallel segments have no single nearest
      // pair, so s starts at 0 and t follows from it.
      s = denominator > eps * a * e ? std::clamp((b * f - c * e) / denominator, T(0), T(1)) : T(0);
      t = (b * s + f) / e;
      // Clamping t moves the point on the second segment to an endpoint, so s has to be worked out
      // again for that endpoint.
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, T(0), T(1));
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, T(0), T(1));
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
  return glm::dot(c1 - c2, c1 - c2);
}

// The best candidate so far, in double precision.
struct Best {
  double distanceSquared = std::numeric_limits<double>::max();
  D3 onSegment{0}, onOther{0};
  bool interior = false;
  void Consider(const D3& s, const D3& o, bool faceInterior) {
    const double d = glm::dot(s - o, s - o);
    // The strict comparison keeps the earlier candidate on a tie, so the order in which callers
    // offer candidates matters.
    if (d < distanceSquared) *this = {d, s, o, faceInterior};
  }
  SegmentClosest Result() const {
    SegmentClosest r;
    const double distance = std::sqrt(distanceSquared);
    r.distance = static_cast<float>(distance);
    r.onSegment = Vector3(onSegment);
    r.onOther = Vector3(onOther);
    // Coinciding points have no direction between them, so the field is left as initialised
    // instead of becoming NaN.
    if (distance > 0) r.direction = Vector3((onSegment - onOther) / distance);
    r.faceInterior = interior;
    return r;
  }
};
}  // namespace

Vector3 ClosestPointOnSegment(const Vector3& point, const Vector3& a, const Vector3& b) {
  const Vector3 ab = b - a;
  const float lengthSquared = glm::dot(ab, ab);
  // A segment without length is the point a; this also avoids dividing by zero.
  if (lengthSquared <= 0) return a;
  const float t = std::clamp(glm::dot(point - a, ab) / lengthSquared, 0.0f, 1.0f);
  return a + ab * t;
}

Vector3 ClosestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c,
                               bool* interior) {
  return ClosestOnTriangle(p, a, b, c, interior);
}

float ClosestSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2,
                            Vector3& c1, Vector3& c2) {
  return ClosestSegments(p1, q1, p2, q2, c1, c2);
}

SegmentClosest SegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
  Best best;
  D3 c1, c2;
  best.distanceSquared = ClosestSegments(ToD(p1), ToD(q1), ToD(p2), ToD(q2), c1, c2);
  best.onSegment = c1;
  best.onOther = c2;
  return best.Result();
}

SegmentClosest SegmentTriangle(const Vector3& pf, const Vector3& qf, const Vector3& af, const Vector3& bf,
                               const Vector3& cf) {
  const D3 p = ToD(pf), q = ToD(qf), a = ToD(af), b = ToD(bf), c = ToD(cf);
  Best best;
  D3 crossing;
  if (SegmentCrossesTriangle(p, q, a, b, c, crossing)) {
    // The same point on both sides gives distance 0 and no direction, so callers have to get a
    // separating direction another way.
    best.Consider(crossing, crossing, true);
    return best.Result();
  }
  // Endpoints first: over a face they give the face's own normal, which the edges may only tie.
  bool interior = false;
  D3 onTriangle = ClosestOnTriangle(p, a, b, c, &interior);
  best.Consider(p, onTriangle, interior);
  onTriangle = ClosestOnTriangle(q, a, b, c, &interior);
  best.Consider(q, onTriangle, interior);
  // Corner a is repeated at the end so that consecutive entries form the edges ab, bc and ca.
  const D3* corners[4] = {&a, &b, &c, &a};
  for (int i = 0; i < 3; ++i) {
    D3 onSegment, onEdge;
    ClosestSegments(p, q, *corners[i], *corners[i + 1], onSegment, onEdge);
    best.Consider(onSegment, onEdge, false);
  }
  return best.Result();
}

Vector3 ClosestPointOnLocalBox(const Vector3& p, const Vector3& halfExtents) {
  return glm::clamp(p, -halfExtents, halfExtents);
}

SegmentClosest SegmentLocalBox(const Vector3& pf, const Vector3& qf, const Vector3& hf) {
  const D3 p = ToD(pf), q = ToD(qf), h = ToD(hf);
  Best best;
  // Does the segment pass through the box? (slab test)
  const D3 d = q - p;
  // tMin and tMax bound the part of the segment that lies within the slabs handled so far; once
  // they cross, it misses the box.
  double tMin = 0, tMax = 1;
  bool crosses = true;
  for (int axis = 0; axis < 3 && crosses; ++axis) {
    if (std::fabs(d[axis]) < 1e-18) {
      if (p[axis] < -h[axis] || p[axis] > h[axis]) crosses = false;
    } else {
      double t1 = (-h[axis] - p[axis]) / d[axis], t2 = (h[axis] - p[axis]) / d[axis];
      if (t1 > t2) std::swap(t1, t2);
      tMin = std::max(tMin, t1);
      tMax = std::min(tMax, t2);
      if (tMin > tMax) crosses = false;
    }
  }
  if (crosses) {
    // This is the entry point, or p itself when the segment starts inside. From (-3,0,0) to
    // (1,0,0) with half extents of 1, tMin is 0.5 and the point is (-1,0,0).
    const D3 inside = p + d * tMin;
    best.Consider(inside, inside, true);
    return best.Result();
  }
  // Once a crossing is ruled out, a nearest pair can be found at a segment endpoint or on a box
  // edge, so these candidates cover all cases.
  for (const D3* end : {&p, &q}) best.Consider(*end, glm::clamp(*end, -h, h), false);
  // The twelve edges: for each axis, four edges parallel to it.
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (int corner = 0; corner < 4; ++corner) {
      D3 e0, e1;
      e0[axis] = -h[axis];
      e1[axis] = h[axis];
      // The two bits of corner choose the signs on the other two axes, giving the four parallel
      // edges.
      e0[u] = e1[u] = (corner & 1) ? h[u] : -h[u];
      e0[v] = e1[v] = (corner & 2) ? h[v] : -h[v];
      D3 onSegment, onEdge;
      ClosestSegments(p, q, e0, e1, onSegment, onEdge);
      best.Consider(onSegment, onEdge, false);
    }
  }
  // The point on the box lies inside a face when exactly one coordinate sits on the boundary.
  int onBoundary = 0;
  for (int axis = 0; axis < 3; ++axis)
    if (std::fabs(best.onOther[axis]) >= h[axis]) ++onBoundary;
  // This replaces the false flags given above. With half extents of 1, (1, 0.2, 0) lies in a face,
  // while (1, 1, 0) lies on an edge and does not count.
  best.interior = onBoundary == 1;
  return best.Result();
}

bool RayTriangle(const Vector3& o, const Vector3& d, float maxT, const Vector3& a, const Vector3& b,
                 const Vector3& c, float& t) {
  // Only front faces are hit, and t counts in lengths of d. t may be written even when the result
  // is false, so it must be read only after a hit.
  return LineCrossesTriangle(o, d, a, b, c, true, t) && t >= 0 && t <= maxT;
}

bool RayRoundSegment(const Vector3& o, const Vector3& d, float maxT, const Vector3& p, const Vector3& q,
                     float radius, float& t, Vector3& normal) {
  const Vector3 nearest = ClosestPointOnSegment(o, p, q);
  if (glm::dot(o - nearest, o - nearest) <= radius * radius) return false;  // starts inside
  float best = std::numeric_limits<float>::infinity();
  auto sphere = [&](const Vector3& centre) {
    const Vector3 m = o - centre;
    const float b = glm::dot(m, d), c = glm::dot(m, m) - radius * radius;
    // The quadratic is solved with a leading coefficient of 1, so d must have unit length.
    const float discriminant = b * b - c;
    if (discriminant < 0) return;
    const float hit = -b - std::sqrt(discriminant);
    if (hit >= 0 && hit < best) best = hit;
  };
  sphere(p);
  sphere(q);
  const Vector3 axis = q - p;
  const float axisLengthSquared = glm::dot(axis, axis);
  // A segment shorter than this has no usable axis, and the two end spheres alone describe it.
  if (axisLengthSquared > kParallelEpsilon) {
    // Infinite cylinder around the axis, kept where the hit projects inside the segment.
    const Vector3 m = o - p;
    const Vector3 dPerp = d - axis * (glm::dot(d, axis) / axisLengthSquared);
    const Vector3 mPerp = m - axis * (glm::dot(m, axis) / axisLengthSquared);
    const float a = glm::dot(dPerp, dPerp);
    if (a > kParallelEpsilon) {
      const float b = glm::dot(dPerp, mPerp), c = glm::dot(mPerp, mPerp) - radius * radius;
      const float discriminant = b * b - a * c;
      if (discriminant >= 0) {
        // For radius 1 around the segment (0,-1,0) to (0,1,0), a ray from (-3,0,0) along +X has a
        // = 1, b = -3 and c = 8, so hit = 2 and along = 0.5.
        const float hit = (-b - std::sqrt(discriminant)) / a;
        const float along = glm::dot(m + d * hit, axis) / axisLengthSquared;
        if (hit >= 0 && along >= 0 && along <= 1 && hit < best) best = hit;
      }
    }
  }
  if (!(best <= maxT)) return false;
  t = best;
  const Vector3 point = o + d * t;
  // Measuring from the nearest axis point gives the outward normal for the caps and the side with
  // one formula.
  normal = glm::normalize(point - ClosestPointOnSegment(point, p, q));
  return true;
}

bool RayLocalBox(const Vector3& o, const Vector3& d, float maxT, const Vector3& h, float& t, Vector3& normal) {
  // A start inside the box or on its surface is not a hit, unlike in RayAabb.
  if (std::fabs(o.x) <= h.x && std::fabs(o.y) <= h.y && std::fabs(o.z) <= h.z) return false;
  float tMin = 0, tMax = maxT;
  int enterAxis = -1;
  float enterSign = 0;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(d[axis]) < kParallelEpsilon) {
      if (o[axis] < -h[axis] || o[axis] > h[axis]) return false;
      continue;
    }
    float t1 = (-h[axis] - o[axis]) / d[axis], t2 = (h[axis] - o[axis]) / d[axis];
    float sign = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    // The ray enters the box through the last slab it reaches, so the latest t1 decides the face.
    // A ray moving along +X enters at the -X face, hence sign -1.
    if (t1 > tMin) {
      tMin = t1;
      enterAxis = axis;
      enterSign = sign;
    }
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return false;
  }
  if (enterAxis < 0) return false;
  t = tMin;
  normal = Vector3(0);
  normal[enterAxis] = enterSign;
  return true;
}

// invD holds the reciprocals of the direction, infinite where a component is 0. A start within
// such a slab then gives -inf and +inf, which limits nothing. A start inside the box counts as a
// hit.
bool RayAabb(const Vector3& o, const Vector3& invD, float maxT, const Vector3& min, const Vector3& max) {
  float tMin = 0, tMax = maxT;
  for (int axis = 0; axis < 3; ++axis) {
    float t1 = (min[axis] - o[axis]) * invD[axis], t2 = (max[axis] - o[axis]) * invD[axis];
    if (std::isnan(t1) || std::isnan(t2)) {  // 0 * inf: the ray runs in the slab's plane
      if (o[axis] < min[axis] || o[axis] > max[axis]) return false;
      continue;
    }
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return false;
  }
  return true;
}

// Separating axis test over the three face axes of each box and the nine cross products between
// them. A single axis with a gap proves the boxes apart; touching boxes overlap. The axes must be
// unit length and perpendicular within each box.
bool BoxesOverlap(const Vector3& centerA, const glm::mat3& axesA, const Vector3& halfA, const Vector3& centerB,
                  const glm::mat3& axesB, const Vector3& halfB) {
  constexpr float kEpsilon = 1e-6f;
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(axesA[i], axesB[j]);
      // For nearly parallel edges the cross product is almost zero, and rounding alone could look
      // like a gap; the margin prevents that and makes the boxes very slightly larger.
      absR[i][j] = std::fabs(r[i][j]) + kEpsilon;
    }
  const Vector3 offset = centerB - centerA;
  const float t[3] = {glm::dot(offset, axesA[0]), glm::dot(offset, axesA[1]), glm::dot(offset, axesA[2])};
  for (int i = 0; i < 3; ++i) {
    // B's half width projected onto A's axis i. For aligned boxes with half extents of 1 and
    // centres 3 apart on X, 3 exceeds about 2, so they are separate.
    const float rb = halfB[0] * absR[i][0] + halfB[1] * absR[i][1] + halfB[2] * absR[i][2];
    if (std::fabs(t[i]) > halfA[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = halfA[0] * absR[0][j] + halfA[1] * absR[1][j] + halfA[2] * absR[2][j];
    if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + halfB[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = halfA[i1] * absR[i2][j] + halfA[i2] * absR[i1][j];
      const float rb = halfB[j1] * absR[i][j2] + halfB[j2] * absR[i][j1];
      // The axis is A's axis i crossed with B's axis j. It is not normalised, but its length
      // scales both sides equally and cancels out.
      if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace engine::physics::geometry
