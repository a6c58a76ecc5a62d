/*
 * Turns play requests into at most one restart of a single particle system per frame.
 * PlayAtPosition only adds to the queue; OnFrame takes the oldest position and plays it, so three
 * requests made in one frame are spread over three frames. Initialize must run first, because it
 * finds the particle system and subscribes the clean-up at level end.
 */
#include "gameplay/Systems/ReusableParticleFx.h"

#include "engine/core/GameObject.h"
#include "engine/render/scene/ParticleSystemComponent.h"
#include "framework/Levels/LevelEvents.h"

namespace vantry::Game::Gameplay::Systems {

ENGINE_REGISTER_COMPONENT(ReusableParticleFx, "vantry.Game.Gameplay.Systems.ReusableParticleFx");

void ReusableParticleFx::Initialize() {
  // A second call does not subscribe twice, but it does look up the particle system again and
  // empty the queue.
  if (!subscribed) {
    Commons::Levels::LevelEvents::OnLevelDestroyed.Subscribe<&ReusableParticleFx::OnLevelDestroyed>(this);
    subscribed = true;
  }
  myTransform = &GetTransform();
  particleSystem = GetGameObject().GetComponent<engine::ParticleSystemComponent>();
  queuedPlayPositions.clear();
}

void ReusableParticleFx::PlayAtPosition(const glm::vec3& position) { queuedPlayPositions.push_back(position); }

void ReusableParticleFx::PlayFromQueue() {
  if (queuedPlayPositions.empty()) return;
  // Copied, because pop_front destroys the element a reference would point to.
  const glm::vec3 position = queuedPlayPositions.front();
  queuedPlayPositions.pop_front();
  GetTransform().SetPosition(position);
  // Tested after the pop, so the queue still drains on an object without a particle system.
  if (particleSystem == nullptr) return;
  if (particleSystem->IsPlaying()) particleSystem->Stop();
  particleSystem->Play();
}

void ReusableParticleFx::StopPlaying() {
  if (particleSystem != nullptr) particleSystem->Stop();
}

void ReusableParticleFx::Clear() {
  if (particleSystem != nullptr) particleSystem->Clear();
}

void ReusableParticleFx::OnLevelDestroyed(int /*levelIndex*/) { Clear(); }

void ReusableParticleFx::OnFrame() {
  if (!queuedPlayPositions.empty()) PlayFromQueue();
}

void ReusableParticleFx::OnDestroyed() {
  if (subscribed) Commons::Levels::LevelEvents::OnLevelDestroyed.Unsubscribe<&ReusableParticleFx::OnLevelDestroyed>(this);
  // Turned off so that a repeated call does not unsubscribe again.
  subscribed = false;
}

}  // namespace vantry::Game::Gameplay::Systems
