// The rider's stick: a scene component on the stick child of the rider template. Owns the stick's
// length controller, sets the length at each level and on each gate, pickup, slicer and power-up,
// keeps the friction sparks at the rails' contact points, lights the perfect-jump flame, and
// shrinks the stick away in a multiplier zone. Its visuals (band materials, tiling, the landing
// marker) are its two plain parts. Driven by PlayerCharacter.
#pragma once
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "gameplay/Player/PlayerMover.h"
#include "gameplay/Player/Stick/PlayerStickLengthController.h"
#include "gameplay/Player/Stick/PlayerStickMaterialChanger.h"
#include "gameplay/Player/Stick/PlayerStickProjector.h"
#include "gameplay/Player/Stick/StickAnimationType.h"

namespace engine {
class CapsuleCollider;
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace vantry::Game::Gameplay {
class Rail;
}

namespace vantry::Game::Gameplay::Player {

class PlayerStick : public engine::Component {
 public:
  struct Settings {
    float shrinkTweenDuration = 0.35f;
    float baseStickLength = 5;
    PlayerStickProjector::Settings stickProjectorSettings;
    PlayerStickLengthController::Settings stickLengthControllerSettings;
    template <class F>
    static void Describe(F& f) {
      f.Field("shrinkTweenDuration", &Settings::shrinkTweenDuration);
      f.Field("baseStickLength", &Settings::baseStickLength);
      f.Field("stickProjectorSettings", &Settings::stickProjectorSettings);
      f.Field("stickLengthControllerSettings", &Settings::stickLengthControllerSettings);
    }
  };

  // Template fields.
  engine::Ref<engine::CapsuleCollider> stickCollider;
  engine::Ref<engine::MeshRenderer> meshRenderer;
  engine::Ref<engine::GameObject> scaleRoot;               // scaled along x by the stick length
  engine::Ref<engine::GameObject> stickExtensionAnimRoot;  // parent of the animated pieces
  engine::Ref<engine::GameObject> stickMidHardpoint;       // hidden in a multiplier zone
  engine::Ref<engine::GameObject> leftRailStickFrictionVFX, leftRailStickFrictionPerfectVFX;
  engine::Ref<engine::GameObject> rightRailStickFrictionVFX, rightRailStickFrictionPerfectVFX;
  Settings settings;

  template <class F>
  static void Describe(F& f) {
    f.Field("stickCollider", &PlayerStick::stickCollider);
    f.Field("meshRenderer", &PlayerStick::meshRenderer);
    f.Field("scaleRoot", &PlayerStick::scaleRoot);
    f.Field("stickExtensionAnimRoot", &PlayerStick::stickExtensionAnimRoot);
    f.Field("stickMidHardpoint", &PlayerStick::stickMidHardpoint);
    f.Field("leftRailStickFrictionVFX", &PlayerStick::leftRailStickFrictionVFX);
    f.Field("leftRailStickFrictionPerfectVFX", &PlayerStick::leftRailStickFrictionPerfectVFX);
    f.Field("rightRailStickFrictionVFX", &PlayerStick::rightRailStickFrictionVFX);
    f.Field("rightRailStickFrictionPerfectVFX", &PlayerStick::rightRailStickFrictionPerfectVFX);
    f.Field("settings", &PlayerStick::settings);
  }

  PlayerStick();
  ~PlayerStick() override;

  // Set-up, once: subscribes its five events and builds the landing marker, the length
  // controller (which fills the piece pool in "Main") and the material changer. Throws std::invalid_argument naming the field for a missing template
  // reference or bad settings.
  void Initialize(const glm::vec3& forward);
  // Level reset: scale restored, effects hidden, fever off, length := base + power-up bonus.
  void PrepareForLevel();
  // Every active piece back to the pool, effects included.
  void PrepareForLevelDestruction();
  void UpdateStick(float deltaTime, PlayerMover::MoveState moveState, const glm::vec3& playerVelocity);
  void AddOrRemoveStickLength(float lengthToAdd, StickAnimationType animationType);
  void SetLength(float length, StickAnimationType animationType);
  void OnEnteredLevelEndMultiplierZone();
  void OnExitedRail(Rail* rail);
  float StickLength() const;
  engine::CapsuleCollider* StickCollider() const;
  // Removes the subscriptions and kills the shrink tween.
  void CleanUp();

  PlayerStickLengthController* LengthController() const { return playerStickLengthController.get(); }
  PlayerStickProjector* Projector() const { return playerStickProjector.get(); }
  PlayerStickMaterialChanger* MaterialChanger() const { return playerStickMaterialChanger.get(); }
  bool IsFeverModeEnabled() const { return isFeverModeEnabled; }
  float ParticleFxOffset() const { return particleFxOffset; }

 private:
  void OnPlayerEnteredRail(bool isPerfectLanding, Rail* rail);
  void OnPlayerJumpedOffRail(JumpType jumpType, Rail* rail);
  void OnBonusStickLengthUpdated(float bonusStickLength, bool initEvent);
  void OnFeverModeStarted(float duration);
  void OnFeverModeFinished();
  void HandleStickLengthChangeVfxPositions(float length);
  void AfterLengthChange();
  void PlaceFrictionVfx();
  void SetAllFrictionVfx(bool shown);
  void RaisePerfectFlameStatus(bool isActive) const;

  std::unique_ptr<PlayerStickProjector> playerStickProjector;
  std::unique_ptr<PlayerStickLengthController> playerStickLengthController;
  std::unique_ptr<PlayerStickMaterialChanger> playerStickMaterialChanger;
  glm::vec3 defaultScale{1.0f};
  engine::Tween scaleShrinkTween;
  glm::vec3 forward{0, 0, 1};
  float particleFxOffset = 0;
  float bonusStickLengthFromPowerUp = 0;
  bool isFeverModeEnabled = false;
  bool subscribed = false;
};

}  // namespace vantry::Game::Gameplay::Player
