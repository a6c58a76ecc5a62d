// One pooled particle effect (on each instance of a reusable effect template, beside its
// ParticleSystem): plays at queued positions, at most one play per frame, restarting the effect
// at the new place without waiting for the last play to end. Owned by ReusableParticleSystem.
#pragma once
#include <deque>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {
class ParticleSystemComponent;
}

namespace vantry::Game::Gameplay::Systems {

class ReusableParticleFx : public engine::Component {
 public:
  template <class F>
  static void Describe(F&) {}

  // Subscribes to LevelEvents.OnLevelDestroyed and takes the particle system on its object.
  void Initialize();
  // Queues a play; the frame callback plays one queued position per frame, in request order.
  void PlayAtPosition(const glm::vec3& position);
  // Moves to the first queued position and restarts the effect there.
  void PlayFromQueue();
  void StopPlaying();
  // Drops the live particles; the queue stays.
  void Clear();
  void OnLevelDestroyed(int levelIndex);

  void OnFrame() override;
  void OnDestroyed() override;

  engine::ParticleSystemComponent* ParticleSystem() const { return particleSystem; }
  size_t QueuedCount() const { return queuedPlayPositions.size(); }

 private:
  engine::ParticleSystemComponent* particleSystem = nullptr;
  engine::Transform* myTransform = nullptr;
  std::deque<glm::vec3> queuedPlayPositions;
  bool subscribed = false;
};

}  // namespace vantry::Game::Gameplay::Systems
