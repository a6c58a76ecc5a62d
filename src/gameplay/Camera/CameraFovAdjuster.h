// The field of view of the player's virtual camera: "camMinFov" up to speed 20, widening with the
// rider's speed to maxFov, changed at a limited rate. A plain part of CameraController.
#pragma once
#include <functional>

#include <glm/vec3.hpp>

#include "engine/tween/Curve.h"

namespace engine {
class VirtualCamera;
}

namespace vantry::Game::Gameplay {

class CameraFovAdjuster {
 public:
  struct Settings {
    engine::Curve speedPctVsFovPctCurve = engine::Curve::Linear();
    float minPlayerSpeedForFovChange = 20.0f;
    float playerSpeedForMaxFov = 40.0f;
    float minFov = 60.0f;  // not read: the A/B parameter "camMinFov" is used
    float maxFov = 75.0f;
    float fovChangePerSec = 3.0f;

    const engine::Curve& SpeedPctVsFovPctCurve() const { return speedPctVsFovPctCurve; }
    float MinPlayerSpeedForFovChange() const { return minPlayerSpeedForFovChange; }
    float PlayerSpeedForMaxFov() const { return playerSpeedForMaxFov; }
    float MaxFov() const { return maxFov; }
    float FovChangePerSec() const { return fovChangePerSec; }

    template <class F>
    static void Describe(F& f) {
      f.Field("speedPctVsFovPctCurve", &Settings::speedPctVsFovPctCurve);
      f.Field("minPlayerSpeedForFovChange", &Settings::minPlayerSpeedForFovChange);
      f.Field("playerSpeedForMaxFov", &Settings::playerSpeedForMaxFov);
      f.Field("minFov", &Settings::minFov);
      f.Field("maxFov", &Settings::maxFov);
      f.Field("fovChangePerSec", &Settings::fovChangePerSec);
    }
  };
  // The rider's velocity now.
  using VelocitySource = std::function<glm::vec3()>;

  CameraFovAdjuster(const Settings& settings, engine::VirtualCamera& playerVCam);

  // Keeps the rider's velocity source; minFov := the "camMinFov" given; the camera's field of
  // view := it at once; nothing follows the speed until the launch.
  void PrepareForLevel(VelocitySource playerVelocity, float camMinFov);
  void OnLevelInitiated();
  // After the launch: the target from the speed (t = (speed - 20) / 40, clamped), then a change
  // towards it of at most fovChangePerSec * deltaTime degrees.
  void Update(float deltaTime);

  float TargetFov() const { return targetFov; }

 private:
  const Settings& settings;
  engine::VirtualCamera& playerVCam;
  VelocitySource playerVelocity;
  bool levelInitiated = false;
  float targetFov = 60.0f;
  bool shouldCalculateFovBasedOnSpeed = false;
  float minFov = 60.0f;
};

}  // namespace vantry::Game::Gameplay
