// The scene's main directional light: it shines along its rotation's forward (+z) axis.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class DirectionalLight {
 public:
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 color{1.0f, 0.96f, 0.84f};
  float intensity = 1.0f;
  bool enabled = true;

  // The direction the light travels (unit length).
  glm::vec3 Direction() const { return glm::normalize(rotation * glm::vec3(0.0f, 0.0f, 1.0f)); }
};

}  // namespace engine
