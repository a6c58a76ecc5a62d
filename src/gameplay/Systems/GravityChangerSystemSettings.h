// Settings of the gravity changer (registry id 105): the gravity every level starts with.
#pragma once
#include <glm/vec3.hpp>

#include "framework/Data/ISystemParameters.h"

namespace vantry::Game::Gameplay::Systems {

class GravityChangerSystemSettings : public Commons::Data::ISystemParameters {
 public:
  glm::vec3 defaultGravity{0.0f, -10.0f, 0.0f};

  const glm::vec3& DefaultGravity() const { return defaultGravity; }

  template <class F>
  static void Describe(F& f) {
    f.Field("defaultGravity", &GravityChangerSystemSettings::defaultGravity);
  }
};

}  // namespace vantry::Game::Gameplay::Systems
