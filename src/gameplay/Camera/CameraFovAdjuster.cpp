/*
 * Turns the rider's speed into a target field of view, then moves the camera towards it at a
 * capped rate. PrepareForLevel supplies the velocity source and the minimum, and Update does
 * nothing until OnLevelInitiated.
 */
#include "gameplay/Camera/CameraFovAdjuster.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/camera/VirtualCamera.h"

namespace vantry::Game::Gameplay {

CameraFovAdjuster::CameraFovAdjuster(const Settings& settings, engine::VirtualCamera& playerVCam)
    : settings(settings), playerVCam(playerVCam) {}

void CameraFovAdjuster::PrepareForLevel(VelocitySource velocity, float camMinFov) {
  playerVelocity = std::move(velocity);
  levelInitiated = false;
  shouldCalculateFovBasedOnSpeed = false;
  minFov = camMinFov;
  targetFov = camMinFov;
  playerVCam.fieldOfView = minFov;
}

void CameraFovAdjuster::OnLevelInitiated() {
  levelInitiated = true;
  shouldCalculateFovBasedOnSpeed = true;
}

void CameraFovAdjuster::Update(float deltaTime) {
  if (!levelInitiated) return;
  if (shouldCalculateFovBasedOnSpeed && playerVelocity) {
    const float speed = glm::length(playerVelocity());
    if (std::abs(speed - settings.minPlayerSpeedForFovChange) > 0.01f) {
      // Divided by playerSpeedForMaxFov, not by its distance from the threshold: the widest view
      // comes at threshold + playerSpeedForMaxFov.
      const float t = std::clamp((speed - settings.minPlayerSpeedForFovChange) / settings.playerSpeedForMaxFov, 0.0f, 1.0f);
      // With the default settings and a minimum of 60, speed 40 gives t = 20 / 40 = 0.5 and a
      // target of 60 + 0.5 * 15 = 67.5.
      targetFov = minFov + settings.speedPctVsFovPctCurve.Evaluate(t) * (settings.maxFov - minFov);
    }
  }
  const float diff = targetFov - playerVCam.fieldOfView;
  if (std::abs(diff) <= 0.01f) return;
  const float limit = settings.fovChangePerSec * deltaTime;
  // The clamp works both ways, so the view narrows at the same rate as it widens and does not
  // overshoot. At 3 degrees per second, a 0.02 s frame moves it by at most 0.06.
  playerVCam.fieldOfView += std::clamp(diff, -limit, limit);
}

}  // namespace vantry::Game::Gameplay
