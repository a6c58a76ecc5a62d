// Bobs its object about where it was created: position + offset x sin(time x speed).
#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace vantry::Game::UI {

class UIMoveWave : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("_speed", &UIMoveWave::_speed);
    f.Field("_offset", &UIMoveWave::_offset);
  }

  void OnCreated() override;
  void OnFrame() override;

  float _speed = 1.0f;
  glm::vec3 _offset{1.0f, 0.0f, 0.0f};

 private:
  glm::vec3 _initialPosition{0.0f};
};

}  // namespace vantry::Game::UI
