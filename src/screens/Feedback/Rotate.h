// Turns its object every frame by eulerAngles x speed x frame time, about its own axes.
#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace vantry::Game::UI {

class Rotate : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("speed", &Rotate::speed);
    f.Field("eulerAngles", &Rotate::eulerAngles);
  }
  void OnFrame() override;

  float speed = 0.0f;
  glm::vec3 eulerAngles{0.0f};
};

}  // namespace vantry::Game::UI
