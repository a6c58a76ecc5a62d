// Stepped by the rider every physics step while the level runs: switches nearby rails wider than
// the stick to the inactive layer (the stick falls through), switches a rail just above a flying
// stick off (it is passed from below), and switches rails back on once the stick fits and the way
// up is clear. A plain object owned by PlayerCharacter.
#pragma once
#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/RaycastHit.h"
#include "framework/Events/Event.h"
#include "gameplay/Player/PlayerMover.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace vantry::Game::Gameplay {
class Rail;
}

namespace vantry::Game::Gameplay::Player {

class RailWidthChecker {
 public:
  struct Settings {
    float minRailCheckRadius = 1;
    template <class F>
    static void Describe(F& f) {
      f.Field("minRailCheckRadius", &Settings::minRailCheckRadius);
    }
  };

  static constexpr float kRayUpLength = 3;
  static constexpr float kReenableDelay = 0.05f;

  // Raised when a rail is switched off while the rider is on rails; the rider forces a rail exit.
  Commons::Events::Event<> OnRailToggledOffNearPlayerWhileOnRails;

  // The body is not kept. Resolves the rail layers (std::logic_error when one is not defined).
  RailWidthChecker(const Settings& settings, engine::Rigidbody* body);

  // One physics step, with the velocity and state sampled at its start and the stick's bottom
  // centre (body position + the rider's stick offset). Allocates nothing.
  void PhysicsStep(float fixedDeltaTime, const glm::vec3& playerVelocity, const glm::vec3& playerStickPos,
                   float playerStickLength, PlayerMover::MoveState playerMoveState);

  // The rails considered in the last step (at most two), in the order found.
  const std::vector<Rail*>& NearbyRails() const { return nearbyRails; }

 private:
  void CheckForNearbyRails(float fixedDeltaTime, const glm::vec3& playerVelocity, const glm::vec3& playerStickPos);

  Settings settings;
  std::vector<Rail*> nearbyRails;  // a set: each rail once, capacity two
  std::array<engine::RaycastHit, 2> rayHits{};
  std::array<engine::Collider*, 2> overlapSphereHitColliders{};
  uint32_t railLayersMask = 0;
};

}  // namespace vantry::Game::Gameplay::Player
