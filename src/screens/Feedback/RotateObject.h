// Turns its object every frame by speed x frame time degrees about rotateAxis, in its own space.
#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace vantry::Game::UI {

class RotateObject : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("speed", &RotateObject::speed);
    f.Field("rotateAxis", &RotateObject::rotateAxis);
  }
  void OnFrame() override;

  float speed = 25.0f;
  glm::vec3 rotateAxis{0.0f, 0.0f, 1.0f};
};

}  // namespace vantry::Game::UI
