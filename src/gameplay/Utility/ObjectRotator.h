// Decor: turns its object about a local axis every frame while enabled (ToggleRotationState).
#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace vantry::Game::Utility {

class ObjectRotator : public engine::Component {
 public:
  float rotationSpeed = 120.0f;  // degrees per second
  glm::vec3 rotationAxis{0.0f, 1.0f, 0.0f};

  template <class F>
  static void Describe(F& f) {
    f.Field("rotationSpeed", &ObjectRotator::rotationSpeed);
    f.Field("rotationAxis", &ObjectRotator::rotationAxis);
  }

  void OnStart() override;
  void OnFrame() override;
  // For scene bindings.
  void ToggleRotationState(bool isRotationEnabled) { isEnabled = isRotationEnabled; }
  bool IsRotationEnabled() const { return isEnabled; }

 private:
  engine::Transform* xform = nullptr;
  bool isEnabled = false;
};

}  // namespace vantry::Game::Utility
