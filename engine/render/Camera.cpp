/*
 * Converts between world space, view space and screen pixels for a perspective camera.
 * ViewDirection is the shared step: it gives a direction with z = 1, which ScreenPointToRay and
 * ScreenToWorldPoint scale by depth, and WorldToScreenPoint does the reverse.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void Camera::SetPixelSize(int width, int height) {
  // At least one pixel each way keeps Aspect and the screen conversions from dividing by zero.
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

glm::mat4 Camera::ViewMatrix() const {
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
  return glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
}

glm::vec3 Camera::ViewDirection(glm::vec2 screen) const {
  const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
  const glm::vec2 ndc(2.0f * screen.x / width_ - 1.0f, 2.0f * screen.y / height_ - 1.0f);
  return {ndc.x * t * Aspect(), ndc.y * t, 1.0f};
}

Camera::Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  const glm::vec3 d = ViewDirection(screen);
  // Because d has z = 1, d * nearClip lies exactly on the near plane; normalising d first would
  // pull off-centre origins in front of it.
  return {position + rotation * (d * nearClip), glm::normalize(rotation * d)};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  const glm::vec3 v = glm::inverse(rotation) * (world - position);
  const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
  // A point level with the camera has no projection, so the viewport centre is returned with depth
  // 0.
  if (std::abs(v.z) < 1e-20f) return {width_ * 0.5f, height_ * 0.5f, 0.0f};
  const glm::vec2 ndc(v.x / (v.z * t * Aspect()), v.y / (v.z * t));
  return {(ndc.x + 1.0f) * 0.5f * width_, (ndc.y + 1.0f) * 0.5f * height_, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  return position + rotation * (ViewDirection(glm::vec2(screen)) * screen.z);
}

glm::vec2 Camera::ScreenToViewportPoint(glm::vec2 screen) const {
  return {screen.x / width_, screen.y / height_};
}

}  // namespace engine
