/*
 * Finds the tagged light when the main scene loads, stores its rotation, and later overwrites or
 * restores that rotation on request. Create subscribes the load handler, and until it has run the
 * reference is empty and both rotation calls do nothing.
 */
#include "gameplay/Systems/LightControllerSystem.h"

#include "engine/math/MathHelpers.h"
#include "engine/platform/Log.h"
#include "framework/Utility/Scenes.h"

namespace vantry::Game::Gameplay::Systems {

std::unique_ptr<LightControllerSystem> LightControllerSystem::Create() {
  std::unique_ptr<LightControllerSystem> system(new LightControllerSystem());
  system->Initialize();
  return system;
}

LightControllerSystem::~LightControllerSystem() {
  if (subscribed) Commons::Utility::Scenes::OnMainSceneLoaded.Unsubscribe<&LightControllerSystem::OnMainSceneLoaded>(this);
}

void LightControllerSystem::Initialize() {
  Commons::Utility::Scenes::OnMainSceneLoaded.Subscribe<&LightControllerSystem::OnMainSceneLoaded>(this);
  subscribed = true;
}

void LightControllerSystem::OnMainSceneLoaded() {
  engine::GameObject* light = engine::GameObject::FindWithTag(MainDirectionalLightTag);
  // Reset comes before the null test so that a load without a tagged light also drops the light of
  // an earlier load.
  mainDirectionalLightObject.Reset(light);
  if (light == nullptr) {
    engine::Log::Warning(std::string("[LightControllerSystem] no object is tagged \"") + MainDirectionalLightTag + "\"");
    return;
  }
  mainDirLightOriginalRotation = light->GetTransform().Rotation();
}

void LightControllerSystem::SetMainDirectionalLightRotation(const glm::vec3& eulerAngles) {
  // The angles replace the rotation and do not add to it: (50, 0, 0) followed by (30, 0, 0) leaves
  // 30 degrees, not 80.
  if (engine::GameObject* light = mainDirectionalLightObject.Get()) light->GetTransform().SetRotation(engine::Euler(eulerAngles));
}

void LightControllerSystem::RevertMainDirectionalLightRotationToOriginal() {
  // Writes the stored rotation back rather than undoing single turns, so one call is enough after
  // several changes.
  if (engine::GameObject* light = mainDirectionalLightObject.Get()) light->GetTransform().SetRotation(mainDirLightOriginalRotation);
}

}  // namespace vantry::Game::Gameplay::Systems
