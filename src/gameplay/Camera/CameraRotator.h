// The pitch of the player's virtual camera: 30 degrees at the launch height, growing to 40 as the
// rider climbs 150 units above it, turned at a limited rate. A plain part of CameraController.
#pragma once
#include "engine/tween/Curve.h"

namespace engine {
class Transform;
class VirtualCamera;
}  // namespace engine

namespace vantry::Game::Gameplay {

class CameraRotator {
 public:
  struct Settings {
    engine::Curve heightPctVsRotationPctCurve = engine::Curve::Linear();
    float maxHeightDifferenceForXRotation = 150.0f;
    float maxXRotation = 40.0f;  // degrees
    float minXRotation = 30.0f;  // degrees
    float xRotationChangePerSec = 5.0f;

    const engine::Curve& HeightPctVsRotationPctCurve() const { return heightPctVsRotationPctCurve; }
    float MaxHeightDifferenceForXRotation() const { return maxHeightDifferenceForXRotation; }
    float MaxXRotation() const { return maxXRotation; }
    float MinXRotation() const { return minXRotation; }
    float XRotationChangePerSec() const { return xRotationChangePerSec; }

    template <class F>
    static void Describe(F& f) {
      f.Field("heightPctVsRotationPctCurve", &Settings::heightPctVsRotationPctCurve);
      f.Field("maxHeightDifferenceForXRotation", &Settings::maxHeightDifferenceForXRotation);
      f.Field("maxXRotation", &Settings::maxXRotation);
      f.Field("minXRotation", &Settings::minXRotation);
      f.Field("xRotationChangePerSec", &Settings::xRotationChangePerSec);
    }
  };

  CameraRotator(const Settings& settings, engine::VirtualCamera& playerVCam);

  // Keeps the rider's transform; the pitch stops following until the launch and is set to
  // minXRotation at once (yaw and roll kept).
  void PrepareForLevel(engine::Transform* playerTransform);
  // The launch: heights count from the rider's height now.
  void OnLevelInitiated();
  // After the launch: the target pitch from the height, then a turn towards it of at most
  // xRotationChangePerSec * deltaTime degrees about the camera's own x axis.
  void Update(float deltaTime);

  float TargetXRotation() const { return targetXRotation; }

 private:
  const Settings& settings;
  engine::VirtualCamera& playerVCam;
  engine::Transform* playerTransform = nullptr;
  float playerInitHeight = 0.0f;
  bool levelInitiated = false;
  bool shouldCalculateFovBasedOnPlayerHeight = false;
  float targetXRotation = 0.0f;
};

}  // namespace vantry::Game::Gameplay
