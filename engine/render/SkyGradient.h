// The gradient sky: the colour seen in a view direction, from the ground colour below through the
// horizon colour to the top colour straight up. The GL sky shader computes the same function.
#pragma once
#include <glm/glm.hpp>

namespace engine {

class Material;

class SkyGradient {
 public:
  // direction need not be unit length.
  static glm::vec4 Evaluate(glm::vec4 top, glm::vec4 horizon, glm::vec4 ground, glm::vec3 direction);
  // The same with the colours of a sky material (_TopColor, _HorizonColor, _GroundColor).
  static glm::vec4 Evaluate(const Material& sky, glm::vec3 direction);
};

}  // namespace engine
