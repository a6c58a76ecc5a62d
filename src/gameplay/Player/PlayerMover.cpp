/*
 * Turns rail contacts, finger input and game events into the rider body's velocity. The contact
 * callbacks just store the contact and pick a state; the next PhysicsStep runs that state's
 * handler, applies the speed limits and saves the result, which the rail handlers start from one
 * step later. Slopes are signed angles from forward about right: positive points down, negative
 * up. Flags gathered in the air and on landing last until the rail exit, where they decide how a
 * jump is graded. PrepareForLevel leaves the mover Idle, and stepping has no effect until
 * LaunchPlayer.
 */
#include "gameplay/Player/PlayerMover.h"

#include "framework/Init/GameSystems.h"
#include "gameplay/Systems/GravityChangerSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/scene/ParticleSystemComponent.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Gameplay/GameplayEvents/PowerUpEvents.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "framework/Utility/Timer/TimerUtility.h"
#include "gameplay/Collectibles/Trampoline.h"
#include "gameplay/Player/RiderServices.h"
#include "gameplay/Rails/Rail.h"

namespace vantry::Game::Gameplay::Player {

namespace {

using Fx::FxArguments;
using Fx::FxEventTypes;
// Lengths below this count as zero, so no direction or angle is computed from a vector that has
// none.
constexpr float kEpsilon = 1e-5f;
// 180/pi: multiply to go from radians to degrees, divide to go back.
constexpr float kDegrees = 57.29577951308232f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

// The angle comes from the dot product and the sign from which side of axis the cross product
// falls on. Exactly opposite vectors have a zero cross product and give +180.
float PlayerMover::SignedAngle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& axis) {
  const float la = glm::length(a);
  const float lb = glm::length(b);
  if (la < kEpsilon || lb < kEpsilon) return 0.0f;
  // Rounding can push the ratio just past 1 for parallel vectors, and acos would then return NaN.
  const float cosine = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
  const float unsignedAngle = std::acos(cosine) * kDegrees;
  return glm::dot(axis, glm::cross(a, b)) < 0.0f ? -unsignedAngle : unsignedAngle;
}

// The axis must have unit length, as glm::angleAxis does not normalise it.
glm::vec3 PlayerMover::RotateAbout(const glm::vec3& a, float degrees, const glm::vec3& axis) {
  return glm::angleAxis(degrees / kDegrees, axis) * a;
}

glm::vec3 PlayerMover::Normalize(const glm::vec3& v) {
  const float l = glm::length(v);
  return l > kEpsilon ? v / l : glm::vec3(0.0f);
}

double PlayerMover::Now() { return physicsTime != nullptr ? physicsTime() : engine::Time::FixedTimeSinceStart(); }

PlayerMover::PlayerMover(const Settings& settings, engine::Rigidbody& playerRigidbody,
                         engine::ParticleSystemComponent* perfectJumpVfx, engine::ParticleSystemComponent* levelEndBoostVfx,
                         const glm::vec3& forward, const glm::vec3& right)
    : settings(settings),
      playerRigidbody(&playerRigidbody),
      perfectJumpVfx(perfectJumpVfx),
      levelEndBoostVfx(levelEndBoostVfx),
      forward(forward),
      right(right) {
  // The events hold this object's address from here on, so CleanUp must run before it goes away;
  // the destructor sees to that.
  PowerUpEvents::OnFinalJumpBoostUpdated.Subscribe<&PlayerMover::OnFinalJumpBoostUpdated>(this);
  GameplayEvents::OnFeverModeStarted.Subscribe<&PlayerMover::OnFeverModeStarted>(this);
  GameplayEvents::OnFeverModeFinished.Subscribe<&PlayerMover::OnFeverModeFinished>(this);
  subscribed = true;
  maxSpeedLimit = RiderServices::AB<float>("playerMaxSpeed");
  diveAngleChangeSpeed = RiderServices::AB<float>("playerDiveAngleChangeSpeed");
  maxDiveSpeedBeforeInputHasNoEffect = RiderServices::AB<float>("playerMaxDiveSpeedBeforeInputHasNoEffect");
  diveSpeedChangePerSecondWithInput = RiderServices::AB<float>("playerDiveSpeedChangePerSecondWithInput");
  // Keeps the configured limit as the base that fever scales from and that PrepareForLevel and the
  // end of fever restore.
  defaultMaxSpeedLimit = maxSpeedLimit;
}

PlayerMover::~PlayerMover() { CleanUp(); }

// Can be called early and again by the destructor: the flag makes the second call do nothing.
void PlayerMover::CleanUp() {
  if (!subscribed) return;
  subscribed = false;
  PowerUpEvents::OnFinalJumpBoostUpdated.Unsubscribe<&PlayerMover::OnFinalJumpBoostUpdated>(this);
  GameplayEvents::OnFeverModeStarted.Unsubscribe<&PlayerMover::OnFeverModeStarted>(this);
  GameplayEvents::OnFeverModeFinished.Unsubscribe<&PlayerMover::OnFeverModeFinished>(this);
}

Rail* PlayerMover::RailInContact() const { return railInContact.Get(); }

// Resets the per-level state and parks the body, kinematic and without gravity. The final-jump
// boost is kept, since it arrives by event and not with the level.
void PlayerMover::PrepareForLevel() {
  if (!playerRigidbody->IsKinematic()) playerRigidbody->SetVelocity(glm::vec3(0.0f));
  playerRigidbody->SetKinematic(true);
  playerRigidbody->SetUseGravity(false);
  lastPhysicsStepVelocity = glm::vec3(0.0f);
  prevRailAngle = 0.0f;
  hasMadePerfectLanding = false;
  areJumpConditionsSatisfied = false;
  velocityWhenLastJumpConditionSatisfied = glm::vec3(0.0f);
  lastRailEnterCollision = {};
  lastRailStayCollision = {};
  lastRailExitCollision = {};
  levelTotalJumpCount = 0;
  levelGoodJumpCount = 0;
  levelPerfectJumpCount = 0;
  initiatedLevelEnd = false;
  wasPlayerDescendingPreviously = false;
  ignorePlayerInput = false;
  hasReceivedInputBeforeRailEntry = false;
  maxDiveSpeedOverrideMultiplier = 1.0f;
  if (auto* vfx = perfectJumpVfx.Get()) {
    vfx->Stop(engine::ParticleStop::StopEmittingAndClear);
    vfx->Clear();
  }
  // StopMovement deactivates this object, so it has to be made active again before the effect can
  // play.
  if (auto* vfx = levelEndBoostVfx.Get()) vfx->GetGameObject().SetActive(true);
  moveState = MoveState::Idle;
  maxSpeedLimit = defaultMaxSpeedLimit;
}

// Forgetting the timer id makes a callback that still arrives fail the id check in
// OnLevelEndBoostTimerCompleted, so it leaves the effect alone.
void PlayerMover::PrepareForLevelDestruction() {
  if (auto* vfx = levelEndBoostVfx.Get()) vfx->Stop(engine::ParticleStop::StopEmittingAndClear);
  levelEndBoostTimerId.clear();
}

// The negative angle tilts the launch upwards: with the default settings, 20 degrees above forward
// at speed 7.
void PlayerMover::LaunchPlayer() {
  playerRigidbody->SetKinematic(false);
  playerRigidbody->SetUseGravity(true);
  playerRigidbody->SetVelocity(RotateAbout(forward, -settings.launchAngle, right) * settings.launchSpeed);
  moveState = MoveState::Airborne;
}

// A rail entry needs a step of its own before the first stay report. Otherwise the stay state
// replaces it, and the landing grade, the entry penalty and the jump-latch reset in
// HandleRailEnterMovement are skipped.
void PlayerMover::PhysicsStep(float fixedDeltaTime, bool isPointerHeldDown) {
  const bool input = isPointerHeldDown && !ignorePlayerInput;
  if (input) lastPointerHeldDownFixedTime = static_cast<float>(Now());
  switch (moveState) {
    case MoveState::Airborne:
      HandleAirborneMovement(fixedDeltaTime, input);
      break;
    case MoveState::OnRailsEnter:
      HandleRailEnterMovement(lastRailEnterCollision, railInContact.Get());
      break;
    case MoveState::OnRailsStay:
      HandleRailStayMovement(fixedDeltaTime, input, lastRailStayCollision, railInContact.Get());
      break;
    case MoveState::OnRailsExit:
      HandleRailExitMovement(input, railInContact.Get());
      break;
    // Returns before the speed limits, so the minimum speed is not applied to a parked rider and
    // the saved velocity stays as it was.
    case MoveState::Idle:
      return;
    default:
      throw std::logic_error("Undefined move state!");
  }
  ApplyMoveSpeedRestrictions(input);
  // Saved after the limits. The rail handlers read this instead of the body's velocity, which the
  // collision response may have changed by then.
  lastPhysicsStepVelocity = playerRigidbody->Velocity();
}

void PlayerMover::OnPlayerEnteredRail(Rail* rail, const Collision& collision) {
  moveState = MoveState::OnRailsEnter;
  lastRailEnterCollision = collision;
  railInContact.Reset(rail);
  RiderServices::Haptic(engine::HapticKind::ImpactHeavy);
}

void PlayerMover::OnPlayerStayedOnRail(const Collision& collision) {
  lastRailStayCollision = collision;
  moveState = MoveState::OnRailsStay;
  RiderServices::Haptic(engine::HapticKind::ImpactMedium);
}

void PlayerMover::OnPlayerExitedRail(Rail* /*rail*/, const Collision& collision) {
  moveState = MoveState::OnRailsExit;
  lastRailExitCollision = collision;
  railInContact.Reset();
}

void PlayerMover::HandleTrampolineBounce(const Trampoline& trampoline) {
  HandleTrampolineBounce(trampoline.BounceVerticalVelocityToAdd());
}

// The given value replaces the vertical velocity and is not added to it: falling at -8 with a
// bounce of 12 gives 12, not 4. Horizontal speed is kept. Input stays ignored until
// OnTrampolineBounceIgnoreInputPeriodEnded or the next PrepareForLevel.
void PlayerMover::HandleTrampolineBounce(float bounceVerticalVelocityToAdd) {
  moveState = MoveState::Airborne;
  const glm::vec3 v = playerRigidbody->Velocity();
  playerRigidbody->SetVelocity(glm::vec3(v.x, bounceVerticalVelocityToAdd, v.z));
  ignorePlayerInput = true;
}

void PlayerMover::OnTrampolineBounceIgnoreInputPeriodEnded() { ignorePlayerInput = false; }

void PlayerMover::StopMovement() {
  if (auto* vfx = levelEndBoostVfx.Get()) {
    for (auto* system : vfx->GetGameObject().GetComponentsInChildren<engine::ParticleSystemComponent>(true)) {
      system->Stop(engine::ParticleStop::StopEmitting);
    }
    vfx->GetGameObject().SetActive(false);
  }
  moveState = MoveState::Idle;
  playerRigidbody->SetVelocity(glm::vec3(0.0f));
  playerRigidbody->SetUseGravity(false);
  playerRigidbody->SetKinematic(true);
}

// Without input, gravity shapes the arc and the velocity is rewritten only to bring a dive steeper
// than maxDiveAngle back to it. With input, the direction turns downwards a little each step, and
// speed is gained while below the cutoff.
void PlayerMover::HandleAirborneMovement(float fixedDeltaTime, bool input) {
  if (input) hasReceivedInputBeforeRailEntry = true;
  const glm::vec3 velocity = playerRigidbody->Velocity();
  const bool descending = velocity.y < 0.0f;
  if (descending && !wasPlayerDescendingPreviously) OnPlayerStartedDescending.Raise();
  // Updated in airborne steps alone, so a rider who lands and leaves the rail still descending
  // does not raise the event again.
  wasPlayerDescendingPreviously = descending;

  const float a = SignedAngle(forward, velocity, right);
  float target;
  if (!input) {
    if (a < settings.maxDiveAngle) {
      isDivingAtMaxAngle = false;
      return;
    }
    if (std::fabs(a - settings.maxDiveAngle) < 0.01f) {
      isDivingAtMaxAngle = true;
      return;
    }
    target = settings.maxDiveAngle;
  } else {
    // At 100 degrees per second and a 0.02 s step the path steepens by 2 degrees, from 30 to 32,
    // and stops at maxDiveAngle.
    target = std::min(a + diveAngleChangeSpeed * fixedDeltaTime, settings.maxDiveAngle);
  }
  isDivingAtMaxAngle = std::fabs(target - settings.maxDiveAngle) < 0.01f;
  // Reaching the steepest dive with the finger down raises the speed cap that
  // ApplyMoveSpeedRestrictions uses later in the same step.
  if (isDivingAtMaxAngle && input) maxDiveSpeedOverrideMultiplier = settings.maxDiveSpeedOverrideMultiplier;
  const float speed = glm::length(velocity);
  const float gain =
      input && speed < maxDiveSpeedBeforeInputHasNoEffect ? diveSpeedChangePerSecondWithInput * fixedDeltaTime : 0.0f;
  playerRigidbody->SetVelocity(RotateAbout(forward, target, right) * std::max(speed + gain, settings.minSpeed));
}

// A normal pointing into a level rail, crossed with right, gives forward, so the result runs along
// the rail in the riding direction. It is zero when the normal is parallel to right.
glm::vec3 PlayerMover::RailDirection(const Collision& collision) const {
  const glm::vec3 c = glm::cross(collision.normal, right);
  return glm::length(c) < kEpsilon ? glm::vec3(0.0f) : glm::normalize(c);
}

// A rail sloping down makes the landing perfect and free of penalty; a level or rising one does
// not. The rider is then turned along the rail, keeping the speed from before the contact less the
// penalty.
void PlayerMover::HandleRailEnterMovement(const Collision& collision, Rail* rail) {
  const glm::vec3 d = RailDirection(collision);
  const float railAngle = SignedAngle(forward, d, right);
  const float entryAngle = SignedAngle(d, lastPhysicsStepVelocity, right);
  const bool isPerfectLanding = railAngle > 0.0f;
  // With the defaults, meeting a rising rail at 50 degrees is 20 over the allowance and costs 20%:
  // speed 20 becomes 16. A penalty above 100% makes the product negative, and the minimum speed
  // takes over.
  const float penalty = isPerfectLanding ? 0.0f
                                         : settings.perPenaltyAngleSpeedPctReduction *
                                               std::max(entryAngle - settings.minUpSlopeEntryAngleBeforePenalty, 0.0f);
  playerRigidbody->SetVelocity(d * std::max(glm::length(lastPhysicsStepVelocity) * (1.0f - penalty), settings.minSpeed));
  prevRailAngle = railAngle;
  hasMadePerfectLanding = isPerfectLanding;
  areJumpConditionsSatisfied = false;
  maxDiveSpeedOverrideMultiplier = 1.0f;
  GameplayEvents::TriggerPlayerEnteredRail(isPerfectLanding, rail);
  const FxArguments::FxActivationArgs active(true);
  RiderServices::InvokeFx(FxEventTypes::Rail_Status_Updated, &active);
}

// Detects the crest of a climb: the previous step's rail must rise by at least
// upSlopeMinJumpAngle, and the slope must now flatten by more than minAngleChangeForJump. With the
// defaults, -45 to -44 passes, while -30 to -20 fails as too shallow. Success stores the velocity
// and latches, so a later call returns false until the latch is cleared.
bool PlayerMover::CheckIfJumpConditionsAreSatisfiedThisFrame(const glm::vec3& velocity, float currentRailAngle) {
  if (prevRailAngle > 0.0f || areJumpConditionsSatisfied || settings.upSlopeMinJumpAngle > -prevRailAngle) return false;
  if (currentRailAngle - prevRailAngle <= settings.minAngleChangeForJump) return false;
  velocityWhenLastJumpConditionSatisfied = velocity;
  areJumpConditionsSatisfied = true;
  return true;
}

// Carries the saved speed along the rail's current direction, adding the per-second gain whether
// or not the finger is down. Once a crest has latched, the crest velocity is held instead, so the
// rider keeps that heading and does not follow the rail over the top.
void PlayerMover::HandleRailStayMovement(float fixedDeltaTime, bool input, const Collision& collision, Rail* rail) {
  if (areJumpConditionsSatisfied) {
    playerRigidbody->SetVelocity(Normalize(velocityWhenLastJumpConditionSatisfied) *
                                 std::max(glm::length(velocityWhenLastJumpConditionSatisfied), settings.minSpeed));
    return;
  }
  const glm::vec3 v = lastPhysicsStepVelocity;
  const glm::vec3 d = RailDirection(collision);
  const float railAngle = SignedAngle(forward, d, right);
  if (!CheckIfJumpConditionsAreSatisfiedThisFrame(v, railAngle)) {
    playerRigidbody->SetVelocity(
        d * std::max(glm::length(v) + settings.onRailsSpeedIncreaseWhileInputPerSec * fixedDeltaTime, settings.minSpeed));
    // Has to follow the crest check, which compares the new slope with the previous one.
    prevRailAngle = railAngle;
    return;
  }
  // The A/B flag moves the jump between here and HandleRailExitMovement, so one latched crest is
  // not counted in both.
  if (!RiderServices::AB<bool>("railEndPerfectJumpEnabled")) JumpOffTheRail(input, rail);
}

// Runs for a single step, then hands over to the airborne state.
void PlayerMover::HandleRailExitMovement(bool input, Rail* rail) {
  // The result is ignored because the latch matters, and an earlier stay step may have set it.
  // Passing -0.1 treats the end of the rail as almost level, so running off a 45-degree climb
  // counts as a crest: the change is 44.9.
  CheckIfJumpConditionsAreSatisfiedThisFrame(lastPhysicsStepVelocity, -0.1f);
  if (areJumpConditionsSatisfied) {
    playerRigidbody->SetPosition(playerRigidbody->Position() + glm::vec3(0.0f, 0.1f, 0.0f));
    if (RiderServices::AB<bool>("railEndPerfectJumpEnabled")) JumpOffTheRail(input, rail);
  }
  // Cleared after the jump, because JumpOffTheRail grades it from these flags.
  hasMadePerfectLanding = false;
  areJumpConditionsSatisfied = false;
  hasReceivedInputBeforeRailEntry = false;
  prevRailAngle = 0.0f;
  moveState = MoveState::Airborne;
  const FxArguments::FxActivationArgs inactive(false);
  RiderServices::InvokeFx(FxEventTypes::Rail_Status_Updated, &inactive);
}

// Grades the jump, scales the saved velocity, then reports to UI, gameplay and effects. Perfect
// and good both need a downhill landing and input during the flight before it; perfect also needs
// the finger up by now, good has it still down. With the defaults, speed 20 leaves at 20.6 or
// 20.2, still subject to the limits at the end of the step.
void PlayerMover::JumpOffTheRail(bool input, Rail* rail) {
  glm::vec3 v = lastPhysicsStepVelocity;
  ++levelTotalJumpCount;
  JumpType type = JumpType::Normal;
  if (hasMadePerfectLanding && hasReceivedInputBeforeRailEntry && !input) {
    type = JumpType::Perfect;
    if (auto* vfx = perfectJumpVfx.Get()) vfx->Play();
    v *= settings.perfectJumpSpeedMultiplier;
    ++levelPerfectJumpCount;
  } else if (hasMadePerfectLanding && hasReceivedInputBeforeRailEntry && input) {
    type = JumpType::Good;
    v *= settings.goodJumpSpeedMultiplier;
    ++levelGoodJumpCount;
  }
  if (glm::dot(v, v) < settings.minSpeed * settings.minSpeed) v = Normalize(v) * settings.minSpeed;
  playerRigidbody->SetVelocity(v);
  Game::UI::UIEvents::TriggerPlayerJumpedOffRail(type);
  GameplayEvents::TriggerPlayerJumpedOffRail(type, rail);
  const FxArguments::FxJumpEventArgs jump(type);
  RiderServices::InvokeFx(FxEventTypes::Rail_Jump_Done, &jump);
}

// The cap is the base limit, times the level-end boost, times the dive multiplier: 70 with a boost
// of 0.1 and a multiplier of 2 allows 154. A zero velocity stays zero, having no direction to
// scale up.
void PlayerMover::ApplyMoveSpeedRestrictions(bool input) {
  float limit = maxSpeedLimit;
  if (initiatedLevelEnd) limit *= 1.0f + levelEndAdditionalBoostPercent;
  float m;
  if (input) {
    m = maxDiveSpeedOverrideMultiplier;
  } else {
    // After release the multiplier slides from its full setting back to 1: with the defaults, 0.25
    // s later it is 1.75. Storing it means a new press carries on from the faded value until the
    // steepest dive is reached again.
    const float t = Clamp01(static_cast<float>(Now() - lastPointerHeldDownFixedTime) / settings.maxDiveSpeedOverrideRevertTime);
    m = settings.maxDiveSpeedOverrideMultiplier + (1.0f - settings.maxDiveSpeedOverrideMultiplier) * t;
    maxDiveSpeedOverrideMultiplier = m;
  }
  if (m > 1.0f) limit *= m;
  const glm::vec3 velocity = playerRigidbody->Velocity();
  const float squared = glm::dot(velocity, velocity);
  if (squared < settings.minSpeed * settings.minSpeed) {
    playerRigidbody->SetVelocity(Normalize(velocity) * settings.minSpeed);
  } else if (squared > limit * limit) {
    playerRigidbody->SetVelocity(Normalize(velocity) * limit);
  }
}

// The boost is a fraction, so 0.2 means 20% faster. Setting initiatedLevelEnd raises the cap by
// the same share, which keeps the next step from cutting the boost off a rider already at the
// limit.
void PlayerMover::OnLevelEndInitiated() {
  initiatedLevelEnd = true;
  glm::vec3 v = playerRigidbody->Velocity();
  const float a = SignedAngle(forward, v, right);
  if (levelEndAdditionalBoostPercent > 0.0f) v *= 1.0f + levelEndAdditionalBoostPercent;
  // Guarantees a climb of at least minAngleForLevelEndTransition: a rider descending at 10 is
  // turned by -40 to reach -30, while one already climbing at 45 keeps that angle.
  if (a > -settings.minAngleForLevelEndTransition) v = RotateAbout(v, -settings.minAngleForLevelEndTransition - a, right);
  const auto& particle = settings.levelEndBoostParticleSettings;
  // The speed test uses the boosted velocity.
  if (RiderServices::AB<bool>("levelEndBoostVfxEnabled") &&
      levelEndAdditionalBoostPercent > particle.minPowerUpBonusBoostPercentForActivation &&
      glm::dot(v, v) > particle.minSpeedForActivation * particle.minSpeedForActivation) {
    if (auto* vfx = levelEndBoostVfx.Get()) vfx->Play();
    if (auto* timers = Commons::Utility::Timer::TimerUtility::Instance()) {
      levelEndBoostTimerId = timers->RegisterTimer(particle.boostTimer, Commons::Utility::Timer::CountdownScope::Game,
                                                   [this](const std::string& id) { OnLevelEndBoostTimerCompleted(id); });
    } else {
      engine::Log::Warning("[PlayerMover] no timer utility: the level-end boost effect stops only with the level");
    }
  }
  playerRigidbody->SetVelocity(v);
  Game::UI::UIEvents::TriggerLevelEndBoostApplied(levelEndAdditionalBoostPercent);
}

void PlayerMover::OnLevelEndBoostTimerCompleted(const std::string& id) {
  // Ignores a timer other than the latest one registered.
  if (id != levelEndBoostTimerId) return;
  levelEndBoostTimerId.clear();
  if (auto* vfx = levelEndBoostVfx.Get()) vfx->Stop(engine::ParticleStop::StopEmitting);
}

void PlayerMover::OnFinalJumpBoostUpdated(float additionalBoostPercent, bool /*initEvent*/) {
  levelEndAdditionalBoostPercent = additionalBoostPercent;
}

// Gravity goes through the gravity changer, which keeps the fever factor when a bonus level's
// height band replaces the default; without one (tests) straight to the engine.
void PlayerMover::AmplifyGravity(float multiplier) {
  if (const auto& gravity = ProjectInitializer::Init::GameSystems::GravityChangerSystem) {
    gravity->AmplifyGravity(multiplier);
    return;
  }
  engine::Physics::SetGravity(engine::Physics::Gravity() * multiplier);
}

// Gravity is multiplied in place, so each start needs its matching finish. The speed limit is
// worked out from the default and does not build up: 70 becomes 74.9 with the default settings.
void PlayerMover::OnFeverModeStarted(float /*duration*/) {
  AmplifyGravity(1.0f - settings.feverGravityDecreasePct);
  maxSpeedLimit = defaultMaxSpeedLimit * (1.0f + settings.feverMaxSpeedLimitIncreasePct);
  playerRigidbody->SetVelocity(lastPhysicsStepVelocity * (1.0f + settings.feverSpeedBoostPct));
}

void PlayerMover::OnFeverModeFinished() {
  // The reciprocal undoes the start factor, 0.85 by default. This needs feverGravityDecreasePct
  // below 1 and unchanged in between.
  AmplifyGravity(1.0f / (1.0f - settings.feverGravityDecreasePct));
  maxSpeedLimit = defaultMaxSpeedLimit;
}

}  // namespace vantry::Game::Gameplay::Player
