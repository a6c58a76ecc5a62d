// The rider: the root component of the template "PlayerDefault", the framework's player entity
// for this game. Created once for the run and moved into each level scene and back. It builds and
// steps the rider's plain parts in a fixed order (rail width check, mover, rotator each physics
// step; stick, wind, fever wings, magnet each frame), turns the stick's rail contacts into mover calls, answers the
// level objects the rider touches, and carries the level's flow from the first tap (launch) to
// the end (a multiplier zone, or a fall below the height threshold).
#pragma once
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "framework/Player/PlayerEntity.h"
#include "engine/assets/Assets.h"
#include "gameplay/Environment/HeightBasedEnvironmentChanger.h"
#include "gameplay/Player/CollectibleMagnet.h"
#include "gameplay/Player/CollectibleMagnetController.h"
#include "gameplay/Player/FeverModeController.h"
#include "gameplay/Player/ITapAndReleaseInputHandler.h"
#include "gameplay/Player/PlayerControls.h"
#include "gameplay/Player/PlayerMover.h"
#include "gameplay/Player/PlayerRotator.h"
#include "gameplay/Player/WindFxController.h"

namespace engine {
class AnimatorComponent;
class CapsuleCollider;
class GameObject;
class ParticleSystemComponent;
struct Contact;
}  // namespace engine

namespace vantry::Game::Gameplay {
class LevelEndMultiplierZone;
class Rail;
class Slicer;
class StickCollectible;
class StickLengthAdjusterGate;
class Trampoline;
}  // namespace vantry::Game::Gameplay

namespace vantry::Game::Gameplay::Player {

class PlayerStick;
class RailWidthChecker;

class PlayerCharacter : public Commons::Player::PlayerEntity, public ITapAndReleaseInputHandler {
 public:
  struct Settings {
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 spawnLocation{0.0f, 0.0f, 0.0f};
    float levelFailedHeightThreshold = -15.0f;
    float trampolineBounceNoInputPeriod = 1.5f;
    float multiplierZoneTransitionDuration = 0.1f;
    PlayerMover::Settings movementSettings;
    PlayerRotator::Settings rotatorSettings;
    float minRailCheckRadius = 1.0f;  // the rail width checker's settings
    FeverModeController::Settings feverModeSettings;
    WindFxController::Settings windFxSettings;
    CollectibleMagnetController::Settings magnetSettings;
    // Built only under "bonusLevelsEnabled"; none there is a content error at set-up.
    engine::AssetRef<Environment::HeightBasedEnvironmentChanger::Settings> heightBasedEnvironmentChangerSettings;

    template <class F>
    static void Describe(F& f) {
      f.Field("forward", &Settings::forward);
      f.Field("spawnLocation", &Settings::spawnLocation);
      f.Field("levelFailedHeightThreshold", &Settings::levelFailedHeightThreshold);
      f.Field("trampolineBounceNoInputPeriod", &Settings::trampolineBounceNoInputPeriod);
      f.Field("multiplierZoneTransitionDuration", &Settings::multiplierZoneTransitionDuration);
      f.Field("movementSettings", &Settings::movementSettings);
      f.Field("rotatorSettings", &Settings::rotatorSettings);
      f.Field("minRailCheckRadius", &Settings::minRailCheckRadius);
      f.Field("feverModeSettings", &Settings::feverModeSettings);
      f.Field("windFxSettings", &Settings::windFxSettings);
      f.Field("magnetSettings", &Settings::magnetSettings);
      f.Field("heightBasedEnvironmentChangerSettings", &Settings::heightBasedEnvironmentChangerSettings);
    }
  };

  // Set in the template.
  engine::Ref<engine::GameObject> pitchRotationRoot;
  engine::Ref<engine::AnimatorComponent> playerAnimator;
  engine::Ref<engine::GameObject> windFxTransform;
  engine::Ref<engine::GameObject> feverWingRoot;
  engine::Ref<engine::ParticleSystemComponent> levelEndBoostVfx;
  engine::Ref<engine::ParticleSystemComponent> perfectJumpVfx;
  engine::Ref<engine::ParticleSystemComponent> coinPowerUpVfx;
  engine::Ref<engine::ParticleSystemComponent> finalJumpPowerUpVfx;
  engine::Ref<CollectibleMagnet> collectibleMagnet;
  Settings playerSettings;

  template <class F>
  static void Describe(F& f) {
    f.Field("pitchRotationRoot", &PlayerCharacter::pitchRotationRoot);
    f.Field("playerAnimator", &PlayerCharacter::playerAnimator);
    f.Field("windFxTransform", &PlayerCharacter::windFxTransform);
    f.Field("feverWingRoot", &PlayerCharacter::feverWingRoot);
    f.Field("levelEndBoostVfx", &PlayerCharacter::levelEndBoostVfx);
    f.Field("perfectJumpVfx", &PlayerCharacter::perfectJumpVfx);
    f.Field("coinPowerUpVfx", &PlayerCharacter::coinPowerUpVfx);
    f.Field("finalJumpPowerUpVfx", &PlayerCharacter::finalJumpPowerUpVfx);
    f.Field("collectibleMagnet", &PlayerCharacter::collectibleMagnet);
    f.Field("playerSettings", &PlayerCharacter::playerSettings);
  }

  PlayerCharacter();
  ~PlayerCharacter() override;

  // IPlayerEntity, called by the level cycle.
  void Initialize() override;
  void PrepareForLevel(const glm::vec3& startingPosition, const glm::quat& startingRotation,
                       const std::string& levelSceneName) override;
  void StartLevel() override;
  void PrepareForLevelDestruction() override;
  void PrepareForEntityDestruction() override;

  // Input.
  void HandleTap(glm::vec2 screenPosition) override;
  void HandleRelease(glm::vec2 screenPosition) override;
  void HandleInputDeactivated() override;

  // Level objects, from their trigger-entry handlers when the other collider is the rider's.
  // A gate of neither Add nor Subtract throws std::invalid_argument
  // "Stick length adjuster type handling not defined!" and changes nothing.
  void OnStickLengthAdjusterGateTriggered(StickLengthAdjusterGate* gate);
  void OnTriggeredStickCollectible(StickCollectible* stickCollectible);
  void OnContactedSlicer(Slicer* slicer);
  void OnTriggeredLevelEndInitiator();
  void OnEnteredLevelEndMultiplierZone(LevelEndMultiplierZone* zone);
  void HandleTrampolineBounce(Trampoline* trampoline);
  // The failure screen's restart with the chest room: the mover stops.
  void OnPlayerMovementStopRequest();

  // Body velocity sampled at the start of the last physics step (the camera reads it).
  glm::vec3 PlayerVelocity() const { return playerVelocity; }
  glm::vec3 Position() const;
  float StickLength() const;

  // Engine callbacks.
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnContactEnter(const engine::Contact& contact) override;
  void OnContactStay(const engine::Contact& contact) override;
  void OnContactExit(const engine::Contact& contact) override;
  void OnDestroyed() override;

  // State for readers and tests.
  PlayerMover* Mover() const { return playerMover.get(); }
  PlayerRotator* Rotator() const { return playerRotator.get(); }
  CollectibleMagnetController& MagnetController() { return magnetController; }
  FeverModeController* FeverMode() const { return feverModeController.get(); }
  Environment::HeightBasedEnvironmentChanger* HeightBasedEnvironment() const { return heightBasedEnvironmentChanger.get(); }
  const PlayerControls& Controls() const { return playerControls; }
  PlayerStick* Stick() const;
  engine::Rigidbody* Body() const { return playerRigidbody.Get(); }
  PlayerMover::MoveState SampledMoveState() const { return playerMoveState; }
  bool LevelInitiated() const { return levelInitiated; }
  bool LevelStarted() const { return levelStarted; }
  bool HasHitLevelEndWall() const { return hasHitLevelEndWall; }
  bool IsTrampolinePauseRunning() const { return trampolineBounceIgnoreInputTimer.IsRunning(); }
  const glm::vec3& StickOffset() const { return stickOffset; }

 private:
  void InitiateLevel();
  void EndLevel(bool success, int multiplierValue);
  bool IsCollisionWithRail(const engine::Contact& contact, Rail*& rail) const;
  void HandleEnteredRail(Rail* rail, const engine::Contact& contact);
  void HandleStayedOnRail(const engine::Contact& contact);
  void HandleExitedRail(Rail* rail, const PlayerMover::Collision& collision);
  void OnRailToggledOffNearPlayerWhileOnRails();
  void OnPlayerStartedDescending();
  void OnPlayerJumpedOffRailTraced(JumpType type, Rail* rail);
  void OnStickLengthChangedTraced(float length);
  void OnStorePanelStateUpdated(bool isActive);
  void OnFinalJumpBoostUpdated(float value, bool initEvent);
  void OnCurrencyMultiplierUpdated(float value, bool initEvent);
  void OnLevelEndConfettiStopRequested();
  void OnTambrelInitFinished();
  engine::Routine TrampolineBounceIgnoreInputTimer(float period);
  void StopTrampolinePause();
  void SendGameStartedNotifications();
  void SetAnimatorHang(bool swing);
  void TraceMoveStateChange();
  void Unsubscribe();
  static PlayerMover::Collision ToCollision(const engine::Contact& contact);

  PlayerControls playerControls;
  std::unique_ptr<PlayerMover> playerMover;
  engine::Ref<PlayerStick> playerStick;
  std::unique_ptr<PlayerRotator> playerRotator;
  std::unique_ptr<FeverModeController> feverModeController;
  std::unique_ptr<RailWidthChecker> railWidthChecker;
  std::unique_ptr<WindFxController> windFxController;
  CollectibleMagnetController magnetController;
  std::unique_ptr<Environment::HeightBasedEnvironmentChanger> heightBasedEnvironmentChanger;
  engine::Ref<engine::Rigidbody> playerRigidbody;
  engine::Ref<engine::CapsuleCollider> stickCollider;
  glm::vec3 stickOffset{0.0f};
  bool levelInitiated = false;
  bool levelStarted = false;
  bool levelEndMultiplierApplied = false;
  bool isStoreActive = false;
  int idleAnimHash = 0;
  int swingAnimHash = 0;
  int danceAnimHash = 0;
  // The one input pause after a trampoline bounce: a later bounce stops it and starts afresh,
  // so only the latest bounce's period ends the pause.
  engine::RoutineHandle trampolineBounceIgnoreInputTimer;
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  glm::vec3 right{1.0f, 0.0f, 0.0f};
  glm::vec3 playerModelOffset{0.0f};
  engine::Ref<LevelEndMultiplierZone> multiplierZonePlayerLandedOn;
  bool hasTambrelInitStartEventSent = false;
  bool hasHitLevelEndWall = false;
  float fixedDeltaTime = 0.02f;
  float deltaTime = 0.0f;
  glm::vec3 playerVelocity{0.0f};
  PlayerMover::MoveState playerMoveState = PlayerMover::MoveState::Idle;
  PlayerMover::MoveState tracedMoveState = PlayerMover::MoveState::Idle;
  float tracedStickLength = -1.0f;
  int sdkInitListener = 0;
  int railLayer = -1;
  int levelEndWallLayer = -1;
  bool subscribed = false;
  engine::Tween pitchRevertTween;
  engine::Tween zoneMoveTween;
};

}  // namespace vantry::Game::Gameplay::Player
