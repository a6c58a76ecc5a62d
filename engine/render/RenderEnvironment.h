// Scene-wide look: ambient light, fog and the sky material. One per draw list; the game's
// environment system writes it at run time.
#pragma once
#include <glm/glm.hpp>

namespace engine {

class Material;

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct FogSettings {
  bool enabled = false;
  FogMode mode = FogMode::Linear;
  glm::vec4 color{0.5f, 0.5f, 0.5f, 1.0f};
  float start = 0.0f;    // linear: distance where fog begins
  float end = 300.0f;    // linear: distance where fog is complete
  float density = 0.01f; // exponential modes

  // How much of a surface at this camera distance still shows (1 = no fog, 0 = fog colour).
  float Visibility(float distance) const;
};

class RenderEnvironment {
 public:
  glm::vec3 ambientColor{0.4f, 0.42f, 0.48f};
  FogSettings fog;
  // A material with the sky shader, drawn behind everything when the camera clears to the sky;
  // nullptr clears to the camera's background colour. Not owned.
  const Material* skybox = nullptr;
};

}  // namespace engine
