// Vector helpers of the level world.
#pragma once
#include <glm/vec3.hpp>

namespace vantry::Game::Utility {

class Vector3Utility {
 public:
  Vector3Utility() = delete;

  // The point of the segment start..end nearest to point: start for points behind the start, end
  // for points beyond the end. A segment of (near) zero length gives start.
  static glm::vec3 ClosestPointOnLineSegment(const glm::vec3& start, const glm::vec3& end, const glm::vec3& point);
};

}  // namespace vantry::Game::Utility
