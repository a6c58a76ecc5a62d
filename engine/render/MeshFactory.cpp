/*
 * Generates primitive and swept meshes by collecting vertices and triangles in a Builder, which
 * Build moves into a Mesh. Round shapes are made of rings of vertices joined in pairs by Strip.
 * The generators supply outward vertex normals and leave winding to Triangle, so they may list
 * corners in either direction. Every vertex therefore needs its normal before a triangle uses it.
 * Counts too small to enclose a volume are raised to a minimum.
 */
#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

struct Builder {
  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> indices;

  // Returns the new vertex's index, which callers keep to form triangles. The three vectors grow
  // together, so one index is valid in all of them.
  uint32_t Add(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    return static_cast<uint32_t>(positions.size() - 1);
  }
  // Adds a triangle wound so that its face normal agrees with the vertex normals; zero-area
  // triangles (at poles, or between coinciding rings) are left out.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const glm::vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    if (glm::dot(face, face) <= 0.0f) return;
    // Swapping two corners reverses the face. Quad, for instance, lists its corners so that their
    // cross product points to +z while its normals point to -z, so both its triangles are swapped
    // here.
    if (glm::dot(face, normals[a] + normals[b] + normals[c]) < 0.0f) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
  }
  // Corners must go round the outline in order, since the quad is split along the diagonal from a
  // to c.
  void QuadFace(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  // Connects ring r to ring r + 1, both with (columns + 1) vertices starting at base indices.
  void Strip(uint32_t ringA, uint32_t ringB, int columns) {
    for (int j = 0; j < columns; ++j) {
      const uint32_t a = ringA + j, b = ringA + j + 1, c = ringB + j + 1, d = ringB + j;
      Triangle(a, b, c);
      Triangle(a, c, d);
    }
  }
  Mesh Build() { return Mesh(std::move(positions), std::move(normals), std::move(uvs), std::move(indices)); }
};

// One ring of a body of revolution about y: radius r at height y, normal from (nr, ny).
uint32_t Ring(Builder& b, int segments, float r, float y, float nr, float ny, float v) {
  const uint32_t first = static_cast<uint32_t>(b.positions.size());
  // The loop runs to segments inclusive, so the last vertex repeats the position of the first but
  // has u = 1 instead of 0. Without it the final column would squeeze the whole texture backwards
  // from near 1 to 0.
  for (int j = 0; j <= segments; ++j) {
    const float phi = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
    const float c = std::cos(phi), s = std::sin(phi);
    b.Add({r * c, y, r * s}, glm::normalize(glm::vec3(nr * c, ny, nr * s)), {static_cast<float>(j) / segments, v});
  }
  return first;
}

}  // namespace

Mesh MeshFactory::Box(glm::vec3 size) {
  const glm::vec3 h = size * 0.5f;
  Builder b;
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      const glm::vec3 n = axes[axis] * sign;
      // The other two axes follow cyclically, so u cross v equals the positive axis. For x, u is y
      // and v is z; with size 2 the +x face starts at (1, -1, -1). The negative side gets the same
      // corner order, and Triangle flips it.
      const glm::vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
      const glm::vec3 c = n * h;
      const glm::vec3 du = u * h, dv = v * h;
      const uint32_t i0 = b.Add(c - du - dv, n, {0, 0});
      const uint32_t i1 = b.Add(c + du - dv, n, {1, 0});
      const uint32_t i2 = b.Add(c + du + dv, n, {1, 1});
      const uint32_t i3 = b.Add(c - du + dv, n, {0, 1});
      b.QuadFace(i0, i1, i2, i3);
    }
  }
  return b.Build();
}

Mesh MeshFactory::Sphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  Builder b;
  uint32_t previous = 0;
  for (int i = 0; i <= rings; ++i) {
    // Theta runs from the top pole to the bottom one, so v falls from 1 to 0. With 16 rings, i = 8
    // is the equator: y about 0 and v = 0.5.
    const float theta = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
    const float s = std::sin(theta), c = std::cos(theta);
    const uint32_t ring = Ring(b, segments, radius * s, radius * c, s, c, 1.0f - static_cast<float>(i) / rings);
    if (i > 0) b.Strip(previous, ring, segments);
    previous = ring;
  }
  return b.Build();
}

Mesh MeshFactory::Capsule(float radius, float height, int segments, int ringsPerCap) {
  segments = std::max(segments, 3);
  ringsPerCap = std::max(ringsPerCap, 1);
  height = std::max(height, 2.0f * radius);
  // Half the length of the cylinder part. The clamp above keeps it from going negative; at exactly
  // 2 * radius it is 0, both equators coincide and Triangle drops the strip between them.
  const float half = height * 0.5f - radius;
  Builder b;
  uint32_t previous = 0;
  bool first = true;
  // Top cap from the pole to the equator, then the bottom cap from its equator to its pole; the
  // strip between the two equators is the cylinder.
  for (int cap = 0; cap < 2; ++cap) {
    for (int i = 0; i <= ringsPerCap; ++i) {
      // Adding cap shifts the second pass by a quarter turn, so it starts at the equator where the
      // first ended. That ring is built twice, once at +half and once at -half.
      const float theta = glm::half_pi<float>() * (static_cast<float>(i) / ringsPerCap + static_cast<float>(cap));
      const float s = std::sin(theta), c = std::cos(theta);
      const float y = radius * c + (cap == 0 ? half : -half);
      // v follows height, not angle, so the texture is not stretched on the cylinder. For radius
      // 0.5 and height 2 the top pole gives 1, the equators 0.75 and 0.25, and the bottom pole 0.
      const uint32_t ring = Ring(b, segments, radius * s, y, s, c, 0.5f + y / height);
      if (!first) b.Strip(previous, ring, segments);
      previous = ring;
      first = false;
    }
  }
  return b.Build();
}

Mesh MeshFactory::Quad(glm::vec2 size) {
  const glm::vec2 h = size * 0.5f;
  const glm::vec3 n(0, 0, -1);
  Builder b;
  const uint32_t i0 = b.Add({-h.x, -h.y, 0}, n, {0, 0});
  const uint32_t i1 = b.Add({h.x, -h.y, 0}, n, {1, 0});
  const uint32_t i2 = b.Add({h.x, h.y, 0}, n, {1, 1});
  const uint32_t i3 = b.Add({-h.x, h.y, 0}, n, {0, 1});
  b.QuadFace(i0, i1, i2, i3);
  return b.Build();
}

Mesh MeshFactory::Tube(const std::vector<glm::vec3>& path, float radius, int sides, bool caps) {
  sides = std::max(sides, 3);
  std::vector<glm::vec3> points;
  // Repeated points are dropped because a zero-length segment has no direction to normalise. The
  // comparison is with the last point kept, so a run of tiny steps still yields a point once it
  // adds up to more than the threshold.
  for (const auto& p : path)
    if (points.empty() || glm::length(p - points.back()) > 1e-6f) points.push_back(p);
  if (points.size() < 2) throw std::invalid_argument("tube: the path needs at least two distinct points");

  auto tangentAt = [&](size_t i) {
    // Inner points use the direction from the previous to the next neighbour, which tilts the ring
    // halfway into a bend; end points use their only segment.
    const glm::vec3 a = points[i == 0 ? 0 : i - 1], c = points[std::min(i + 1, points.size() - 1)];
    return glm::normalize(c - a);
  };
  // First side vector: perpendicular to the tangent, from the world axis least aligned with it,
  // so a vertical start never yields a zero vector.
  glm::vec3 t = tangentAt(0);
  const glm::vec3 ax = std::abs(t.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  glm::vec3 side = glm::normalize(glm::cross(ax, t));

  Builder b;
  float distance = 0.0f;
  uint32_t previous = 0;
  glm::vec3 firstSide = side, lastSide = side, lastT = t;
  for (size_t i = 0; i < points.size(); ++i) {
    const glm::vec3 ti = tangentAt(i);
    if (i > 0) {
      distance += glm::length(points[i] - points[i - 1]);
      // Parallel transport: remove the new tangent's component and renormalise.
      side = side - ti * glm::dot(side, ti);
      // If the path has turned along the old side vector, the projection leaves almost nothing to
      // normalise, so a new side is derived from ax.
      side = glm::length(side) > 1e-6f ? glm::normalize(side) : glm::normalize(glm::cross(ax, ti));
    }
    // Both ti and side are unit length and perpendicular, so up is too, and each n below is
    // already a unit normal.
    const glm::vec3 up = glm::cross(ti, side);
    const uint32_t ring = static_cast<uint32_t>(b.positions.size());
    for (int j = 0; j <= sides; ++j) {
      const float phi = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(sides);
      const glm::vec3 n = side * std::cos(phi) + up * std::sin(phi);
      b.Add(points[i] + n * radius, n, {static_cast<float>(j) / sides, distance});
    }
    if (i > 0) b.Strip(previous, ring, sides);
    previous = ring;
    if (i == 0) firstSide = side;
    lastSide = side;
    lastT = ti;
  }
  if (caps) {
    // Caps get their own vertices because their normals point along the path, whereas the tube's
    // rim vertices point outwards.
    const glm::vec3 ends[2] = {points.front(), points.back()};
    const glm::vec3 normals[2] = {-tangentAt(0), lastT};
    const glm::vec3 endSides[2] = {firstSide, lastSide};
    for (int e = 0; e < 2; ++e) {
      const glm::vec3 n = normals[e];
      // The start cap's normal is the negated tangent, so it is negated back. That gives the same
      // up vector as the first ring, and the cap's rim lands exactly on the tube's.
      const glm::vec3 up = glm::cross(e == 0 ? -n : n, endSides[e]);
      const uint32_t centre = b.Add(ends[e], n, {0.5f, 0.5f});
      for (int j = 0; j <= sides; ++j) {
        const float phi = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(sides);
        const float c = std::cos(phi), s = std::sin(phi);
        b.Add(ends[e] + (endSides[e] * c + up * s) * radius, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
      }
      // Rim vertices follow the centre directly. With 12 sides they are centre + 1 to centre + 13,
      // the last repeating the first, so no index has to wrap round.
      for (int j = 0; j < sides; ++j) b.Triangle(centre, centre + 1 + j, centre + 2 + j);
    }
  }
  return b.Build();
}

}  // namespace engine
