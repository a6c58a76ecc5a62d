// A perspective camera in our left-handed world (x right, y up, looking along its local +z).
// Screen points are in pixels with (0, 0) at the bottom-left of the viewport, y up, the same
// convention as pointer input.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

enum class CameraClear { Skybox, SolidColor };

class Camera {
 public:
  struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;  // unit length
  };

  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
  // Skybox falls back to the background colour when the environment has no sky material.
  CameraClear clear = CameraClear::Skybox;

  // The viewport in pixels; the back end sets it to the window's size every frame, tests set it.
  void SetPixelSize(int width, int height);
  int PixelWidth() const { return width_; }
  int PixelHeight() const { return height_; }
  float Aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }

  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;
  glm::vec3 Forward() const { return rotation * glm::vec3(0.0f, 0.0f, 1.0f); }

  // Ray from the near plane through a screen point.
  Ray ScreenPointToRay(glm::vec2 screen) const;
  // x, y in screen pixels and z = distance in front of the camera along its forward axis
  // (negative behind it).
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  // The inverse: screen x, y and a distance z in front of the camera.
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  // Screen pixels to 0..1 across the viewport.
  glm::vec2 ScreenToViewportPoint(glm::vec2 screen) const;

 private:
  int width_ = 540, height_ = 960;
  // View-space direction through a screen point, with z = 1.
  glm::vec3 ViewDirection(glm::vec2 screen) const;
};

}  // namespace engine
