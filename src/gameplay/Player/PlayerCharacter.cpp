/*
 * Carries the rider through a level, from building its parts to reporting the result. Initialize
 * wires body, stick, mover, rotator and effects together and subscribes to events, PrepareForLevel
 * resets them, and StartLevel leaves the rider waiting for a tap. InitiateLevel then sets
 * levelInitiated, which opens the physics step. Each physics step samples velocity and move state
 * into shared fields that the frame update reads later. Contact callbacks sort by layer into rail
 * calls for the mover or the level-end wall flag. Both endings, a fall and a multiplier zone, meet
 * in EndLevel, which clears levelInitiated so that a level gives one result.
 */
#include "gameplay/Player/PlayerCharacter.h"

#include <cstdio>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/scene/AnimatorComponent.h"
#include "engine/render/scene/ParticleSystemComponent.h"
#include "engine/services/PublisherSdk.h"
#include "engine/tween/Tweens.h"
#include "framework/Analytics/AnalyticsParameter.h"
#include "framework/Gameplay/Fx/SelectiveHapticTrigger.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Gameplay/GameplayEvents/PowerUpEvents.h"
#include "framework/Init/GameSystems.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "gameplay/Collectibles/Slicer.h"
#include "gameplay/Collectibles/StickCollectible.h"
#include "gameplay/Collectibles/StickLengthAdjusterGate.h"
#include "gameplay/Collectibles/Trampoline.h"
#include "gameplay/LevelEnd/LevelEndMultiplierZone.h"
#include "gameplay/Player/CollectibleMagnet.h"
#include "gameplay/Player/RiderServices.h"
#include "gameplay/Rails/AbSwitch.h"
#include "gameplay/Rails/Rail.h"
#include "gameplay/Utility/LayerMaskUtility.h"

#include "gameplay/Player/Stick/PlayerStick.h"
#include "gameplay/Player/Stick/RailWidthChecker.h"
#include "store/UI/StorePanel.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::Gameplay::Player::PlayerCharacter, "vantry.Game.Gameplay.Player.PlayerCharacter");

namespace vantry::Game::Gameplay::Player {

namespace {

using Commons::Analytics::AnalyticsParameter;
using Commons::Analytics::AnalyticsParameters;
using Fx::FxArguments;
using Fx::FxEventTypes;
using ProjectInitializer::Init::GameSystems;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Falls back to the engine's own lookup while the utility is not set up, so Initialize does not
// depend on the utility having been initialised first.
int LayerNumber(const char* name) {
  if (Utility::LayerMaskUtility::IsInitialized()) return Utility::LayerMaskUtility::GetLayerNumber(name);
  return engine::Layers::NameToLayer(name);
}

int LevelNumber() { return RiderServices::LevelNumber(); }

void LogAnalytics(const std::string& eventId, const AnalyticsParameters& parameters) {
  RiderServices::LogAnalytics(eventId, parameters);
}

// Text for trace lines, with two decimals per axis: (1, 2.5, -3) becomes "(1.00, 2.50, -3.00)".
// snprintf cuts off an overlong result instead of writing past the buffer.
std::string Vec(const glm::vec3& v) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return text;
}

// Searches the enum's name table by value; a state that is not in the table gives "?", so the
// trace has something to print in any case.
const char* StateName(PlayerMover::MoveState state) {
  for (const auto& entry : EnumNames(state)) {
    if (entry.value == state) return entry.name;
  }
  return "?";
}

const char* JumpName(JumpType type) {
  switch (type) {
    case JumpType::Normal: return "Normal";
    case JumpType::Good: return "Good";
    case JumpType::Perfect: return "Perfect";
  }
  return "?";
}

}  // namespace

PlayerCharacter::PlayerCharacter() = default;
// The body runs before the members are destroyed, so the mover and the width checker still exist
// when their events are unsubscribed. After an earlier Unsubscribe this call does nothing.
PlayerCharacter::~PlayerCharacter() { Unsubscribe(); }

PlayerStick* PlayerCharacter::Stick() const { return playerStick.Get(); }

glm::vec3 PlayerCharacter::Position() const { return GetTransform().Position(); }

// Asks the stick first, then falls back to the capsule's height, and gives 0 when there is
// neither. The rail width check and the slicer both measure with this value.
float PlayerCharacter::StickLength() const {
  if (PlayerStick* stick = playerStick.Get()) return stick->StickLength();
  engine::CapsuleCollider* capsule = stickCollider.Get();
  return capsule != nullptr ? capsule->Height() : 0.0f;
}

// The order matters: the directions and the body come first because the parts built below take
// them, and the subscriptions come last because two of them are on events owned by the width
// checker and the mover.
void PlayerCharacter::Initialize() {
  PlayerEntity::Initialize();
  forward = playerSettings.forward;
  // Up cross forward gives the rider's right: (0,1,0) x (0,0,1) = (1,0,0) for the default forward.
  // A forward parallel to up would make the product zero, so forward needs a horizontal part.
  right = PlayerMover::Normalize(glm::cross(kUp, forward));
  railLayer = LayerNumber(Utility::LayerMaskUtility::RailLayerName);
  levelEndWallLayer = LayerNumber(Utility::LayerMaskUtility::LevelEndWallLayerName);

  engine::GameObject& self = GetGameObject();
  playerRigidbody.Reset(self.GetComponent<engine::Rigidbody>());
  // Thrown before anything is built around the body and before the first subscription, so
  // subscribed is still false and the destructor has nothing to undo.
  if (playerRigidbody.Get() == nullptr) throw std::logic_error("[PlayerCharacter] the rider template has no rigid body on its root");
  engine::Rigidbody& body = *playerRigidbody;
  playerStick.Reset(self.GetComponentInChildren<PlayerStick>(true));
  if (PlayerStick* stick = playerStick.Get()) stick->Initialize(forward);
  stickCollider.Reset(self.GetComponentInChildren<engine::CapsuleCollider>(true));

  // Without a pitch node in the template the rotator turns the rider's root object itself.
  engine::GameObject* pitchNode = pitchRotationRoot.Get() != nullptr ? pitchRotationRoot.Get() : &self;
  playerRotator = std::make_unique<PlayerRotator>(playerSettings.rotatorSettings, *pitchNode, forward, right,
                                                  playerSettings.movementSettings.minSpeed);
  engine::GameObject* wingRoot = feverWingRoot.Get();
  feverModeController = std::make_unique<FeverModeController>(
      playerSettings.feverModeSettings, wingRoot != nullptr ? &wingRoot->GetTransform() : nullptr, forward, right);
  magnetController.Initialize(playerSettings.magnetSettings, collectibleMagnet.Get());
  // With the switch off the pointer stays null, which is why the level methods test it before use.
  // Missing settings stop the set-up here, still ahead of the subscriptions.
  if (AbSwitch("bonusLevelsEnabled", false)) {
    const auto& heightSettings = playerSettings.heightBasedEnvironmentChangerSettings;
    if (!heightSettings)
      throw std::invalid_argument("[PlayerCharacter] 'playerSettings.heightBasedEnvironmentChangerSettings' is not set "
                                  "while \"bonusLevelsEnabled\" is on");
    heightBasedEnvironmentChanger = std::make_unique<Environment::HeightBasedEnvironmentChanger>(*heightSettings.Get(), &body);
  }
  engine::GameObject* wind = windFxTransform.Get();
  windFxController = std::make_unique<WindFxController>(playerSettings.windFxSettings,
                                                        wind != nullptr ? &wind->GetTransform() : nullptr, forward, right);

  if (engine::CapsuleCollider* capsule = stickCollider.Get()) {
    // Offset from the root to the underside of the stick: a capsule node 2 above the root with
    // radius 0.25 gives (0, 1.75, 0). It is measured once here and added to the body position in
    // each physics step of a running level; without a capsule it stays zero.
    stickOffset = capsule->GetTransform().Position() - self.GetTransform().Position() - kUp * capsule->Radius();
  }

  playerMover = std::make_unique<PlayerMover>(playerSettings.movementSettings, body, perfectJumpVfx.Get(),
                                              levelEndBoostVfx.Get(), forward, right);
  RailWidthChecker::Settings checkerSettings;
  checkerSettings.minRailCheckRadius = playerSettings.minRailCheckRadius;
  // The checker keeps working with this same body; its event is subscribed below, so it has to
  // exist by then.
  railWidthChecker = std::make_unique<RailWidthChecker>(checkerSettings, &body);

  SelectiveHapticTrigger::Instance().Setup(SelectiveHapticTrigger::Settings{});

  idleAnimHash = engine::AnimatorComponent::StringToHash("HangIdle");
  swingAnimHash = engine::AnimatorComponent::StringToHash("HangSwing");
  danceAnimHash = engine::AnimatorComponent::StringToHash("Dance");
  if (engine::AnimatorComponent* animator = playerAnimator.Get()) {
    // Points from the model to the root. With the model 1.5 below the root this is (0, 1.5, 0);
    // added to a standing position, it puts the model rather than the root on that spot.
    playerModelOffset = self.GetTransform().Position() - animator->GetTransform().Position();
  }

  // Each subscription from here to the flag needs its counterpart in Unsubscribe, since the events
  // are given this object's address and must not keep it beyond its life.
  PowerUpEvents::OnFinalJumpBoostUpdated.Subscribe<&PlayerCharacter::OnFinalJumpBoostUpdated>(this);
  PowerUpEvents::OnCurrencyMultiplierUpdated.Subscribe<&PlayerCharacter::OnCurrencyMultiplierUpdated>(this);
  GameplayEvents::OnLevelEndConfettiStopRequested.Subscribe<&PlayerCharacter::OnLevelEndConfettiStopRequested>(this);
  railWidthChecker->OnRailToggledOffNearPlayerWhileOnRails
      .Subscribe<&PlayerCharacter::OnRailToggledOffNearPlayerWhileOnRails>(this);
  playerMover->OnPlayerStartedDescending.Subscribe<&PlayerCharacter::OnPlayerStartedDescending>(this);
  GameplayEvents::OnPlayerJumpedOffRail.Subscribe<&PlayerCharacter::OnPlayerJumpedOffRailTraced>(this);
  GameplayEvents::OnPlayerStickLengthChanged.Subscribe<&PlayerCharacter::OnStickLengthChangedTraced>(this);
  Commons::Store::UI::StorePanel::OnStorePanelStateUpdated.Subscribe<&PlayerCharacter::OnStorePanelStateUpdated>(this);
  subscribed = true;

  const FxArguments::FxRigidbodyEventArgs setup(&body);
  RiderServices::InvokeFx(FxEventTypes::Fx_Player_Setup, &setup);
  // The SDK's initialisation-finished event; kept for the run, it removes itself once heard.
  if (!engine::PublisherSdk::IsInitialized()) {
    // The callback captures a Ref instead of this and tests it, so a notice that comes after the
    // rider is gone does nothing.
    engine::Ref<PlayerCharacter> self_ref(this);
    sdkInitListener = engine::PublisherSdk::AddInitFinishedListener([self_ref](const engine::SdkInitResult&) {
      if (PlayerCharacter* rider = self_ref.Get()) rider->OnTambrelInitFinished();
    });
  }
}

// Reached from entity destruction, OnDestroyed and the destructor, in whichever order they come;
// the flag lets the first call do the work and turns the others into no-ops.
void PlayerCharacter::Unsubscribe() {
  if (!subscribed) return;
  subscribed = false;
  PowerUpEvents::OnFinalJumpBoostUpdated.Unsubscribe<&PlayerCharacter::OnFinalJumpBoostUpdated>(this);
  PowerUpEvents::OnCurrencyMultiplierUpdated.Unsubscribe<&PlayerCharacter::OnCurrencyMultiplierUpdated>(this);
  GameplayEvents::OnLevelEndConfettiStopRequested.Unsubscribe<&PlayerCharacter::OnLevelEndConfettiStopRequested>(this);
  if (railWidthChecker) {
    railWidthChecker->OnRailToggledOffNearPlayerWhileOnRails
        .Unsubscribe<&PlayerCharacter::OnRailToggledOffNearPlayerWhileOnRails>(this);
  }
  if (playerMover) playerMover->OnPlayerStartedDescending.Unsubscribe<&PlayerCharacter::OnPlayerStartedDescending>(this);
  GameplayEvents::OnPlayerJumpedOffRail.Unsubscribe<&PlayerCharacter::OnPlayerJumpedOffRailTraced>(this);
  GameplayEvents::OnPlayerStickLengthChanged.Unsubscribe<&PlayerCharacter::OnStickLengthChangedTraced>(this);
  Commons::Store::UI::StorePanel::OnStorePanelStateUpdated.Unsubscribe<&PlayerCharacter::OnStorePanelStateUpdated>(this);
}

// Unsubscribes first so that no event calls back into the rider while its parts are being cleaned
// up. The null tests cover a rider whose Initialize did not run to the end.
void PlayerCharacter::PrepareForEntityDestruction() {
  Unsubscribe();
  if (playerMover) playerMover->CleanUp();
  if (playerRotator) playerRotator->CleanUp();
  if (PlayerStick* stick = playerStick.Get()) stick->CleanUp();
  if (feverModeController) feverModeController->CleanUp();
  magnetController.CleanUp();
  PlayerEntity::PrepareForEntityDestruction();
}

void PlayerCharacter::OnDestroyed() {
  Unsubscribe();
  // A tween still running would go on setting values after the component's end, so both are
  // stopped here.
  pitchRevertTween.Kill();
  zoneMoveTween.Kill();
}

void PlayerCharacter::PrepareForLevel(const glm::vec3& /*startingPosition*/, const glm::quat& startingRotation,
                                      const std::string& levelSceneName) {
  // The caller's starting position is ignored: the rider begins at the spawn location from its
  // settings, and only the rotation and scene name are passed on.
  PlayerEntity::PrepareForLevel(playerSettings.spawnLocation, startingRotation, levelSceneName);
  // Must precede the position change: a slide left over from the last level's multiplier zone
  // would otherwise pull the body away from the spawn point.
  zoneMoveTween.Kill();
  if (engine::Rigidbody* body = playerRigidbody.Get()) body->SetPosition(playerSettings.spawnLocation);
  if (PlayerStick* stick = playerStick.Get()) stick->PrepareForLevel();
  playerMover->PrepareForLevel();
  playerRotator->PrepareForLevel();
  feverModeController->PrepareForLevel();
  magnetController.PrepareForLevel();
  // Holds the magnet's time while the level waits for its first tap; InitiateLevel releases it.
  magnetController.ToggleTimerPauseState(true);
  if (heightBasedEnvironmentChanger) heightBasedEnvironmentChanger->PrepareForLevel(playerSettings.spawnLocation);
  hasHitLevelEndWall = false;
  multiplierZonePlayerLandedOn.Reset();
  // Read after the mover's own reset, so the reset itself is not traced as a state change on the
  // first step.
  tracedMoveState = playerMover->PlayerMoveState();
  // Marks that no length has been traced in this level, so the first reported length gets a line
  // even if it equals the last one of the level before.
  tracedStickLength = -1.0f;
  const FxArguments::FxEnvironmentalArgs loaded(Fx::FxThemes::City);
  RiderServices::InvokeFx(FxEventTypes::LevelLoaded, &loaded);
}

// Leaves levelStarted true and levelInitiated false: the level is announced, but the physics step
// returns early until a tap launches the rider.
void PlayerCharacter::StartLevel() {
  PlayerEntity::StartLevel();
  levelEndMultiplierApplied = false;
  levelInitiated = false;
  levelStarted = true;
  LogAnalytics("LEVEL_STARTED", {std::make_shared<const AnalyticsParameter>("Level_Number", LevelNumber())});
  RiderServices::InvokeFx(FxEventTypes::LevelStarted);
  // If the SDK is not ready yet, the notices are left to OnTambrelInitFinished. The sent flag is
  // not reset per level: it only keeps that one late call from repeating them, and later levels
  // send from here.
  if (engine::PublisherSdk::IsInitialized()) {
    SendGameStartedNotifications();
    hasTambrelInitStartEventSent = true;
  }
}

void PlayerCharacter::SendGameStartedNotifications() {
  const std::string level = std::to_string(LevelNumber());
  engine::PublisherSdk::GameStarted(level);
  engine::PublisherSdk::GameInteractable();
  engine::PublisherSdk::OfflinePlay();
}

// Catches up when the SDK becomes ready in the middle of a level. If no level is running at that
// moment nothing is sent, and the next StartLevel does it.
void PlayerCharacter::OnTambrelInitFinished() {
  // Zero stands for no listener. Clearing the id after removal keeps a second call from removing
  // it again.
  if (sdkInitListener != 0) {
    engine::PublisherSdk::RemoveListener(sdkInitListener);
    sdkInitListener = 0;
  }
  if (levelStarted && !hasTambrelInitStartEventSent) {
    SendGameStartedNotifications();
    hasTambrelInitStartEventSent = true;
  }
}

void PlayerCharacter::PrepareForLevelDestruction() {
  PlayerEntity::PrepareForLevelDestruction();
  if (PlayerStick* stick = playerStick.Get()) stick->PrepareForLevelDestruction();
  playerMover->PrepareForLevelDestruction();
  feverModeController->PrepareForLevelDestruction();
  if (heightBasedEnvironmentChanger) heightBasedEnvironmentChanger->PrepareForLevelDestruction();
  RiderServices::InvokeFx(FxEventTypes::LevelDestroying);
}

void PlayerCharacter::HandleTap(glm::vec2 screenPosition) {
  // An open store keeps the tap from launching the level, yet the tap still goes to the controls
  // below, as does the tap that launches.
  if (!levelInitiated && !isStoreActive) InitiateLevel();
  playerControls.HandleTap(screenPosition);
}

void PlayerCharacter::HandleRelease(glm::vec2 screenPosition) { playerControls.HandleRelease(screenPosition); }

void PlayerCharacter::HandleInputDeactivated() { playerControls.HandleInputDeactivated(); }

void PlayerCharacter::InitiateLevel() {
  // The launch and the flag come before the two events, so their listeners find a rider that is
  // already launched and LevelInitiated() returning true.
  playerMover->LaunchPlayer();
  magnetController.ToggleTimerPauseState(false);
  levelInitiated = true;
  if (RiderServices::TraceOn()) RiderServices::Trace("launch at " + Vec(Position()));
  Game::UI::UIEvents::TriggerLevelInitiated();
  GameplayEvents::TriggerLevelInitiated();
}

void PlayerCharacter::OnPhysicsStep() {
  engine::Rigidbody* body = playerRigidbody.Get();
  if (body == nullptr || !playerMover) return;
  // Sampled ahead of the levelInitiated test, so the velocity and state that the camera and the
  // frame update read stay current before the launch and after the end too.
  fixedDeltaTime = engine::Time::DeltaTime();
  playerVelocity = body->Velocity();
  playerMoveState = playerMover->PlayerMoveState();
  if (!levelInitiated) return;
  TraceMoveStateChange();
  // The comparison is strict: with the default of -15 a rider at exactly -15 plays on and one at
  // -15.01 fails. The 1 is only a filler, as a failure does not report a multiplier. The rest of
  // this step still runs; the next one stops at the levelInitiated test.
  if (body->Position().y < playerSettings.levelFailedHeightThreshold) EndLevel(false, 1);
  const bool held = playerControls.IsPointerHeldDown();
  // Runs before the mover, with the state sampled at the start of the step. If the check raises
  // its toggled-off event here, the mover hears of the rail exit before it takes its own step.
  railWidthChecker->PhysicsStep(fixedDeltaTime, playerVelocity, body->Position() + stickOffset, StickLength(), playerMoveState);
  // After the level-end wall the mover is no longer stepped and the body is left to the physics
  // engine, while the rotator keeps turning the rider. The level then still ends through a fall or
  // a zone.
  if (!hasHitLevelEndWall) playerMover->PhysicsStep(fixedDeltaTime, held);
  playerRotator->UpdateSpinState(playerMoveState, held, playerVelocity);
  playerRotator->HandlePlayerRotation(fixedDeltaTime, playerRotator->CurrentSpinState(), playerVelocity, false);
}

void PlayerCharacter::TraceMoveStateChange() {
  if (playerMoveState == tracedMoveState) return;
  // Updated even with tracing off, so that turning it on later does not report an old change. The
  // body is used untested below because OnPhysicsStep, the one caller, has already checked it.
  tracedMoveState = playerMoveState;
  if (!RiderServices::TraceOn()) return;
  engine::Rigidbody* body = playerRigidbody.Get();
  char speed[32];
  std::snprintf(speed, sizeof speed, "%.2f", glm::length(playerVelocity));
  RiderServices::Trace(std::string("state ") + StateName(playerMoveState) + " at " + Vec(body->Position()) + " speed " + speed);
}

// Not gated by levelInitiated, so stick, wind, wings and magnet are updated before the launch and
// after the end as well. Velocity and move state are those of the last physics step, not fresh
// readings.
void PlayerCharacter::OnFrame() {
  SelectiveHapticTrigger::Instance().UpdateFrame();
  deltaTime = engine::Time::DeltaTime();
  if (PlayerStick* stick = playerStick.Get()) stick->UpdateStick(deltaTime, playerMoveState, playerVelocity);
  windFxController->Update(Position(), playerVelocity, deltaTime);
  feverModeController->Update(playerVelocity, deltaTime);
  magnetController.Update(deltaTime);
}

PlayerMover::Collision PlayerCharacter::ToCollision(const engine::Contact& contact) {
  return PlayerMover::Collision{true, contact.point, contact.normal};
}

// Tests the layer first, which spares the component lookup for other contacts. The out parameter
// is written on each path: non-null exactly when the result is true.
bool PlayerCharacter::IsCollisionWithRail(const engine::Contact& contact, Rail*& rail) const {
  engine::GameObject& other = contact.OtherObject();
  rail = nullptr;
  if (other.Layer() != railLayer) return false;
  rail = other.GetComponent<Rail>();
  return rail != nullptr;  // a "Rail" object without a rail is no rail
}

void PlayerCharacter::OnContactEnter(const engine::Contact& contact) {
  Rail* rail = nullptr;
  if (IsCollisionWithRail(contact, rail)) {
    HandleEnteredRail(rail, contact);
  } else if (contact.OtherObject().Layer() == levelEndWallLayer && !hasHitLevelEndWall) {
    // Stays set until PrepareForLevel, so further wall contacts in the same level are ignored and
    // the mover remains halted.
    hasHitLevelEndWall = true;
    if (RiderServices::TraceOn()) RiderServices::Trace("level-end wall " + contact.OtherObject().Name() + " at " + Vec(Position()));
  }
}

void PlayerCharacter::OnContactStay(const engine::Contact& contact) {
  Rail* rail = nullptr;
  if (IsCollisionWithRail(contact, rail)) HandleStayedOnRail(contact);
}

void PlayerCharacter::OnContactExit(const engine::Contact& contact) {
  Rail* rail = nullptr;
  if (IsCollisionWithRail(contact, rail)) HandleExitedRail(rail, ToCollision(contact));
}

// Clears both triggers before setting one, so a request the animator has not yet used up cannot
// play after the newer one.
void PlayerCharacter::SetAnimatorHang(bool swing) {
  engine::AnimatorComponent* animator = playerAnimator.Get();
  if (animator == nullptr) return;
  animator->ResetTrigger(idleAnimHash);
  animator->ResetTrigger(swingAnimHash);
  animator->SetTrigger(swing ? swingAnimHash : idleAnimHash);
}

void PlayerCharacter::HandleEnteredRail(Rail* rail, const engine::Contact& contact) {
  SetAnimatorHang(false);
  if (RiderServices::TraceOn()) RiderServices::Trace("rail enter " + rail->GetGameObject().Name() + " at " + Vec(Position()));
  playerMover->OnPlayerEnteredRail(rail, ToCollision(contact));
}

void PlayerCharacter::HandleStayedOnRail(const engine::Contact& contact) {
  playerMover->OnPlayerStayedOnRail(ToCollision(contact));
}

// Also called with a null rail when a rail is switched off under the rider, hence the test around
// its name. The mover and the stick both receive that null and the mover hears first.
void PlayerCharacter::HandleExitedRail(Rail* rail, const PlayerMover::Collision& collision) {
  SetAnimatorHang(true);
  if (RiderServices::TraceOn()) {
    RiderServices::Trace(std::string("rail exit ") + (rail != nullptr ? rail->GetGameObject().Name() : "(switched off)") + " at " +
                         Vec(Position()));
  }
  playerMover->OnPlayerExitedRail(rail, collision);
  if (PlayerStick* stick = playerStick.Get()) stick->OnExitedRail(rail);
}

// There is no physics contact to pass on in this case, so a default Collision stands in and the
// exit otherwise takes the normal path.
void PlayerCharacter::OnRailToggledOffNearPlayerWhileOnRails() { HandleExitedRail(nullptr, PlayerMover::Collision{}); }

void PlayerCharacter::OnPlayerStartedDescending() {
  engine::AnimatorComponent* animator = playerAnimator.Get();
  if (animator == nullptr) return;
  animator->ResetTrigger(idleAnimHash);
  animator->ResetTrigger(swingAnimHash);
  // Ends the swing that began on leaving the rail: once the rider starts to fall, the hang goes
  // back to idle.
  animator->SetTrigger(idleAnimHash);
}

void PlayerCharacter::OnPlayerJumpedOffRailTraced(JumpType type, Rail* /*rail*/) {
  if (RiderServices::TraceOn()) RiderServices::Trace(std::string("jump ") + JumpName(type) + " at " + Vec(Position()));
}

void PlayerCharacter::OnStickLengthChangedTraced(float length) {
  // An exact comparison, meant only to drop repeats: 2.001 after 2.000 still gets a line, though
  // both print as 2.00.
  if (!RiderServices::TraceOn() || length == tracedStickLength) return;
  tracedStickLength = length;
  char text[48];
  std::snprintf(text, sizeof text, "stick length %.2f", length);
  RiderServices::Trace(text);
}

void PlayerCharacter::OnStorePanelStateUpdated(bool isActive) { isStoreActive = isActive; }

// Plays on each update whatever its value, including one flagged as the initial event.
void PlayerCharacter::OnFinalJumpBoostUpdated(float /*value*/, bool /*initEvent*/) {
  if (auto* vfx = finalJumpPowerUpVfx.Get()) vfx->Play();
}

void PlayerCharacter::OnCurrencyMultiplierUpdated(float /*value*/, bool /*initEvent*/) {
  if (auto* vfx = coinPowerUpVfx.Get()) vfx->Play();
}

void PlayerCharacter::OnLevelEndConfettiStopRequested() {
  // Empty until the rider has landed in a zone, and emptied again by PrepareForLevel, so a stop
  // request outside that span does nothing.
  if (LevelEndMultiplierZone* zone = multiplierZonePlayerLandedOn.Get()) zone->StopConfetti();
}

void PlayerCharacter::OnStickLengthAdjusterGateTriggered(StickLengthAdjusterGate* gate) {
  // The gate's value carries no direction of its own; the type decides it. A value of 2 adds 2 at
  // an Add gate and becomes -2 at a Subtract gate.
  float length = gate->AdjustmentValue();
  switch (gate->GateAdjusterType()) {
    case StickLengthAdjusterGate::AdjusterType::Add:
      break;
    case StickLengthAdjusterGate::AdjusterType::Subtract:
      length = -length;
      break;
    default:
      throw std::invalid_argument("Stick length adjuster type handling not defined!");
  }
  if (PlayerStick* stick = playerStick.Get()) stick->AddOrRemoveStickLength(length, StickAnimationType::PieceByPiece);
  const FxArguments::FxGateEventArgs gateArgs(true);
  RiderServices::InvokeFx(FxEventTypes::Player_Entered_Stick_Gate, &gateArgs);
}

void PlayerCharacter::OnTriggeredStickCollectible(StickCollectible* stickCollectible) {
  if (PlayerStick* stick = playerStick.Get()) {
    stick->AddOrRemoveStickLength(stickCollectible->LengthToAdd(), StickAnimationType::PieceByPiece);
  }
  // Collected even if the rider has no stick. The length is read beforehand, so whatever Collect
  // changes cannot affect the amount added.
  stickCollectible->Collect();
  RiderServices::InvokeFx(FxEventTypes::Stick_Part_Collected);
}

void PlayerCharacter::OnContactedSlicer(Slicer* slicer) {
  const float length = StickLength();
  // A stick shorter than the gap slips through: no cut, no broken slicer and no effect.
  if (length < slicer->GapDistance()) return;
  PlayerStick* stick = playerStick.Get();
  // In fever mode the slicer breaks and the stick stays whole. Otherwise the stick is trimmed to
  // the gap: length 3 and gap 2 pass -1, taken off as one piece.
  if (feverModeController->IsFeverModeEnabled()) {
    slicer->BreakSlicer(playerVelocity);
  } else if (stick != nullptr) {
    stick->AddOrRemoveStickLength(-(length - slicer->GapDistance()), StickAnimationType::WholeCut);
  }
  RiderServices::InvokeFx(FxEventTypes::Fx_Saw_Cut);
}

void PlayerCharacter::OnTriggeredLevelEndInitiator() {
  if (RiderServices::TraceOn()) RiderServices::Trace("level-end initiator at " + Vec(Position()));
  // Mover and rotator switch to their level-end behaviour before the event goes out, so listeners
  // meet a rider already in that phase.
  playerMover->OnLevelEndInitiated();
  playerRotator->OnLevelEndInitiated();
  GameplayEvents::TriggerPlayerTriggeredLevelEndInitiator();
  RiderServices::InvokeFx(FxEventTypes::LevelEndStart);
}

// Runs while levelInitiated is still true and leaves it to the closing EndLevel call to clear it.
// Everything between settles the rider in the zone: movement, rotation, stick, animation, position
// and magnet.
void PlayerCharacter::OnEnteredLevelEndMultiplierZone(LevelEndMultiplierZone* zone) {
  // The first zone of a level that is still being played; a zone below a fall changes nothing.
  if (levelEndMultiplierApplied || !levelInitiated) return;
  multiplierZonePlayerLandedOn.Reset(zone);
  const int multiplierValue = zone->MultiplierValue();
  zone->OnPlayerUsedMultiplierZone();
  GameplayEvents::TriggerPlayerUsedLevelEndMultiplier(zone);
  levelEndMultiplierApplied = true;
  // Comes before the slide below, so the mover's own motion is stopped by the time the tween
  // starts setting the position.
  playerMover->StopMovement();
  playerRotator->RevertToIdleState(playerSettings.multiplierZoneTransitionDuration);
  if (PlayerStick* stick = playerStick.Get()) stick->OnEnteredLevelEndMultiplierZone();
  if (engine::AnimatorComponent* animator = playerAnimator.Get()) animator->SetTrigger(danceAnimHash);
  if (engine::Rigidbody* body = playerRigidbody.Get()) {
    const glm::vec3 target = zone->GetPlayerStandingPosition(body->Position()) + playerModelOffset;
    // The tween's callbacks outlive this call, so they hold a Ref and test it each time; with the
    // body gone the getter returns zero and the setter does nothing.
    engine::Ref<engine::Rigidbody> bodyRef(body);
    zoneMoveTween.Kill();
    zoneMoveTween = engine::Tweens::To<glm::vec3>(
        [bodyRef] { return bodyRef.Get() != nullptr ? bodyRef->Position() : glm::vec3(0.0f); },
        [bodyRef](const glm::vec3& p) {
          if (engine::Rigidbody* b = bodyRef.Get()) b->SetPosition(p);
        },
        target, playerSettings.multiplierZoneTransitionDuration);
  }
  magnetController.ToggleTimerPauseState(true);
  magnetController.ToggleMagnetVisuals(false, false);
  if (RiderServices::TraceOn()) {
    RiderServices::Trace("zone " + zone->GetGameObject().Name() + " x" + std::to_string(multiplierValue) + " at " + Vec(Position()));
  }
  EndLevel(true, multiplierValue);
}

// Mover and rotator are told of the bounce at once and told again when the pause ends. The
// controls are not touched, so they go on tracking the pointer meanwhile.
void PlayerCharacter::HandleTrampolineBounce(Trampoline* trampoline) {
  if (engine::AnimatorComponent* animator = playerAnimator.Get()) animator->SetTrigger(swingAnimHash);
  playerMover->HandleTrampolineBounce(*trampoline);
  playerRotator->OnPlayerBouncedOnTrampoline();
  // One pause: a bounce during a running pause restarts it rather than leaving the earlier
  // routine to end the new pause early.
  StopTrampolinePause();
  trampolineBounceIgnoreInputTimer = StartRoutine(TrampolineBounceIgnoreInputTimer(playerSettings.trampolineBounceNoInputPeriod));
  if (RiderServices::TraceOn()) RiderServices::Trace("trampoline at " + Vec(Position()));
  RiderServices::InvokeFx(FxEventTypes::Bounced_From_Trampoline);
}

// Waits out the period, 1.5 seconds by default, then tells both parts that input counts again. If
// the routine is stopped first, neither call is made.
engine::Routine PlayerCharacter::TrampolineBounceIgnoreInputTimer(float period) {
  co_await engine::WaitSeconds{period};
  playerMover->OnTrampolineBounceIgnoreInputPeriodEnded();
  playerRotator->OnTrampolineBounceIgnoreInputPeriodEnded();
}

// Replaces the handle as well, so IsTrampolinePauseRunning reports false right after the stop.
void PlayerCharacter::StopTrampolinePause() {
  if (trampolineBounceIgnoreInputTimer.IsRunning()) StopRoutine(trampolineBounceIgnoreInputTimer);
  trampolineBounceIgnoreInputTimer = engine::RoutineHandle();
}

void PlayerCharacter::OnPlayerMovementStopRequest() { playerMover->StopMovement(); }

void PlayerCharacter::EndLevel(bool success, int multiplierValue) {
  // Lets only the first ending through: a zone reached after a fall, or a fall after a zone, finds
  // the flag cleared. Both flags drop before any effect, report or framework call, so a call back
  // into EndLevel from one of those returns here.
  if (!levelInitiated) return;
  levelInitiated = false;
  levelStarted = false;
  if (RiderServices::TraceOn()) {
    char text[96];
    if (success) {
      std::snprintf(text, sizeof text, "level end success (zone x%d)", multiplierValue);
    } else {
      std::snprintf(text, sizeof text, "level end failure (fell below %.2f%s)", playerSettings.levelFailedHeightThreshold,
                    hasHitLevelEndWall ? " after the level-end wall" : "");
    }
    char time[32];
    std::snprintf(time, sizeof time, " game time %.3f", engine::Time::TimeSinceStart());
    RiderServices::Trace(std::string(text) + " at " + Vec(Position()) + time);
  }
  const FxArguments::FxLevelResultArgs result(success);
  RiderServices::InvokeFx(FxEventTypes::LevelResulted, &result);
  // Read once, before CompleteLevel or FailLevel runs, so the analytics and the SDK name the same
  // level, the one just played.
  const int level = LevelNumber();
  if (success) {
    const AnalyticsParameters parameters{
        std::make_shared<const AnalyticsParameter>("Level_Number", level),
        std::make_shared<const AnalyticsParameter>("Multiplier", multiplierValue),
        std::make_shared<const AnalyticsParameter>("TotalJumpCount", playerMover->LevelTotalJumpCount()),
        std::make_shared<const AnalyticsParameter>("GoodJumpCount", playerMover->LevelGoodJumpCount()),
        std::make_shared<const AnalyticsParameter>("PerfectJumpCount", playerMover->LevelPerfectJumpCount())};
    RiderServices::InvokeFx(FxEventTypes::End_Landing_Celebration);
    LogAnalytics("LEVEL_COMPLETED", parameters);
    engine::PublisherSdk::GameFinished(true, std::to_string(level));
  } else {
    LogAnalytics("LEVEL_FAILED", {std::make_shared<const AnalyticsParameter>("Level_Number", level)});
    engine::PublisherSdk::GameFinished(false, std::to_string(level));
    // The magnet's time stands still after a failure too, not only in a zone: it must not run
    // down on the failure screen.
    magnetController.ToggleTimerPauseState(true);
  }
  // The framework is told last, after the effects, analytics and SDK reports have gone out for
  // this level.
  if (success) {
    CompleteLevel();
  } else {
    FailLevel();
  }
  // A bounce shortly before the end may have left a pause running; without this its end would
  // still reach the mover and rotator after the level is over.
  StopTrampolinePause();
}

}  // namespace vantry::Game::Gameplay::Player
