/*
 * Turns the pitch node in two stages per physics step: the spin state is settled from the move
 * state, velocity and input, then the node is turned by a bounded angle that fits that state. A
 * rail jump event starts the spin and zeroes the spin angle and flip count, which the spin stage
 * then builds up and reports as flips. The node's local rotation at construction is the rest pose
 * for a level reset and for the revert to idle. The jump subscription and the revert tween last
 * until CleanUp, which the destructor also calls.
 */
#include "gameplay/Player/PlayerRotator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "gameplay/Player/RiderServices.h"

namespace vantry::Game::Gameplay::Player {

namespace {
// Degrees in one radian, 180 divided by pi; TurnBy divides by it because glm::angleAxis takes
// radians.
constexpr float kDegrees = 57.29577951308232f;
}

// A flip counts from just over half a turn: 190 degrees is 0.53 turns and gives 1, exactly 180 is
// 0.5 and gives 0, and 540 is 1.5 and gives 2.
int PlayerRotator::FlipCountOf(float totalSpinAngle) {
  // nearbyint rounds exact halves to the even neighbour (the default rounding mode).
  return static_cast<int>(std::nearbyint(totalSpinAngle / 360.0f));
}

PlayerRotator::PlayerRotator(const Settings& settings, engine::GameObject& pitchRotationRoot, const glm::vec3& forward,
                             const glm::vec3& right, float minPlayerSpeed)
    : settings(settings), pitchRotationRoot(&pitchRotationRoot), forward(forward), right(right), minPlayerSpeed(minPlayerSpeed) {
  GameplayEvents::OnPlayerJumpedOffRail.Subscribe<&PlayerRotator::OnPlayerJumpedOffRail>(this);
  subscribed = true;
  // Taken as the rest pose, so the node must not be turned yet when the rotator is built.
  initPitchLocalRotation = pitchRotationRoot.GetTransform().LocalRotation();
  spinState = SpinState::VelocityDirection;
}

PlayerRotator::~PlayerRotator() { CleanUp(); }

void PlayerRotator::CleanUp() {
  // Stands before the flag check, so the tween is stopped on a repeated call too; the flag keeps
  // the unsubscription to one time.
  revertTween.Kill();
  if (!subscribed) return;
  subscribed = false;
  GameplayEvents::OnPlayerJumpedOffRail.Unsubscribe<&PlayerRotator::OnPlayerJumpedOffRail>(this);
}

void PlayerRotator::PrepareForLevel() {
  // Killed before the rotation is restored, or a running revert would go on turning the node in
  // the new level.
  revertTween.Kill();
  spinState = SpinState::VelocityDirection;
  latestJumpType = PlayerMover::JumpType::Normal;
  totalSpinAngleAfterJump = 0.0f;
  totalFlipCountAfterJump = 0;
  initiatedLevelEnd = false;
  if (auto* node = pitchRotationRoot.Get()) node->GetTransform().SetLocalRotation(initPitchLocalRotation);
  ignorePlayerInput = false;
}

void PlayerRotator::PhysicsStep(float fixedDeltaTime, PlayerMover::MoveState moveState, bool isPointerHeldDown,
                                const glm::vec3& playerVelocity) {
  // The state comes first so that a landing or a switch to falling already shapes this step's
  // turn.
  UpdateSpinState(moveState, isPointerHeldDown, playerVelocity);
  HandlePlayerRotation(fixedDeltaTime, spinState, playerVelocity, isPointerHeldDown);
}

void PlayerRotator::SwitchToVelocityDirection() {
  spinState = SpinState::VelocityDirection;
  Game::UI::UIEvents::TriggerPlayerStoppedFlipping();
}

void PlayerRotator::UpdateSpinState(PlayerMover::MoveState moveState, bool isPointerHeldDown, const glm::vec3& playerVelocity) {
  const bool input = isPointerHeldDown && !ignorePlayerInput;
  const bool falling = playerVelocity.y < 0.0f;
  switch (moveState) {
    case PlayerMover::MoveState::OnRailsEnter:
      spinState = SpinState::OnRails;
      break;
    case PlayerMover::MoveState::Airborne:
      // Airborne with the state still on rails means that no jump event set the spin. It passes
      // through JumpSpin and, when falling or with input, goes straight on to the flight
      // direction.
      if (spinState == SpinState::OnRails) {
        spinState = SpinState::JumpSpin;
        if (falling || input) SwitchToVelocityDirection();
      } else if ((falling || input) && spinState != SpinState::VelocityDirection) {
        SwitchToVelocityDirection();
      }
      break;
    // The other move states leave the spin state as it is.
    default:
      break;
  }
}

float PlayerRotator::NodeAngle() const {
  return PlayerMover::SignedAngle(forward, pitchRotationRoot->GetTransform().Forward(), right);
}

void PlayerRotator::TurnBy(float degrees) {
  engine::Transform& t = pitchRotationRoot->GetTransform();
  // Multiplying from the left turns the node about the world-space right axis, whatever its
  // present rotation; right has to be a unit vector.
  t.SetRotation(glm::angleAxis(degrees / kDegrees, right) * t.Rotation());
}

void PlayerRotator::HandlePlayerRotation(float fixedDeltaTime, SpinState state, const glm::vec3& playerVelocity,
                                         bool /*isPointerHeldDown*/) {
  // NodeAngle and TurnBy use the node unchecked, so this test covers both.
  if (pitchRotationRoot.Get() == nullptr) return;
  switch (state) {
    case SpinState::OnRails: {
      // The rail pose is at -90 degrees. From a node angle of 30, d is -120, and a step of 0.02 s
      // at the default 810 degrees per second covers 16.2 of it. The clamp needs a limit that is
      // not negative.
      const float d = -90.0f - NodeAngle();
      if (std::fabs(d) < 0.1f) return;
      const float limit = settings.enterRailTransitionAnglePerSec * fixedDeltaTime;
      TurnBy(std::clamp(d, -limit, limit));
      return;
    }
    case SpinState::VelocityDirection: {
      float v = PlayerMover::SignedAngle(forward, playerVelocity, right);
      float n = NodeAngle();
      // Both angles go to the range from 0 to 360 so that the gap can be measured in one
      // direction.
      if (v < 0.0f) v += 360.0f;
      if (n < 0.0f) n += 360.0f;
      if (std::fabs(v - n) < 0.1f) return;
      float d = v - n;
      // The turn runs in the positive direction even when the other way is shorter: from 350 to 10
      // the gap is -340 and becomes 20, from 20 to 330 it stays 310.
      if (d < 0.0f) d += 360.0f;
      TurnBy(std::min(d, settings.spinToVelocityDirectionTransitionAnglePerSec * fixedDeltaTime));
      return;
    }
    case SpinState::JumpSpin: {
      // With the default settings, 5 units above the minimum speed give 360 + 5 * 20 = 460 degrees
      // per second, and a perfect jump raises that to 506. A speed under the minimum lowers the
      // rate below the base.
      float rate = settings.minSpeedJumpSpinAnglePerSec +
                   (glm::length(playerVelocity) - minPlayerSpeed) * settings.jumpSpinAnglePerPlayerSpeedPerSec;
      if (latestJumpType == PlayerMover::JumpType::Perfect) {
        rate *= settings.perfectJumpSpinAmplifier;
      } else if (latestJumpType == PlayerMover::JumpType::Good) {
        rate *= settings.goodJumpSpinAmplifier;
      }
      const float turn = rate * fixedDeltaTime;
      TurnBy(turn);
      totalSpinAngleAfterJump += turn;
      const int count = FlipCountOf(totalSpinAngleAfterJump);
      const int previous = totalFlipCountAfterJump;
      totalFlipCountAfterJump = count;
      // Listeners hear of a rise in the count, not of each step; a step that passed two flips
      // would raise one event with the new total.
      if (count > previous) {
        if (RiderServices::TraceOn()) RiderServices::Trace("flip " + std::to_string(count));
        Game::UI::UIEvents::TriggerPlayerJumpFlipCountUpdated(count);
        GameplayEvents::TriggerPlayerJumpFlipCountUpdated(count);
        RiderServices::InvokeFx(Fx::FxEventTypes::Fx_Flip_Counter);
        RiderServices::Haptic(engine::HapticKind::ImpactLight);
      }
      return;
    }
    // Nothing is turned here, which leaves the node to the revert tween.
    case SpinState::Idle:
      return;
  }
}

void PlayerRotator::OnPlayerJumpedOffRail(PlayerMover::JumpType jumpType, Rail* /*rail*/) {
  latestJumpType = jumpType;
  totalSpinAngleAfterJump = 0.0f;
  totalFlipCountAfterJump = 0;
  spinState = SpinState::JumpSpin;
}

// Restarts the count without changing the spin state. While input is ignored a held finger does
// not end a spin, but falling still does.
void PlayerRotator::OnPlayerBouncedOnTrampoline() {
  totalSpinAngleAfterJump = 0.0f;
  totalFlipCountAfterJump = 0;
  ignorePlayerInput = true;
}

void PlayerRotator::OnTrampolineBounceIgnoreInputPeriodEnded() { ignorePlayerInput = false; }

void PlayerRotator::OnLevelEndInitiated() {
  initiatedLevelEnd = true;
  if (!RiderServices::AB<bool>("levelEndBoostVfxEnabled")) return;
  // Tested before the state is overwritten, so the stop event goes out for a spin that was under
  // way.
  if (spinState == SpinState::JumpSpin) Game::UI::UIEvents::TriggerPlayerStoppedFlipping();
  spinState = SpinState::VelocityDirection;
}

void PlayerRotator::RevertToIdleState(float transitionDuration) {
  spinState = SpinState::Idle;
  // An earlier revert is stopped first, so two tweens do not pull at the same node.
  revertTween.Kill();
  if (auto* node = pitchRotationRoot.Get()) {
    revertTween = engine::TransformTweens::LocalRotateTo(node->GetTransform(), initPitchLocalRotation, transitionDuration);
  }
}

}  // namespace vantry::Game::Gameplay::Player
