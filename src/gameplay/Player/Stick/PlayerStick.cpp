/*
 * Ties the stick's length, friction effects and fever flag to the game's events. A length change
 * goes to the length controller first and then through AfterLengthChange, which pulls the sparks
 * inward and updates the material from the length that resulted. Initialize has to run before the
 * rest has an effect: without the controller, length requests are dropped and the length reads 0.
 * Rail events move and switch the effects, and the perfect flame carries over from a jump to the
 * next landing.
 */
#include "gameplay/Player/Stick/PlayerStick.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "framework/Gameplay/Fx/FxArguments.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Gameplay/GameplayEvents/PowerUpEvents.h"
#include "gameplay/Player/RiderServices.h"
#include "gameplay/Rails/AbSwitch.h"
#include "gameplay/Rails/Rail.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::Gameplay::Player::PlayerStick, "vantry.Game.Gameplay.Player.PlayerStick");

namespace vantry::Game::Gameplay::Player {

namespace {
// An empty reference is passed over, so an effect may be left unset in the template.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
// An empty reference counts as hidden.
bool Shown(const engine::Ref<engine::GameObject>& object) {
  const engine::GameObject* o = object.Get();
  return o != nullptr && o->ActiveSelf();
}
void PlaceAtX(const engine::Ref<engine::GameObject>& object, float x) {
  if (engine::GameObject* o = object.Get()) o->GetTransform().SetLocalPosition({x, 0, 0});
}
}  // namespace

PlayerStick::PlayerStick() = default;

PlayerStick::~PlayerStick() { CleanUp(); }

void PlayerStick::Initialize(const glm::vec3& newForward) {
  // scaleRoot and stickExtensionAnimRoot are used unchecked below, so they are tested before
  // anything is subscribed.
  auto require = [this](bool present, const char* field) {
    if (!present) throw std::invalid_argument("PlayerStick on " + GetGameObject().Name() + ": no '" + field + "'");
  };
  require(static_cast<bool>(scaleRoot), "scaleRoot");
  require(static_cast<bool>(stickExtensionAnimRoot), "stickExtensionAnimRoot");
  forward = newForward;
  // A second call must not add the handlers again, or an event would run them twice.
  if (!subscribed) {
    GameplayEvents::OnPlayerEnteredRail.Subscribe<&PlayerStick::OnPlayerEnteredRail>(this);
    GameplayEvents::OnPlayerJumpedOffRail.Subscribe<&PlayerStick::OnPlayerJumpedOffRail>(this);
    PowerUpEvents::OnBonusStickLengthUpdated.Subscribe<&PlayerStick::OnBonusStickLengthUpdated>(this);
    GameplayEvents::OnFeverModeStarted.Subscribe<&PlayerStick::OnFeverModeStarted>(this);
    GameplayEvents::OnFeverModeFinished.Subscribe<&PlayerStick::OnFeverModeFinished>(this);
    subscribed = true;
  }
  playerStickProjector = std::make_unique<PlayerStickProjector>(settings.stickProjectorSettings, GetTransform(), forward);
  playerStickLengthController = std::make_unique<PlayerStickLengthController>(
      settings.stickLengthControllerSettings, stickExtensionAnimRoot->GetTransform(), scaleRoot->GetTransform(),
      stickCollider.Get());
  // Built from the controller's two piece lists, so the controller has to exist first.
  playerStickMaterialChanger = std::make_unique<PlayerStickMaterialChanger>(
      meshRenderer.Get(), playerStickLengthController->MovingPieces(), playerStickLengthController->MoveCompletePieces());
  playerStickMaterialChanger->Initialize();
  // Read before a level length or the shrink tween alters the scale; PrepareForLevel returns to
  // it.
  defaultScale = scaleRoot->GetTransform().LocalScale();
}

void PlayerStick::PrepareForLevel() {
  // The tween goes first, or it would keep shrinking the root after its scale is restored.
  scaleShrinkTween.Kill();
  if (engine::GameObject* root = scaleRoot.Get()) root->GetTransform().SetLocalScale(defaultScale);
  if (playerStickProjector) playerStickProjector->PrepareForLevel();
  Show(stickMidHardpoint, true);
  SetAllFrictionVfx(false);
  isFeverModeEnabled = false;
  // Follows the restored scale because None writes the length into the root's x scale at once,
  // while y and z keep their defaults. A base of 5 and a bonus of 2 give 7.
  SetLength(settings.baseStickLength + bonusStickLengthFromPowerUp, StickAnimationType::None);
}

void PlayerStick::PrepareForLevelDestruction() {
  if (playerStickLengthController) playerStickLengthController->ResetActiveStickExtensions(true);
}

void PlayerStick::UpdateStick(float deltaTime, PlayerMover::MoveState moveState, const glm::vec3&) {
  if (playerStickProjector) playerStickProjector->Update(deltaTime, moveState, StickLength());
}

void PlayerStick::AddOrRemoveStickLength(float lengthToAdd, StickAnimationType animationType) {
  if (!playerStickLengthController) return;
  // The fever flag makes the controller ignore a loss; the refresh that follows then works from
  // the unchanged length.
  playerStickLengthController->AddOrRemoveStickLength(lengthToAdd, isFeverModeEnabled, animationType);
  AfterLengthChange();
}

void PlayerStick::SetLength(float length, StickAnimationType animationType) {
  if (!playerStickLengthController) return;
  playerStickLengthController->SetLength(length, animationType);
  AfterLengthChange();
}

void PlayerStick::AfterLengthChange() {
  // The length is read back from the controller instead of taken from the request, since a removal
  // can be cut off at 0: taking 5 from a stick of 3 leaves 0, not -2.
  HandleStickLengthChangeVfxPositions(StickLength());
  // Under grey rails the stick keeps the yellow material it took at set-up.
  if (playerStickMaterialChanger && !AbSwitch("grayRailsEnabled", false))
    playerStickMaterialChanger->CheckAndUpdateStickMaterial(StickLength());
}

float PlayerStick::StickLength() const {
  return playerStickLengthController ? playerStickLengthController->Length() : 0.0f;
}

engine::CapsuleCollider* PlayerStick::StickCollider() const { return stickCollider.Get(); }

void PlayerStick::HandleStickLengthChangeVfxPositions(float length) {
  // The sparks only move inward here; a rail entry puts them back at the tubes.
  if (particleFxOffset > length / 2) {
    particleFxOffset = length / 2;
    PlaceFrictionVfx();
  }
}

void PlayerStick::PlaceFrictionVfx() {
  PlaceAtX(leftRailStickFrictionVFX, -particleFxOffset);
  PlaceAtX(leftRailStickFrictionPerfectVFX, -particleFxOffset);
  PlaceAtX(rightRailStickFrictionVFX, particleFxOffset);
  PlaceAtX(rightRailStickFrictionPerfectVFX, particleFxOffset);
}

void PlayerStick::SetAllFrictionVfx(bool shown) {
  for (const auto* vfx : {&leftRailStickFrictionVFX, &leftRailStickFrictionPerfectVFX, &rightRailStickFrictionVFX,
                          &rightRailStickFrictionPerfectVFX})
    Show(*vfx, shown);
}

void PlayerStick::RaisePerfectFlameStatus(bool isActive) const {
  const Fx::FxArguments::FxActivationArgs args(isActive);
  RiderServices::InvokeFx(Fx::FxEventTypes::Perfect_Flame_Status_Update, &args);
}

void PlayerStick::OnPlayerEnteredRail(bool isPerfectLanding, Rail* rail) {
  // The sparks lie on both sides of the middle, so a gap of 4 puts them at -2 and 2. A null rail
  // keeps the last offset.
  if (rail != nullptr) particleFxOffset = rail->GapLength() / 2;
  PlaceFrictionVfx();
  const bool trail = AbSwitch("perfectJumpTrailFxEnabled", true);
  // A perfect landing does not light the flame by itself: it keeps one that is already burning,
  // and any other landing puts it out.
  const bool leftFlame = Shown(leftRailStickFrictionPerfectVFX) && isPerfectLanding && trail;
  Show(leftRailStickFrictionPerfectVFX, leftFlame);
  Show(leftRailStickFrictionVFX, true);
  const bool rightFlame = Shown(rightRailStickFrictionPerfectVFX) && isPerfectLanding && trail;
  Show(rightRailStickFrictionPerfectVFX, rightFlame);
  Show(rightRailStickFrictionVFX, true);
  // One status stands for both sides and is taken from the right one.
  RaisePerfectFlameStatus(rightFlame);
}

void PlayerStick::OnPlayerJumpedOffRail(JumpType jumpType, Rail*) {
  Show(leftRailStickFrictionVFX, false);
  Show(rightRailStickFrictionVFX, false);
  const bool perfect = jumpType == JumpType::Perfect;
  if (AbSwitch("perfectJumpTrailFxEnabled", true)) {
    // Lights the flame for a perfect jump and puts it out for another; the next rail entry looks
    // at what is set here.
    Show(leftRailStickFrictionPerfectVFX, perfect);
    Show(rightRailStickFrictionPerfectVFX, perfect);
  }
  RaisePerfectFlameStatus(perfect);
}

void PlayerStick::OnBonusStickLengthUpdated(float bonusStickLength, bool initEvent) {
  // Kept so that later level resets add the bonus again.
  bonusStickLengthFromPowerUp = bonusStickLength;
  // Sets base plus bonus outright, so length won or lost since the level began is replaced. The
  // first report of the bonus is shown without animation.
  SetLength(settings.baseStickLength + bonusStickLength,
            initEvent ? StickAnimationType::None : StickAnimationType::PieceByPiece);
}

// The flag takes effect at the next AddOrRemoveStickLength; SetLength does not look at it.
void PlayerStick::OnFeverModeStarted(float) { isFeverModeEnabled = true; }
void PlayerStick::OnFeverModeFinished() { isFeverModeEnabled = false; }

void PlayerStick::OnEnteredLevelEndMultiplierZone() {
  if (playerStickProjector) playerStickProjector->OnPlayerEnteredLevelEndMultiplierZone();
  if (engine::GameObject* root = scaleRoot.Get()) {
    scaleShrinkTween.Kill();
    // Shrinks the picture alone: the controller keeps its length, so StickLength() does not fall
    // with the tween.
    scaleShrinkTween = engine::TransformTweens::ScaleTo(root->GetTransform(), glm::vec3(0.0f),
                                                        settings.shrinkTweenDuration)
                           .SetEase(engine::Ease::OutSine);
  }
  Show(stickMidHardpoint, false);
  SetAllFrictionVfx(false);
  RaisePerfectFlameStatus(false);
}

// Puts out the ordinary sparks and leaves the perfect flames as they are.
void PlayerStick::OnExitedRail(Rail*) {
  Show(leftRailStickFrictionVFX, false);
  Show(rightRailStickFrictionVFX, false);
}

void PlayerStick::CleanUp() {
  // The flag lets this run more than once, as it does when an explicit call is followed by the
  // destructor.
  if (subscribed) {
    GameplayEvents::OnPlayerEnteredRail.Unsubscribe<&PlayerStick::OnPlayerEnteredRail>(this);
    GameplayEvents::OnPlayerJumpedOffRail.Unsubscribe<&PlayerStick::OnPlayerJumpedOffRail>(this);
    PowerUpEvents::OnBonusStickLengthUpdated.Unsubscribe<&PlayerStick::OnBonusStickLengthUpdated>(this);
    GameplayEvents::OnFeverModeStarted.Unsubscribe<&PlayerStick::OnFeverModeStarted>(this);
    GameplayEvents::OnFeverModeFinished.Unsubscribe<&PlayerStick::OnFeverModeFinished>(this);
    subscribed = false;
  }
  if (playerStickMaterialChanger) playerStickMaterialChanger->CleanUp();
  scaleShrinkTween.Kill();
}

}  // namespace vantry::Game::Gameplay::Player
