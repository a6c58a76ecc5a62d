/*
 * Turns the animator's current state into a leg swing and a body bounce, both sine waves over a
 * running time. The state hashes and the model's rest position are taken once at start and used by
 * the frames after it.
 */
#include "gameplay/Player/RiderPoseAnimator.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::Gameplay::Player::RiderPoseAnimator, "vantry.Game.Gameplay.Player.RiderPoseAnimator");

namespace vantry::Game::Gameplay::Player {

void RiderPoseAnimator::OnStart() {
  swingHash = engine::AnimatorComponent::StringToHash("HangSwing");
  danceHash = engine::AnimatorComponent::StringToHash("Dance");
  if (engine::GameObject* m = model.Get()) modelRest = m->GetTransform().LocalPosition();
}

void RiderPoseAnimator::OnFrame() {
  engine::AnimatorComponent* a = animator.Get();
  if (a == nullptr) return;
  const float dt = engine::Time::DeltaTime();
  time += dt;
  const int state = a->Machine().CurrentStateHash();
  const bool dancing = state == danceHash;
  const float target = dancing ? 15.0f : state == swingHash ? 24.0f : 7.0f;
  const float rate = dancing ? 9.0f : state == swingHash ? 5.5f : 2.4f;
  // Closes dt * 6 of the gap per frame, about a tenth at 60 frames a second; the cap at 1 keeps a
  // long frame from overshooting.
  swing += (target - swing) * std::min(1.0f, dt * 6.0f);
  if (engine::GameObject* l = legs.Get()) {
    const float angle = glm::radians(swing * std::sin(time * rate));
    l->GetTransform().SetLocalRotation(glm::angleAxis(angle, glm::vec3(1, 0, 0)));
  }
  if (engine::GameObject* m = model.Get()) {
    // The figure's up is the node's forward axis.
    const float bounce = dancing ? 0.18f * std::fabs(std::sin(time * rate * 0.5f)) : 0.0f;
    // Measured from the rest position, so the bounce cannot add up over frames.
    m->GetTransform().SetLocalPosition(modelRest + glm::vec3(0, 0, bounce));
  }
}

}  // namespace vantry::Game::Gameplay::Player
