/*
 * Blends the horizon colour towards the top or ground colour by the height of a view direction;
 * the material overload only fetches the three colours.
 */
#include "engine/render/SkyGradient.h"

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/ShaderProperty.h"

namespace engine {

glm::vec4 SkyGradient::Evaluate(glm::vec4 top, glm::vec4 horizon, glm::vec4 ground, glm::vec3 direction) {
  const float y = glm::normalize(direction).y;
  // The square root makes the colour change fastest near the horizon: y = 0.25 already gives t =
  // 0.5.
  const float t = std::sqrt(std::abs(y));
  return y >= 0.0f ? glm::mix(horizon, top, t) : glm::mix(horizon, ground, t);
}

glm::vec4 SkyGradient::Evaluate(const Material& sky, glm::vec3 direction) {
  return Evaluate(sky.GetColor(ShaderProperty::TopColor), sky.GetColor(ShaderProperty::HorizonColor),
                  sky.GetColor(ShaderProperty::GroundColor), direction);
}

}  // namespace engine
