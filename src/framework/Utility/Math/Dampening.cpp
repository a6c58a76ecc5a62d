/*
 * Moves a value towards a target, either in proportion to the remaining distance or through a
 * speed that the caller must keep between calls. The vector forms run the scalar one on each
 * component.
 */
#include "framework/Utility/Math/Dampening.h"

namespace vantry::Commons::Utility::Math {

float Dampening::Inertial(float current, float target, float smoothTime, float deltaTime) {
  const float d = current - target;
  // smoothTime is a divisor and must not be zero. From 10 towards 0 with smoothTime 0.5 and
  // deltaTime 0.1, the result is 10 - 10 * 2 * 0.1 = 8.
  return target + d - d * (1.0f / smoothTime) * deltaTime;
}

glm::vec2 Dampening::Inertial(glm::vec2 current, glm::vec2 target, float smoothTime, float deltaTime) {
  return {Inertial(current.x, target.x, smoothTime, deltaTime), Inertial(current.y, target.y, smoothTime, deltaTime)};
}

glm::vec3 Dampening::Inertial(glm::vec3 current, glm::vec3 target, float smoothTime, float deltaTime) {
  return {Inertial(current.x, target.x, smoothTime, deltaTime), Inertial(current.y, target.y, smoothTime, deltaTime),
          Inertial(current.z, target.z, smoothTime, deltaTime)};
}

float Dampening::Smooth(float current, float target, float& speed, float smoothTime, float deltaTime) {
  const float t1 = 0.36f * smoothTime;
  const float t2 = 0.64f * smoothTime;
  const float k = t1 * t2;
  const float d = current - target;
  const float v = speed;
  // The first term pulls towards the target, the second brakes the speed. From rest, the first
  // call changes the speed but not yet the position.
  speed = v + (-d / k - ((t1 + t2) / k) * v) * deltaTime;
  return target + d + v * deltaTime;
}

glm::vec3 Dampening::Smooth(glm::vec3 current, glm::vec3 target, glm::vec3& speed, float smoothTime,
                            float deltaTime) {
  return {Smooth(current.x, target.x, speed.x, smoothTime, deltaTime),
          Smooth(current.y, target.y, speed.y, smoothTime, deltaTime),
          Smooth(current.z, target.z, speed.z, smoothTime, deltaTime)};
}

}  // namespace vantry::Commons::Utility::Math
