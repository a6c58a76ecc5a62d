/*
 * Spins an object only while its mesh renderer reports itself visible. OnStart caches the
 * transform and renderer, OnFrame turns changes of visibility into a start or a stop and then
 * applies the turn. OnDisabled clears the state, so a visible object counts as newly seen when it
 * is enabled again.
 */
#include "gameplay/Utility/MeshRotator.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/scene/MeshRenderer.h"

namespace vantry::Game::Utility {

ENGINE_REGISTER_COMPONENT(MeshRotator, "vantry.Game.Utility.MeshRotator");

void MeshRotator::OnStart() {
  xform = &GetTransform();
  meshRenderer = GetGameObject().GetComponent<engine::MeshRenderer>();
}

void MeshRotator::OnFrame() {
  // The renderer's visibility is that of the last frame drawn.
  const bool visible = meshRenderer != nullptr && meshRenderer->IsVisible();
  if (visible && !wasVisible) {
    rotating = true;
    waitingOneFrame = true;
  } else if (!visible && wasVisible) {
    rotating = false;
  }
  wasVisible = visible;
  if (!rotating || xform == nullptr) return;
  if (waitingOneFrame) {
    waitingOneFrame = false;
    return;
  }
  // 120 degrees per second over a 0.02 s frame is a turn of 2.4 degrees. The axis needs a non-zero
  // length to be normalised.
  const glm::quat turn = glm::angleAxis(glm::radians(rotationSpeed * engine::Time::DeltaTime()), glm::normalize(rotationAxis));
  // Multiplying on the left applies the turn in world space, whatever the object's tilt.
  xform->SetRotation(turn * xform->Rotation());
}

void MeshRotator::OnDisabled() {
  rotating = false;
  wasVisible = false;
}

}  // namespace vantry::Game::Utility
