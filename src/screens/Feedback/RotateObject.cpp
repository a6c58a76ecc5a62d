/*
 * Adds a small turn to the current local rotation each frame, so the motion continues from
 * whatever rotation the object has.
 */
#include "screens/Feedback/RotateObject.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::RotateObject, "vantry.Game.UI.RotateObject");

namespace vantry::Game::UI {

void RotateObject::OnFrame() {
  // A zero axis has no direction, and normalizing it would put NaN into the rotation.
  if (glm::dot(rotateAxis, rotateAxis) <= 0.0f) return;
  engine::Transform& transform = GetTransform();
  const float degrees = speed * engine::Time::DeltaTime();
  transform.SetLocalRotation(transform.LocalRotation() * glm::angleAxis(glm::radians(degrees), glm::normalize(rotateAxis)));
}

}  // namespace vantry::Game::UI
