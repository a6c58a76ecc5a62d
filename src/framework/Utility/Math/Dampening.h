// Frame-rate-step damping towards a target: one explicit step of deltaTime seconds per call.
#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace vantry::Commons::Utility::Math {

class Dampening {
 public:
  // target + (current - target) * (1 - deltaTime / smoothTime): first order; a deltaTime above
  // smoothTime overshoots the target.
  static float Inertial(float current, float target, float smoothTime, float deltaTime);
  static glm::vec2 Inertial(glm::vec2 current, glm::vec2 target, float smoothTime, float deltaTime);
  static glm::vec3 Inertial(glm::vec3 current, glm::vec3 target, float smoothTime, float deltaTime);

  // Second order, time constants 0.36 and 0.64 of smoothTime. `speed` is updated; the returned
  // position moves with the speed from before this step.
  static float Smooth(float current, float target, float& speed, float smoothTime, float deltaTime);
  static glm::vec3 Smooth(glm::vec3 current, glm::vec3 target, glm::vec3& speed, float smoothTime,
                          float deltaTime);
};

}  // namespace vantry::Commons::Utility::Math
