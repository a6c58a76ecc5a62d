// The speed wind: while the rider flies faster than minSpeedForWind, the rider template's wind
// effect streams towards it from windFxDistance ahead along the flight, pitched with the flight
// direction. A plain object built and stepped every frame by PlayerCharacter.
#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace vantry::Game::Gameplay::Player {

class WindFxController {
 public:
  struct Settings {
    float minSpeedForWind = 30;
    float windFxDistance = 20;

    template <class F>
    static void Describe(F& f) {
      f.Field("minSpeedForWind", &Settings::minSpeedForWind);
      f.Field("windFxDistance", &Settings::windFxDistance);
    }
  };

  // windFxTransform: the wind effect's node (none: no wind).
  WindFxController(const Settings& settings, engine::Transform* windFxTransform, const glm::vec3& forward,
                   const glm::vec3& right);

  void Update(const glm::vec3& playerPosition, const glm::vec3& playerVelocity, float deltaTime);

 private:
  Settings settings;
  engine::Transform* windFxTransform = nullptr;
  engine::Ref<engine::GameObject> windFxObject;
  glm::vec3 forward{0, 0, 1};
  glm::vec3 right{1, 0, 0};
};

}  // namespace vantry::Game::Gameplay::Player
