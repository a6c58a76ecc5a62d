/*
 * Shows the wind effect only above a set speed, and on each update places it ahead of the player
 * along the velocity and tilts it to match.
 */
#include "gameplay/Player/WindFxController.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/math/MathHelpers.h"
#include "gameplay/Player/PlayerMover.h"

namespace vantry::Game::Gameplay::Player {

WindFxController::WindFxController(const Settings& newSettings, engine::Transform* wind, const glm::vec3& newForward,
                                   const glm::vec3& newRight)
    : settings(newSettings), windFxTransform(wind), forward(newForward), right(newRight) {
  if (windFxTransform != nullptr) windFxObject.Reset(&windFxTransform->Owner());
}

void WindFxController::Update(const glm::vec3& playerPosition, const glm::vec3& playerVelocity, float /*deltaTime*/) {
  engine::GameObject* wind = windFxObject.Get();
  if (wind == nullptr) return;
  // Squares are compared to spare a root: at the default 30, the limit is 900 and exactly 30 gives
  // no wind. Zero velocity also ends here, before it could be normalized.
  if (glm::dot(playerVelocity, playerVelocity) <= settings.minSpeedForWind * settings.minSpeedForWind) {
    if (wind->ActiveSelf()) wind->SetActive(false);
    return;
  }
  if (!wind->ActiveSelf()) wind->SetActive(true);
  windFxTransform->SetPosition(playerPosition + PlayerMover::Normalize(playerVelocity) * settings.windFxDistance);
  const glm::vec3 current = windFxTransform->LocalEulerAngles();  // each in [0, 360)
  // Only the Z angle follows the flight; X and Y are kept.
  windFxTransform->SetLocalEulerAngles({current.x, current.y, PlayerMover::SignedAngle(forward, playerVelocity, right)});
}

}  // namespace vantry::Game::Gameplay::Player
