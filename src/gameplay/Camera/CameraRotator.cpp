/*
 * Tilts the camera by how far the rider is above the launch height. PrepareForLevel snaps the
 * pitch to its minimum, OnLevelInitiated records the height to measure from, and only then does
 * Update pick a target pitch and turn towards it at a capped rate.
 */
#include "gameplay/Camera/CameraRotator.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"

namespace vantry::Game::Gameplay {

CameraRotator::CameraRotator(const Settings& settings, engine::VirtualCamera& playerVCam)
    : settings(settings), playerVCam(playerVCam), targetXRotation(settings.minXRotation) {}

void CameraRotator::PrepareForLevel(engine::Transform* transform) {
  playerTransform = transform;
  levelInitiated = false;
  shouldCalculateFovBasedOnPlayerHeight = false;
  targetXRotation = settings.minXRotation;
  engine::Transform& camera = playerVCam.GetTransform();
  const glm::vec3 euler = camera.EulerAngles();
  camera.SetEulerAngles({settings.minXRotation, euler.y, euler.z});
}

void CameraRotator::OnLevelInitiated() {
  // Without a transform the old height stays, but Update does not read it then.
  if (playerTransform != nullptr) playerInitHeight = playerTransform->Position().y;
  levelInitiated = true;
  shouldCalculateFovBasedOnPlayerHeight = true;
}

void CameraRotator::Update(float deltaTime) {
  if (!levelInitiated) return;
  if (shouldCalculateFovBasedOnPlayerHeight && playerTransform != nullptr) {
    const float d = playerTransform->Position().y - playerInitHeight;
    if (std::abs(d) > 0.01f) {
      const float pct = std::clamp(d / settings.maxHeightDifferenceForXRotation, 0.0f, 1.0f);
      // With the default settings, 75 units up gives pct 0.5 and a target of 30 + 0.5 * 10 = 35
      // degrees; below the launch height pct clamps to 0.
      targetXRotation = settings.minXRotation +
                        settings.heightPctVsRotationPctCurve.Evaluate(pct) * (settings.maxXRotation - settings.minXRotation);
    }
  }
  engine::Transform& camera = playerVCam.GetTransform();
  const float current = camera.EulerAngles().x;
  const float diff = targetXRotation - current;
  if (std::abs(diff) <= 0.01f) return;
  const float limit = settings.xRotationChangePerSec * deltaTime;
  const float step = std::clamp(diff, -limit, limit);
  // Multiplying on the right applies the step in the camera's own frame; on the left, a camera
  // with yaw would also gain roll.
  camera.SetRotation(camera.Rotation() * glm::angleAxis(glm::radians(step), glm::vec3(1.0f, 0.0f, 0.0f)));
}

}  // namespace vantry::Game::Gameplay
