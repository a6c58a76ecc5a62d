/*
 * Projects a point onto a segment and clamps the result to the segment's ends.
 */
#include "gameplay/Utility/Vector3Utility.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace vantry::Game::Utility {

glm::vec3 Vector3Utility::ClosestPointOnLineSegment(const glm::vec3& start, const glm::vec3& end, const glm::vec3& point) {
  const glm::vec3 d = end - start;
  const float lengthSquared = glm::dot(d, d);
  // A point segment would divide 0 by 0.
  if (lengthSquared <= 1e-12f) return start;
  // The fraction along the segment: from (0,0,0) to (10,0,0), the point (4,3,0) gives 40 / 100 =
  // 0.4, hence (4,0,0).
  const float t = glm::dot(point - start, d) / lengthSquared;
  return start + d * (t < 0.0f ? 0.0f : std::min(t, 1.0f));
}

}  // namespace vantry::Game::Utility
