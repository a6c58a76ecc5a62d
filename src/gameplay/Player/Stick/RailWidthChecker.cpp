/*
 * Each step collects the rails that overlap a sphere around the stick, then decides for each
 * whether it stays solid. nearbyRails carries the result from the search to the decisions and is
 * rebuilt on each step. The query buffers are fixed arrays of two, which also bounds the number of
 * rails handled.
 */
#include "gameplay/Player/Stick/RailWidthChecker.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "gameplay/Rails/Rail.h"
#include "gameplay/Rails/RailLayers.h"

namespace vantry::Game::Gameplay::Player {

RailWidthChecker::RailWidthChecker(const Settings& newSettings, engine::Rigidbody*)
    : settings(newSettings), railLayersMask(RailLayers::BothMask()) {
  // Matches the collider buffer's size, so push_back never has to reallocate during a step.
  nearbyRails.reserve(overlapSphereHitColliders.size());
}

void RailWidthChecker::CheckForNearbyRails(float fixedDeltaTime, const glm::vec3& playerVelocity,
                                           const glm::vec3& playerStickPos) {
  nearbyRails.clear();
  // The distance covered in this step plus 1: at speed 50 and a step of 0.02 the radius is 2.
  const float radius = std::max(settings.minRailCheckRadius, glm::length(playerVelocity) * fixedDeltaTime + 1);
  overlapSphereHitColliders.fill(nullptr);
  const int count = engine::Physics::OverlapSphere(playerStickPos, radius, overlapSphereHitColliders, railLayersMask);
  for (int i = 0; i < count; ++i) {
    engine::Collider* collider = overlapSphereHitColliders[i];
    if (collider == nullptr) continue;
    // An object on a rail layer without a Rail is not a rail.
    Rail* rail = collider->GetGameObject().GetComponent<Rail>();
    if (rail == nullptr) continue;
    // Two colliders can lead to the same rail, which must be switched only once per step.
    if (std::find(nearbyRails.begin(), nearbyRails.end(), rail) == nearbyRails.end()) nearbyRails.push_back(rail);
  }
}

void RailWidthChecker::PhysicsStep(float fixedDeltaTime, const glm::vec3& playerVelocity,
                                   const glm::vec3& playerStickPos, float playerStickLength,
                                   PlayerMover::MoveState playerMoveState) {
  using MoveState = PlayerMover::MoveState;
  CheckForNearbyRails(fixedDeltaTime, playerVelocity, playerStickPos);
  if (nearbyRails.empty()) return;
  for (size_t r = 0; r < nearbyRails.size(); ++r) {
    Rail* rail = nearbyRails[r];
    // A stick exactly as long as the gap still fits.
    if (playerStickLength < rail->GapLength()) {
      rail->ToggleActiveState(false);
      if (playerMoveState == MoveState::OnRailsEnter || playerMoveState == MoveState::OnRailsStay)
        OnRailToggledOffNearPlayerWhileOnRails.Raise();
      continue;
    }
    if (playerMoveState != MoveState::Airborne) continue;
    rayHits.fill(engine::RaycastHit{});
    const int hits = engine::Physics::Raycast(playerStickPos, {0, 1, 0}, kRayUpLength, rayHits, railLayersMask);
    // The ray covers both rail layers, so a different rail overhead also holds back the switch-on.
    if (hits == 0) {
      if (!rail->IsActive() && !rail->CurrentlyChangingActiveState())
        rail->ToggleActiveStateWithDelay(true, kReenableDelay);
      continue;
    }
    // Only the rail that was itself hit is switched off; the other nearby rail gets its own pass.
    for (int h = 0; h < hits; ++h)
      if (rayHits[h].collider != nullptr && rayHits[h].collider == rail->HitCollider()) rail->ToggleActiveState(false);
  }
}

}  // namespace vantry::Game::Gameplay::Player
