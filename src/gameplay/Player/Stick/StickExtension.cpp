/*
 * Moves one stick piece through a cycle: Initialize once, then AnimatePiece or HandleCut, then
 * ResetStickExtension to make it idle again. AnimatePiece only sets the starting pose and a timer;
 * the timer's handler starts the effect and the tweens, and the end of the move reports back to
 * the caller. The stored timer ids decide whether a late timer still counts. The effect has its
 * own routine, so it can outlast the move and then follow the stick instead of the piece.
 */
#include "gameplay/Player/Stick/StickExtension.h"

#include <stdexcept>

#include "engine/assets/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Material.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/Utility/Timer/TimerUtility.h"
#include "gameplay/Player/RiderServices.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::Gameplay::Player::StickExtension,
                          "vantry.Game.Gameplay.Player.StickExtension");

namespace vantry::Game::Gameplay::Player {

using Commons::Utility::Timer::CountdownScope;
using Commons::Utility::Timer::TimerUtility;

StickExtension::~StickExtension() {
  // The timer service may already be gone at shutdown, hence Instance() with a check here and
  // RequiredInstance() elsewhere.
  if (TimerUtility* timers = TimerUtility::Instance()) {
    if (!delayTimerId.empty()) timers->CancelTimer(delayTimerId);
    if (!cutTimerId.empty()) timers->CancelTimer(cutTimerId);
  }
}

void StickExtension::Initialize(engine::Transform& stickScaleRoot, float defaultLength) {
  if (!scaleRoot) throw std::invalid_argument("StickExtension on " + GetGameObject().Name() + ": no 'scaleRoot'");
  stickRoot = &stickScaleRoot;
  xform = &GetTransform();
  // The length goes in before the scale is saved, so a reset brings back a piece of the default
  // length.
  SetLength(defaultLength);
  defaultLocalScale = scaleRoot->GetTransform().LocalScale();
  scaleRoot->SetActive(false);
}

void StickExtension::SetLength(float newLength) {
  // Only X carries the length. Without a scale root the number is still stored for the edge offset
  // calculation.
  if (engine::GameObject* root = scaleRoot.Get()) {
    glm::vec3 scale = root->GetTransform().LocalScale();
    scale.x = newLength;
    root->GetTransform().SetLocalScale(scale);
  }
  length = newLength;
}

void StickExtension::SetMaterial(const std::shared_ptr<engine::Material>& material) {
  if (engine::MeshRenderer* renderer = meshRenderer.Get()) renderer->SetSharedMaterial(material);
}

void StickExtension::SetTextureTilingAndOffset(float tilingY, float offsetY) {
  engine::MeshRenderer* renderer = meshRenderer.Get();
  engine::Material* own = renderer != nullptr ? renderer->GetMaterial() : nullptr;
  if (own == nullptr) return;
  own->mainTextureScale.y = tilingY;
  own->mainTextureOffset.y = offsetY;
}

void StickExtension::StopVfx() {
  // The routine is stopped before the object it moves is destroyed.
  StopRoutine(vfxPosUpdateRoutine);
  if (engine::GameObject* vfx = vfxObject.Get()) engine::Destroy(vfx);
  vfxObject.Reset();
}

void StickExtension::AnimatePiece(bool addedToStick, const glm::vec3& spawnLocalPos, const glm::vec3& targetLocalPos,
                                  float moveDuration, float spawnAnimDuration, float spawnDelay,
                                  const engine::Curve& spawnAnimCurve, Callback movementCompleteCallback) {
  // A reused piece may still have an effect from its last run, and vfxObject can hold only one.
  StopVfx();
  isBeingAddedToStick = addedToStick;
  engine::Transform& scaleNode = scaleRoot->GetTransform();
  // Read before the scale is zeroed below. An added piece with scale (2, 1, 1) starts at 0 and
  // grows back to (2, 1, 1); a removed one keeps its scale through the delay and then shrinks to
  // 0.
  const glm::vec3 targetScale = addedToStick ? scaleNode.LocalScale() : glm::vec3(0.0f);
  if (addedToStick) scaleNode.SetLocalScale(glm::vec3(0.0f));
  GetTransform().SetLocalPosition(spawnLocalPos);
  scaleRoot->SetActive(true);
  // The callbacks hold a Ref instead of this, so they do nothing once the piece is gone.
  engine::Ref<StickExtension> self(this);
  delayTimerId = TimerUtility::RequiredInstance().RegisterTimer(
      spawnDelay, CountdownScope::Game,
      [self, targetScale, targetLocalPos, moveDuration, spawnAnimDuration, spawnAnimCurve,
       movementCompleteCallback](const std::string& id) {
        if (StickExtension* piece = self.Get())
          piece->OnDelayTimerCompleted(id, targetScale, targetLocalPos, moveDuration, spawnAnimDuration,
                                       spawnAnimCurve, movementCompleteCallback);
      });
}

void StickExtension::OnDelayTimerCompleted(const std::string& id, glm::vec3 targetScale, glm::vec3 targetLocalPos,
                                           float moveDuration, float spawnAnimDuration, engine::Curve spawnAnimCurve,
                                           Callback movementCompleteCallback) {
  // A reset clears delayTimerId and a newer AnimatePiece replaces it, so an outdated timer stops
  // here. In that case, or when the piece is inactive, the completion callback is not called.
  if (id != delayTimerId || !GetGameObject().ActiveInHierarchy()) return;
  const std::string& effect = isBeingAddedToStick ? plusOneVfxTemplate : minusOneVfxTemplate;
  if (!effect.empty()) {
    // The effect is optional: if it can't be created, a warning is logged and the piece still
    // animates and reports completion.
    try {
      engine::GameObject* vfx = engine::InstantiateTemplate(effect, &GetGameObject());
      vfx->GetTransform().SetPosition(GetTransform().Position() + vfxOffsetFromStickExtension);
      vfx->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
      vfxObject = vfx;
      // Set before the routine starts, so its first pass already follows the piece.
      vfxFollowEnabled = true;
      vfxPosUpdateRoutine = StartRoutine(VfxPosUpdateRoutine(vfxDestroyTime));
    } catch (const std::exception& e) {
      engine::Log::Warning("[StickExtension] effect '" + effect + "': " + e.what());
    }
  }
  RiderServices::Haptic(engine::HapticKind::ImpactHeavy);
  engine::TransformTweens::ScaleTo(scaleRoot->GetTransform(), targetScale, spawnAnimDuration).SetEase(spawnAnimCurve);
  engine::Ref<StickExtension> self(this);
  // Completion hangs on the move alone. With a spawnAnimDuration longer than moveDuration, the
  // scale tween is still running when the callback is called.
  engine::TransformTweens::LocalMoveTo(GetTransform(), targetLocalPos, moveDuration)
      .OnComplete([self, movementCompleteCallback] {
        StickExtension* piece = self.Get();
        if (piece == nullptr) return;
        // The effect is handed to the piece's parent and following ends before the callback,
        // because the callback may reset the piece and send it back to its origin.
        if (engine::GameObject* vfx = piece->vfxObject.Get()) {
          engine::Transform* parent = piece->GetTransform().Parent();
          vfx->GetTransform().SetParent(parent, true);
        }
        piece->vfxFollowEnabled = false;
        if (movementCompleteCallback) movementCompleteCallback(piece);
      });
}

void StickExtension::HandleCut(const glm::vec3& spawnWorldPos, Callback movementCompleteCallback) {
  StopVfx();
  isBeingAddedToStick = false;
  // A world position, unlike the local ones AnimatePiece takes.
  GetTransform().SetPosition(spawnWorldPos);
  scaleRoot->SetActive(true);
  if (engine::Rigidbody* body = rigidbody.Get()) {
    // The body must leave kinematic mode to fall. The random vector is at most 1 long, so the spin
    // is at most cutPieceRotationSpeed; the body stays dynamic until a reset.
    body->SetKinematic(false);
    body->SetAngularVelocity(engine::Random::InsideUnitSphere() * cutPieceRotationSpeed);
  }
  engine::Ref<StickExtension> self(this);
  cutTimerId = TimerUtility::RequiredInstance().RegisterTimer(
      cutPieceStayTime, CountdownScope::Game, [self, movementCompleteCallback](const std::string& id) {
        StickExtension* piece = self.Get();
        if (piece != nullptr && id == piece->cutTimerId && movementCompleteCallback) movementCompleteCallback(piece);
      });
}

engine::Routine StickExtension::VfxPosUpdateRoutine(float destroyTime) {
  float timer = 0;
  bool first = true;
  while (true) {
    engine::GameObject* vfx = vfxObject.Get();
    if (vfx == nullptr) co_return;
    // The first pass adds no time, since that frame's delta belongs to the time before the effect
    // existed.
    if (!first) timer += engine::Time::DeltaTime();
    first = false;
    if (timer >= destroyTime) {
      engine::Destroy(vfx);
      vfxObject.Reset();
      co_return;
    }
    if (vfxFollowEnabled) {
      const glm::vec3 at = GetTransform().Position() + vfxOffsetFromStickExtension;
      vfx->GetTransform().SetPosition(at);
      // Refreshed on each followed frame, so the last offset is ready when following ends. With
      // the effect at x 5 and the root at 2 the offset is 3; if the root then moves to 4, the
      // effect goes to 7.
      if (stickRoot != nullptr) vfxOffsetFromStickRoot = at - stickRoot->Position();
    } else if (stickRoot != nullptr) {
      vfx->GetTransform().SetPosition(stickRoot->Position() + vfxOffsetFromStickRoot);
    }
    co_await engine::NextFrame{};
  }
}

void StickExtension::ResetStickExtension(bool doResetVfx) {
  // Tweens go first, or a running one could overwrite the scale and position restored below.
  engine::Tweens::Kill(&GetTransform());
  if (engine::GameObject* root = scaleRoot.Get()) {
    engine::Tweens::Kill(&root->GetTransform());
    root->GetTransform().SetLocalScale(defaultLocalScale);
    root->SetActive(false);
  }
  // The timers keep running, but their handlers compare ids and no longer find a match.
  delayTimerId.clear();
  cutTimerId.clear();
  if (engine::Rigidbody* body = rigidbody.Get()) body->SetKinematic(true);
  GetTransform().SetLocalPosition(glm::vec3(0.0f));
  GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  // Without doResetVfx the effect plays on until its routine ends it.
  if (doResetVfx) StopVfx();
}

}  // namespace vantry::Game::Gameplay::Player
