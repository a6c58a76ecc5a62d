// Drives the player's virtual camera ("PlayerVCam" in "Main") on the main camera's rig: its follow
// offset grows with the stick's length, its pitch follows the rider's height above the launch
// point and its field of view the rider's speed; it also switches between the player's camera and
// the store podium's. Created by InGameEntitiesSystem when "Main" has loaded; lives for the run.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "gameplay/Camera/CameraFovAdjuster.h"
#include "gameplay/Camera/CameraRotator.h"

namespace engine {
class CameraComponent;
class GameObject;
class Transform;
}  // namespace engine

namespace vantry::Game::Gameplay {

class CameraController {
 public:
  static constexpr const char* PlayerVCamTag = "PlayerVCam";
  static constexpr int ActivePriority = 10;

  struct Settings {
    glm::vec3 camOffsetPerStickLength{0.0f, 0.5f, -0.75f};  // not read: the A/B parameter is used
    float minStickLengthForDefaultCamOffset = 5.0f;
    float maxStickLengthForMaxCamOffset = 18.0f;
    float camOffsetTweenDuration = 2.0f;
    CameraRotator::Settings cameraRotatorSettings;
    CameraFovAdjuster::Settings cameraFovAdjusterSettings;

    float MinStickLengthForDefaultCamOffset() const { return minStickLengthForDefaultCamOffset; }
    float MaxStickLengthForMaxCamOffset() const { return maxStickLengthForMaxCamOffset; }
    float CamOffsetTweenDuration() const { return camOffsetTweenDuration; }
    const CameraRotator::Settings& CameraRotatorSettings() const { return cameraRotatorSettings; }
    const CameraFovAdjuster::Settings& CameraFovAdjusterSettings() const { return cameraFovAdjusterSettings; }

    template <class F>
    static void Describe(F& f) {
      f.Field("camOffsetPerStickLength", &Settings::camOffsetPerStickLength);
      f.Field("minStickLengthForDefaultCamOffset", &Settings::minStickLengthForDefaultCamOffset);
      f.Field("maxStickLengthForMaxCamOffset", &Settings::maxStickLengthForMaxCamOffset);
      f.Field("camOffsetTweenDuration", &Settings::camOffsetTweenDuration);
      f.Field("cameraRotatorSettings", &Settings::cameraRotatorSettings);
      f.Field("cameraFovAdjusterSettings", &Settings::cameraFovAdjusterSettings);
    }
  };

  // What the camera follows in a level: the rider's object and its velocity.
  struct PlayerTarget {
    engine::GameObject* object = nullptr;
    CameraFovAdjuster::VelocitySource velocity;
  };
  // The A/B parameters read at each level's preparation.
  struct LevelParameters {
    glm::vec3 defaultCamOffset{4.0f, 12.0f, -12.5f};
    glm::vec3 camOffsetPerStickLength{0.0f, 0.5f, -0.75f};
    float camMinFov = 60.0f;
  };

  // Subscribes to the gameplay events it follows; takes the brain on the main camera's object and
  // the virtual camera tagged "PlayerVCam". Throws FrameworkError (argument) when "Main" lacks
  // either.
  CameraController(const Settings& settings, engine::CameraComponent& mainCam);
  ~CameraController();
  CameraController(const CameraController&) = delete;
  CameraController& operator=(const CameraController&) = delete;

  // Every level creation: the rider (PlayerEntity.Current) and the A/B parameters of the session.
  void PrepareForLevel();
  // The same with the rider and parameters given: default offset, pitch minXRotation, field of
  // view camMinFov at once, the player camera following the rider and active with blend 0.
  void PrepareForLevel(PlayerTarget player, const LevelParameters& parameters);
  // Pitch, then field of view.
  void Update(float deltaTime);
  void OnLevelInitiated();
  // The offset for this stick length, tweened to over camOffsetTweenDuration unless it is the
  // current target already.
  void OnPlayerStickLengthChanged(float stickLength);
  void OnPlayerTriggeredLevelEndInitiator() {}
  // Closing the store: the light back and the player camera active with blend 0.
  void OnStorePanelStateUpdated(bool hasOpened);
  // The level's result: the player camera stops following.
  void OnLevelResulted();

  // The podium's camera with its root and light direction, or (cam null) back to the player's.
  void SetToCamera(engine::VirtualCamera* cam, engine::Transform* target,
                   std::optional<glm::vec3> lightDirectionEulers = std::nullopt);
  void SwitchToVCamNoDelay(engine::VirtualCamera* vCamToSwitchTo, float blendTime);
  // After switchDelay seconds of real time (timer scope Game); a later switch request cancels it.
  void SwitchToVCamWithDelay(engine::VirtualCamera* vCam, float switchDelay, float blendTime);

  engine::CameraComponent* MainCam() const { return mainCam; }
  engine::VirtualCamera* PlayerVCam() const { return playerVCam.Get(); }
  engine::VirtualCamera* ActiveVCam() const { return activeVCam.Get(); }
  const glm::vec3& TargetCamOffset() const { return targetCamOffset; }
  bool IsOffsetTweening() const { return camOffsetTween.IsActive(); }
  const CameraRotator& Rotator() const { return *cameraRotator; }
  const CameraFovAdjuster& FovAdjuster() const { return *cameraFovAdjuster; }

  // The follow offset for a stick of this length from the level's default and per-length offsets.
  glm::vec3 OffsetForStickLength(float stickLength) const;

 private:
  const Settings& settings;
  PlayerTarget player;
  engine::CameraComponent* mainCam;
  std::unique_ptr<CameraRotator> cameraRotator;
  std::unique_ptr<CameraFovAdjuster> cameraFovAdjuster;
  engine::Ref<engine::CameraBrain> rigBrain;
  engine::Ref<engine::VirtualCamera> playerVCam;
  glm::vec3 defaultCamOffset{4.0f, 12.0f, -12.5f};
  glm::vec3 targetCamOffset{4.0f, 12.0f, -12.5f};
  engine::Tween camOffsetTween;
  engine::Ref<engine::VirtualCamera> activeVCam;
  float defaultBlendTime = 0.0f;
  std::string switchDelayTimer;
  // Lets a pending timer callback see that this controller is gone.
  std::shared_ptr<int> lifetime = std::make_shared<int>(0);
  glm::vec3 camOffsetPerStickLength{0.0f, 0.5f, -0.75f};
};

}  // namespace vantry::Game::Gameplay
