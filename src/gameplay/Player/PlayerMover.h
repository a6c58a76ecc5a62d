// The rider's velocity state machine: once per physics step it rewrites the rider body's velocity
// for its move state (launch, dive under the finger, landing, grinding, crest jump, rail exit,
// trampoline, fever and level-end boosts, speed limits). A plain object built and stepped by
// PlayerCharacter, which feeds it the rail contacts reported after each step.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldCodecs.h"
#include "framework/Events/Event.h"
#include "framework/Gameplay/GameplayEvents/JumpType.h"

namespace engine {
class Rigidbody;
class ParticleSystemComponent;
}  // namespace engine

namespace vantry::Game::Gameplay {
class Rail;
class Trampoline;
}  // namespace vantry::Game::Gameplay

namespace vantry::Game::Gameplay::Player {

class PlayerMover {
 public:
  enum class MoveState : std::int32_t { Airborne = 0, OnRailsEnter = 1, OnRailsStay = 2, OnRailsExit = 3, Idle = 4 };
  using JumpType = Player::JumpType;

  struct LevelEndBoostParticleSettings {
    float boostTimer = 3.0f;
    float minSpeedForActivation = 15.0f;
    float minPowerUpBonusBoostPercentForActivation = 0.0f;

    template <class F>
    static void Describe(F& f) {
      f.Field("boostTimer", &LevelEndBoostParticleSettings::boostTimer);
      f.Field("minSpeedForActivation", &LevelEndBoostParticleSettings::minSpeedForActivation);
      f.Field("minPowerUpBonusBoostPercentForActivation",
              &LevelEndBoostParticleSettings::minPowerUpBonusBoostPercentForActivation);
    }
  };

  struct Settings {
    float launchSpeed = 7.0f;
    float launchAngle = 20.0f;
    float maxSpeed = 70.0f;                          // no reader: "playerMaxSpeed" is used
    float minSpeed = 5.0f;
    float diveAngleChangePerSecondWithInput = 70.0f;  // no reader: "playerDiveAngleChangeSpeed"
    float maxDiveSpeedBeforeInputHasNoEffect = 30.0f; // no reader: the A/B value is used
    float diveSpeedChangePerSecondWithInput = 5.0f;   // no reader: the A/B value is used
    float maxDiveAngle = 60.0f;
    float onRailsSpeedIncreaseWhileInputPerSec = 10.0f;
    float minUpSlopeEntryAngleBeforePenalty = 30.0f;
    float perPenaltyAngleSpeedPctReduction = 0.01f;
    float upSlopeMinJumpAngle = 40.0f;
    float minAngleChangeForJump = 0.1f;
    float perfectJumpSpeedMultiplier = 1.03f;
    float goodJumpSpeedMultiplier = 1.01f;
    float minAngleForLevelEndTransition = 30.0f;
    float maxDiveSpeedOverrideMultiplier = 2.0f;
    float maxDiveSpeedOverrideRevertTime = 1.0f;
    float feverSpeedBoostPct = 0.07f;
    float feverMaxSpeedLimitIncreasePct = 0.07f;
    float feverGravityDecreasePct = 0.15f;
    LevelEndBoostParticleSettings levelEndBoostParticleSettings;

    template <class F>
    static void Describe(F& f) {
      f.Field("launchSpeed", &Settings::launchSpeed);
      f.Field("launchAngle", &Settings::launchAngle);
      f.Field("maxSpeed", &Settings::maxSpeed);
      f.Field("minSpeed", &Settings::minSpeed);
      f.Field("diveAngleChangePerSecondWithInput", &Settings::diveAngleChangePerSecondWithInput);
      f.Field("maxDiveSpeedBeforeInputHasNoEffect", &Settings::maxDiveSpeedBeforeInputHasNoEffect);
      f.Field("diveSpeedChangePerSecondWithInput", &Settings::diveSpeedChangePerSecondWithInput);
      f.Field("maxDiveAngle", &Settings::maxDiveAngle);
      f.Field("onRailsSpeedIncreaseWhileInputPerSec", &Settings::onRailsSpeedIncreaseWhileInputPerSec);
      f.Field("minUpSlopeEntryAngleBeforePenalty", &Settings::minUpSlopeEntryAngleBeforePenalty);
      f.Field("perPenaltyAngleSpeedPctReduction", &Settings::perPenaltyAngleSpeedPctReduction);
      f.Field("upSlopeMinJumpAngle", &Settings::upSlopeMinJumpAngle);
      f.Field("minAngleChangeForJump", &Settings::minAngleChangeForJump);
      f.Field("perfectJumpSpeedMultiplier", &Settings::perfectJumpSpeedMultiplier);
      f.Field("goodJumpSpeedMultiplier", &Settings::goodJumpSpeedMultiplier);
      f.Field("minAngleForLevelEndTransition", &Settings::minAngleForLevelEndTransition);
      f.Field("maxDiveSpeedOverrideMultiplier", &Settings::maxDiveSpeedOverrideMultiplier);
      f.Field("maxDiveSpeedOverrideRevertTime", &Settings::maxDiveSpeedOverrideRevertTime);
      f.Field("feverSpeedBoostPct", &Settings::feverSpeedBoostPct);
      f.Field("feverMaxSpeedLimitIncreasePct", &Settings::feverMaxSpeedLimitIncreasePct);
      f.Field("feverGravityDecreasePct", &Settings::feverGravityDecreasePct);
      f.Field("levelEndBoostParticleSettings", &Settings::levelEndBoostParticleSettings);
    }
  };

  // What the mover keeps of a rail contact: the first contact point and its normal, from the
  // stick into the rail (a level rail under the stick gives a normal of -up).
  struct Collision {
    bool valid = false;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
  };

  // Raised in an airborne step when the vertical velocity has just turned negative.
  Commons::Events::Event<> OnPlayerStartedDescending;

  // Subscribes the final-jump power-up and the fever start/finish, and reads the four float A/B
  // parameters (the configuration must exist). The body and effects outlive the mover.
  PlayerMover(const Settings& settings, engine::Rigidbody& playerRigidbody, engine::ParticleSystemComponent* perfectJumpVfx,
              engine::ParticleSystemComponent* levelEndBoostVfx, const glm::vec3& forward, const glm::vec3& right);
  ~PlayerMover();
  PlayerMover(const PlayerMover&) = delete;
  PlayerMover& operator=(const PlayerMover&) = delete;

  void PrepareForLevel();
  void PrepareForLevelDestruction();
  void LaunchPlayer();
  // One physics step. Throws std::logic_error "Undefined move state!" for a state outside 0..4.
  void PhysicsStep(float fixedDeltaTime, bool isPointerHeldDown);

  void OnPlayerEnteredRail(Rail* rail, const Collision& collision);
  void OnPlayerStayedOnRail(const Collision& collision);
  void OnPlayerExitedRail(Rail* rail, const Collision& collision);
  void HandleTrampolineBounce(const Trampoline& trampoline);
  // The same with the trampoline's vertical velocity given directly.
  void HandleTrampolineBounce(float bounceVerticalVelocityToAdd);
  void OnTrampolineBounceIgnoreInputPeriodEnded();
  void OnLevelEndInitiated();
  void StopMovement();
  void CleanUp();

  MoveState PlayerMoveState() const { return moveState; }
  int LevelTotalJumpCount() const { return levelTotalJumpCount; }
  int LevelGoodJumpCount() const { return levelGoodJumpCount; }
  int LevelPerfectJumpCount() const { return levelPerfectJumpCount; }
  Rail* RailInContact() const;
  float MaxSpeedLimit() const { return maxSpeedLimit; }
  float MaxDiveSpeedOverrideMultiplier() const { return maxDiveSpeedOverrideMultiplier; }
  bool IgnoresPlayerInput() const { return ignorePlayerInput; }
  const std::string& LevelEndBoostTimerId() const { return levelEndBoostTimerId; }

  // The physics clock: the time of the current fixed step. Tests replace it.
  static inline double (*physicsTime)() = nullptr;

  // Signed angle in degrees from a to b about axis (0 when either is shorter than 1e-5).
  static float SignedAngle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& axis);
  // a rotated by degrees about axis (+90 about (1,0,0) takes (0,0,1) to (0,-1,0)).
  static glm::vec3 RotateAbout(const glm::vec3& a, float degrees, const glm::vec3& axis);
  // The zero vector for |v| <= 1e-5.
  static glm::vec3 Normalize(const glm::vec3& v);

 private:
  void HandleAirborneMovement(float fixedDeltaTime, bool input);
  void HandleRailEnterMovement(const Collision& collision, Rail* rail);
  void HandleRailStayMovement(float fixedDeltaTime, bool input, const Collision& collision, Rail* rail);
  void HandleRailExitMovement(bool input, Rail* rail);
  bool CheckIfJumpConditionsAreSatisfiedThisFrame(const glm::vec3& velocity, float currentRailAngle);
  void JumpOffTheRail(bool input, Rail* rail);
  void ApplyMoveSpeedRestrictions(bool input);
  glm::vec3 RailDirection(const Collision& collision) const;
  void OnFinalJumpBoostUpdated(float additionalBoostPercent, bool initEvent);
  void OnFeverModeStarted(float duration);
  void AmplifyGravity(float multiplier);
  void OnFeverModeFinished();
  void OnLevelEndBoostTimerCompleted(const std::string& id);
  static double Now();

  Settings settings;
  engine::Rigidbody* playerRigidbody;
  engine::Ref<engine::ParticleSystemComponent> perfectJumpVfx;
  engine::Ref<engine::ParticleSystemComponent> levelEndBoostVfx;
  MoveState moveState = MoveState::Airborne;
  glm::vec3 forward;
  glm::vec3 right;
  Collision lastRailEnterCollision;
  Collision lastRailStayCollision;
  Collision lastRailExitCollision;
  engine::Ref<Rail> railInContact;
  glm::vec3 lastPhysicsStepVelocity{0.0f};
  glm::vec3 velocityWhenLastJumpConditionSatisfied{0.0f};
  float prevRailAngle = 0.0f;
  bool hasMadePerfectLanding = false;
  bool areJumpConditionsSatisfied = false;
  bool initiatedLevelEnd = false;
  bool wasPlayerDescendingPreviously = false;
  bool ignorePlayerInput = false;
  bool hasReceivedInputBeforeRailEntry = false;
  float levelEndAdditionalBoostPercent = 0.0f;
  int levelTotalJumpCount = 0;
  int levelGoodJumpCount = 0;
  int levelPerfectJumpCount = 0;
  std::string levelEndBoostTimerId;
  float maxDiveSpeedOverrideMultiplier = 1.0f;
  bool isDivingAtMaxAngle = false;
  float lastPointerHeldDownFixedTime = 0.0f;
  float maxSpeedLimit = 70.0f;
  float diveAngleChangeSpeed = 110.0f;
  float maxDiveSpeedBeforeInputHasNoEffect = 30.0f;
  float diveSpeedChangePerSecondWithInput = 10.0f;
  float defaultMaxSpeedLimit = 70.0f;
  bool subscribed = false;
};

inline std::span<const engine::EnumName<PlayerMover::MoveState>> EnumNames(PlayerMover::MoveState) {
  static const engine::EnumName<PlayerMover::MoveState> names[] = {
      {PlayerMover::MoveState::Airborne, "Airborne"},       {PlayerMover::MoveState::OnRailsEnter, "OnRailsEnter"},
      {PlayerMover::MoveState::OnRailsStay, "OnRailsStay"}, {PlayerMover::MoveState::OnRailsExit, "OnRailsExit"},
      {PlayerMover::MoveState::Idle, "Idle"}};
  return names;
}

}  // namespace vantry::Game::Gameplay::Player
