// Keeps the scene's main directional light (the object tagged "MainDirectionalLight" in "Main")
// and turns it for the store podium's view and back. Created by the registry without settings.
#pragma once
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace vantry::Game::Gameplay::Systems {

class LightControllerSystem {
 public:
  static constexpr const char* MainDirectionalLightTag = "MainDirectionalLight";

  static std::unique_ptr<LightControllerSystem> Create();
  ~LightControllerSystem();

  // Subscribes to Scenes.OnMainSceneLoaded.
  void Initialize();
  // Takes the light and remembers its world rotation. No tagged object: a warning, and the
  // rotation calls below do nothing.
  void OnMainSceneLoaded();

  // The light's world rotation := these Euler angles (degrees).
  void SetMainDirectionalLightRotation(const glm::vec3& eulerAngles);
  void RevertMainDirectionalLightRotationToOriginal();

  engine::GameObject* MainDirectionalLightObject() const { return mainDirectionalLightObject.Get(); }
  const glm::quat& OriginalRotation() const { return mainDirLightOriginalRotation; }

 private:
  LightControllerSystem() = default;

  engine::Ref<engine::GameObject> mainDirectionalLightObject;
  glm::quat mainDirLightOriginalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool subscribed = false;
};

}  // namespace vantry::Game::Gameplay::Systems
