// A camera in the scene: its object's transform places it, its fields set the lens and the clear.
// The scene renderer draws through the main camera, the live camera whose object is tagged
// "MainCamera" (the one created first when there are several).
#pragma once
#include <cstdint>
#include <span>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/render/Camera.h"

namespace engine {

inline std::span<const EnumName<CameraClear>> EnumNames(CameraClear) {
  static const EnumName<CameraClear> names[] = {{CameraClear::Skybox, "Skybox"},
                                                {CameraClear::SolidColor, "SolidColor"}};
  return names;
}

class CameraComponent : public Component {
 public:
  static constexpr const char* kMainTag = "MainCamera";

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
  CameraClear clear = CameraClear::Skybox;

  template <class F>
  static void Describe(F& f) {
    f.Field("fieldOfView", &CameraComponent::fieldOfView);
    f.Field("nearClip", &CameraComponent::nearClip);
    f.Field("farClip", &CameraComponent::farClip);
    f.Field("backgroundColor", &CameraComponent::backgroundColor);
    f.Field("clear", &CameraComponent::clear);
  }

  ~CameraComponent() override;
  void OnEnabled() override;
  void OnDisabled() override;

  // The main camera, or nullptr when no live camera is tagged "MainCamera".
  static CameraComponent* Main();

  // The lens at the transform's current world pose, sized to the screen.
  Camera View() const;
  // Screen points are pixels from the bottom-left, as pointer input gives them.
  Camera::Ray ScreenPointToRay(glm::vec2 screen) const { return View().ScreenPointToRay(screen); }
  // x, y in pixels; z the distance in front of the camera (negative behind it).
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const { return View().WorldToScreenPoint(world); }
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const { return View().ScreenToWorldPoint(screen); }

  // The size of the frame the cameras draw into, in pixels: the renderer sets it every frame
  // (540x960 until then).
  static glm::ivec2 ScreenSize();
  static void SetScreenSize(glm::ivec2 pixels);

 private:
  int32_t live_ = -1;
};

}  // namespace engine
