// What a pointer event tells its receiver: which pointer, where on the screen, and what the
// pointer's ray hit (world position and screen position of the hit).
#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Commons::Input {

struct RaycastResult {
  glm::vec3 worldPosition{0.0f};
  glm::vec2 screenPosition{0.0f};
};

struct PointerEventData {
  // -1 for the left mouse button, the finger id (0 for the first touch) for touches.
  int pointerId = -1;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};
  RaycastResult pointerCurrentRaycast;
};

}  // namespace Commons::Input
