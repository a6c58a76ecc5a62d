/*
 * Turns an object by a frame-time-scaled angle while its flag is on; OnStart caches the transform
 * and switches the flag on.
 */
#include "gameplay/Utility/ObjectRotator.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace vantry::Game::Utility {

ENGINE_REGISTER_COMPONENT(ObjectRotator, "vantry.Game.Utility.ObjectRotator");

void ObjectRotator::OnStart() {
  xform = &GetTransform();
  isEnabled = true;
}

void ObjectRotator::OnFrame() {
  if (!isEnabled || xform == nullptr) return;
  const glm::quat turn = glm::angleAxis(glm::radians(rotationSpeed * engine::Time::DeltaTime()), glm::normalize(rotationAxis));
  // Multiplying on the right applies the turn in the object's own axes, so a tilted object spins
  // about its tilted axis.
  xform->SetLocalRotation(xform->LocalRotation() * turn);
}

}  // namespace vantry::Game::Utility
