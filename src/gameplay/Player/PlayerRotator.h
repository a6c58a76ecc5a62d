// Turns the rider's body model about the pitch axis and counts flips: upright on a rail, a forward
// spin after a jump whose rate grows with speed and jump quality, and a turn towards the flight
// direction once the rider falls or the finger is down. A plain object built and stepped by
// PlayerCharacter after the mover, on the velocity and state sampled at the start of the step.
#pragma once
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "gameplay/Player/PlayerMover.h"

namespace engine {
class GameObject;
}

namespace vantry::Game::Gameplay::Player {

class PlayerRotator {
 public:
  enum class SpinState : std::int32_t { JumpSpin = 0, VelocityDirection = 1, OnRails = 2, Idle = 3 };

  struct Settings {
    float minSpeedJumpSpinAnglePerSec = 360.0f;
    float jumpSpinAnglePerPlayerSpeedPerSec = 20.0f;
    float goodJumpSpinAmplifier = 1.05f;
    float perfectJumpSpinAmplifier = 1.1f;
    float enterRailTransitionAnglePerSec = 810.0f;
    float spinToVelocityDirectionTransitionAnglePerSec = 810.0f;

    template <class F>
    static void Describe(F& f) {
      f.Field("minSpeedJumpSpinAnglePerSec", &Settings::minSpeedJumpSpinAnglePerSec);
      f.Field("jumpSpinAnglePerPlayerSpeedPerSec", &Settings::jumpSpinAnglePerPlayerSpeedPerSec);
      f.Field("goodJumpSpinAmplifier", &Settings::goodJumpSpinAmplifier);
      f.Field("perfectJumpSpinAmplifier", &Settings::perfectJumpSpinAmplifier);
      f.Field("enterRailTransitionAnglePerSec", &Settings::enterRailTransitionAnglePerSec);
      f.Field("spinToVelocityDirectionTransitionAnglePerSec", &Settings::spinToVelocityDirectionTransitionAnglePerSec);
    }
  };

  // Subscribes the jump event; the node outlives the rotator. The node's forward axis points up
  // when the rider hangs upright.
  PlayerRotator(const Settings& settings, engine::GameObject& pitchRotationRoot, const glm::vec3& forward,
                const glm::vec3& right, float minPlayerSpeed);
  ~PlayerRotator();
  PlayerRotator(const PlayerRotator&) = delete;
  PlayerRotator& operator=(const PlayerRotator&) = delete;

  void PrepareForLevel();
  void PhysicsStep(float fixedDeltaTime, PlayerMover::MoveState moveState, bool isPointerHeldDown,
                   const glm::vec3& playerVelocity);
  void UpdateSpinState(PlayerMover::MoveState moveState, bool isPointerHeldDown, const glm::vec3& playerVelocity);
  // The last argument is not used.
  void HandlePlayerRotation(float fixedDeltaTime, SpinState spinState, const glm::vec3& playerVelocity,
                            bool isPointerHeldDown);
  void OnPlayerBouncedOnTrampoline();
  void OnTrampolineBounceIgnoreInputPeriodEnded();
  void OnLevelEndInitiated();
  // Idle, and the node turned back to its initial local rotation over the duration.
  void RevertToIdleState(float transitionDuration);
  void CleanUp();

  SpinState CurrentSpinState() const { return spinState; }
  void SetSpinState(SpinState state) { spinState = state; }
  const glm::quat& InitPitchLocalRotation() const { return initPitchLocalRotation; }
  float TotalSpinAngleAfterJump() const { return totalSpinAngleAfterJump; }
  int TotalFlipCountAfterJump() const { return totalFlipCountAfterJump; }
  bool IgnoresPlayerInput() const { return ignorePlayerInput; }

  // The flip count of a spin: turns rounded to the nearest, exact halves to the even neighbour.
  static int FlipCountOf(float totalSpinAngle);

 private:
  void OnPlayerJumpedOffRail(PlayerMover::JumpType jumpType, Rail* rail);
  void SwitchToVelocityDirection();
  void TurnBy(float degrees);
  float NodeAngle() const;

  Settings settings;
  engine::Ref<engine::GameObject> pitchRotationRoot;
  glm::vec3 forward;
  glm::vec3 right;
  SpinState spinState = SpinState::VelocityDirection;
  float minPlayerSpeed;
  PlayerMover::JumpType latestJumpType = PlayerMover::JumpType::Normal;
  float totalSpinAngleAfterJump = 0.0f;
  int totalFlipCountAfterJump = 0;
  bool initiatedLevelEnd = false;
  glm::quat initPitchLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool ignorePlayerInput = false;
  engine::Tween revertTween;
  bool subscribed = false;
};

}  // namespace vantry::Game::Gameplay::Player
