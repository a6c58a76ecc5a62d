/*
 * Decides which virtual camera is live by moving a priority between cameras, and shapes the
 * player's camera during a level. The constructor finds the brain and the tagged camera, builds
 * the pitch and field-of-view parts and subscribes to events. PrepareForLevel resets all of them
 * and makes the player's camera active; OnLevelInitiated then lets Update change pitch and view.
 * Stick-length events work beside this, through a single tween on the follow offset.
 */
#include "gameplay/Camera/CameraController.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/tween/Tweens.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Init/GameSystems.h"
#include "framework/Player/PlayerEntity.h"
#include "framework/Utility/FrameworkError.h"
#include "framework/Utility/Timer/TimerUtility.h"
#include "gameplay/Player/PlayerCharacter.h"
#include "gameplay/Systems/LightControllerSystem.h"
#include "gameplay/Utility/ABParameter.h"
#include "store/UI/StorePanel.h"

namespace vantry::Game::Gameplay {

namespace {

using Commons::Utility::FrameworkError;

// Looked up on each call and may be null, so callers test the result.
Systems::LightControllerSystem* Light() { return ProjectInitializer::Init::GameSystems::LightControllerSystem.get(); }

}  // namespace

// The settings are kept by reference, here and in both parts, so they must outlive the controller.
CameraController::CameraController(const Settings& settings, engine::CameraComponent& mainCam)
    : settings(settings), mainCam(&mainCam) {
  auto* brain = mainCam.GetGameObject().GetComponent<engine::CameraBrain>();
  if (brain == nullptr) {
    throw FrameworkError(FrameworkError::Kind::Argument,
                         "CameraController: the main camera '" + mainCam.GetGameObject().Name() + "' has no CameraBrain",
                         "mainCam");
  }
  rigBrain.Reset(brain);
  defaultBlendTime = brain->blendTime;
  engine::GameObject* vcamObject = engine::GameObject::FindWithTag(PlayerVCamTag);
  auto* vcam = vcamObject != nullptr ? vcamObject->GetComponent<engine::VirtualCamera>() : nullptr;
  if (vcam == nullptr) {
    throw FrameworkError(FrameworkError::Kind::Argument,
                         std::string("CameraController: no virtual camera is tagged \"") + PlayerVCamTag + "\"",
                         PlayerVCamTag);
  }
  playerVCam.Reset(vcam);
  cameraRotator = std::make_unique<CameraRotator>(settings.cameraRotatorSettings, *vcam);
  cameraFovAdjuster = std::make_unique<CameraFovAdjuster>(settings.cameraFovAdjusterSettings, *vcam);

  // Subscribing comes last because the destructor does not run when a constructor throws: a failed
  // check above must leave no handler bound to this object.
  GameplayEvents::OnLevelInitiated.Subscribe<&CameraController::OnLevelInitiated>(this);
  GameplayEvents::OnPlayerStickLengthChanged.Subscribe<&CameraController::OnPlayerStickLengthChanged>(this);
  GameplayEvents::OnPlayerTriggeredLevelEndInitiator.Subscribe<&CameraController::OnPlayerTriggeredLevelEndInitiator>(this);
  Commons::Store::UI::StorePanel::OnStorePanelStateUpdated.Subscribe<&CameraController::OnStorePanelStateUpdated>(this);
}

CameraController::~CameraController() {
  GameplayEvents::OnLevelInitiated.Unsubscribe<&CameraController::OnLevelInitiated>(this);
  GameplayEvents::OnPlayerStickLengthChanged.Unsubscribe<&CameraController::OnPlayerStickLengthChanged>(this);
  GameplayEvents::OnPlayerTriggeredLevelEndInitiator.Unsubscribe<&CameraController::OnPlayerTriggeredLevelEndInitiator>(this);
  Commons::Store::UI::StorePanel::OnStorePanelStateUpdated.Unsubscribe<&CameraController::OnStorePanelStateUpdated>(this);
  // The tween's callbacks hold only the camera's handle, so without this the offset could go on
  // moving after the controller is gone.
  camOffsetTween.Kill();
}

void CameraController::PrepareForLevel() {
  LevelParameters parameters;
  parameters.defaultCamOffset = Utility::ABParameter<glm::vec3>("defaultCamOffset");
  parameters.camOffsetPerStickLength = Utility::ABParameter<glm::vec3>("camOffsetPerStickLength");
  parameters.camMinFov = Utility::ABParameter<float>("camMinFov");
  PlayerTarget target;
  // The cast gives null both when there is no current player and when it is of another type. The
  // target then stays empty: the level is still prepared, but the camera follows nothing and pitch
  // and view stay at their minimum.
  auto* rider = dynamic_cast<Player::PlayerCharacter*>(Commons::Player::PlayerEntity::Current());
  if (rider != nullptr) {
    target.object = &rider->GetGameObject();
    // The source holds a handle and resolves it on each call, so a rider that is gone reads as
    // zero velocity instead of a dangling pointer.
    target.velocity = [handle = engine::Ref<Player::PlayerCharacter>(rider)] {
      const Player::PlayerCharacter* alive = handle.Get();
      return alive != nullptr ? alive->PlayerVelocity() : glm::vec3(0.0f);
    };
  }
  PrepareForLevel(std::move(target), parameters);
}

void CameraController::PrepareForLevel(PlayerTarget target, const LevelParameters& parameters) {
  engine::VirtualCamera* vcam = playerVCam.Get();
  if (vcam == nullptr) return;
  defaultCamOffset = parameters.defaultCamOffset;
  vcam->followOffset = defaultCamOffset;
  camOffsetPerStickLength = parameters.camOffsetPerStickLength;
  // The remembered target must match the offset just written, or the first stick-length event
  // would be compared with the previous level's target.
  targetCamOffset = defaultCamOffset;
  player = std::move(target);
  cameraRotator->PrepareForLevel(player.object != nullptr ? &player.object->GetTransform() : nullptr);
  cameraFovAdjuster->PrepareForLevel(player.velocity, parameters.camMinFov);
  // A tween left from the previous level would otherwise keep writing its own offset over the
  // default.
  camOffsetTween.Kill();
  vcam->follow.Reset(player.object);
  // The null camera selects the player branch, which also reverts the light and takes the priority
  // from whichever camera was active before.
  SetToCamera(nullptr, nullptr);
}

void CameraController::Update(float deltaTime) {
  cameraRotator->Update(deltaTime);
  cameraFovAdjuster->Update(deltaTime);
}

void CameraController::OnLevelInitiated() {
  cameraRotator->OnLevelInitiated();
  cameraFovAdjuster->OnLevelInitiated();
}

// With the default values, length 10 gives extra = 10 - 5 = 5 and the offset (4, 12, -12.5) + 5 *
// (0, 0.5, -0.75) = (4, 14.5, -16.25). From length 18 on, extra stays at 13 and the offset at (4,
// 18.5, -22.25).
glm::vec3 CameraController::OffsetForStickLength(float stickLength) const {
  if (stickLength <= settings.minStickLengthForDefaultCamOffset) return defaultCamOffset;
  const float extra = std::min(stickLength, settings.maxStickLengthForMaxCamOffset) - settings.minStickLengthForDefaultCamOffset;
  return defaultCamOffset + camOffsetPerStickLength * extra;
}

void CameraController::OnPlayerStickLengthChanged(float stickLength) {
  const glm::vec3 offset = OffsetForStickLength(stickLength);
  const glm::vec3 d = offset - targetCamOffset;
  // This is a squared length, so the tolerance is a distance of 1e-5. The comparison is with the
  // tween's target, not the camera's present offset: repeated events for the same length let a
  // running tween finish instead of restarting it.
  if (glm::dot(d, d) < 1e-10f) return;
  targetCamOffset = offset;
  // Two live tweens would both write followOffset, so the old one goes before its replacement is
  // made.
  camOffsetTween.Kill();
  engine::VirtualCamera* vcam = playerVCam.Get();
  if (vcam == nullptr) return;
  // The callbacks run on later frames, when the camera may be gone; each one resolves this handle
  // again, and the link reports whether it still resolves.
  engine::Ref<engine::VirtualCamera> handle(vcam);
  camOffsetTween = engine::Tweens::To<glm::vec3>(
                       [handle] { return handle.Get() != nullptr ? handle.Get()->followOffset : glm::vec3(0.0f); },
                       [handle](const glm::vec3& v) {
                         if (engine::VirtualCamera* alive = handle.Get()) alive->followOffset = v;
                       },
                       offset, settings.camOffsetTweenDuration)
                       .SetTarget(vcam)
                       .SetLink([handle] { return handle.Get() != nullptr; });
}

void CameraController::OnStorePanelStateUpdated(bool hasOpened) {
  // Opening needs nothing here; the podium's camera is brought in through SetToCamera.
  if (hasOpened) return;
  if (auto* light = Light()) light->RevertMainDirectionalLightRotationToOriginal();
  SwitchToVCamNoDelay(playerVCam.Get(), 0.0f);
}

void CameraController::OnLevelResulted() {
  // Only the follow target is cleared. The camera keeps its priority, and the next PrepareForLevel
  // gives it a target again.
  if (engine::VirtualCamera* vcam = playerVCam.Get()) vcam->follow.Reset();
}

void CameraController::SetToCamera(engine::VirtualCamera* cam, engine::Transform* target,
                                   std::optional<glm::vec3> lightDirectionEulers) {
  if (cam == nullptr) {
    if (auto* light = Light()) light->RevertMainDirectionalLightRotationToOriginal();
    SwitchToVCamNoDelay(playerVCam.Get(), 0.0f);
    return;
  }
  // Without a direction the light keeps the rotation it has.
  if (lightDirectionEulers) {
    if (auto* light = Light()) light->SetMainDirectionalLightRotation(*lightDirectionEulers);
  }
  // A null target clears both follow and lookAt on the camera.
  engine::GameObject* targetObject = target != nullptr ? &target->Owner() : nullptr;
  cam->follow.Reset(targetObject);
  cam->lookAt.Reset(targetObject);
  SwitchToVCamNoDelay(cam, 0.0f);
}

void CameraController::SwitchToVCamNoDelay(engine::VirtualCamera* vCamToSwitchTo, float blendTime) {
  // A null camera changes neither priority nor blend time: the active camera stays active and
  // merely loses its targets.
  if (vCamToSwitchTo == nullptr) {
    if (engine::VirtualCamera* active = activeVCam.Get()) {
      active->follow.Reset();
      active->lookAt.Reset();
    }
    return;
  }
  // Lowering comes before raising so that switching to the camera that is already active still
  // leaves it at ActivePriority.
  if (engine::VirtualCamera* previous = activeVCam.Get()) previous->priority = 0;
  // The blend time stays on the brain until the next switch; negative values count as 0.
  if (engine::CameraBrain* brain = rigBrain.Get()) brain->blendTime = std::max(blendTime, 0.0f);
  activeVCam.Reset(vCamToSwitchTo);
  vCamToSwitchTo->priority = ActivePriority;
}

void CameraController::SwitchToVCamWithDelay(engine::VirtualCamera* vCam, float switchDelay, float blendTime) {
  blendTime = std::max(blendTime, 0.0f);
  // Only a negative delay switches at once; a delay of 0 still goes through the timer.
  if (switchDelay < 0.0f) {
    // Clearing the id is what cancels a pending switch: its callback may still run, but its id no
    // longer matches.
    switchDelayTimer.clear();
    SwitchToVCamNoDelay(vCam, blendTime);
    return;
  }
  engine::Ref<engine::VirtualCamera> handle(vCam);
  switchDelayTimer = Commons::Utility::Timer::TimerUtility::RequiredInstance().RegisterScaleIndependentTimer(
      switchDelay, Commons::Utility::Timer::CountdownScope::Game, [this, alive = std::weak_ptr<int>(lifetime), handle, blendTime](const std::string& id) {
        // The lifetime check must come first, because switchDelayTimer is a member of the
        // controller. The id check then drops a callback whose request was replaced by a newer
        // one.
        if (alive.expired() || id != switchDelayTimer) return;
        switchDelayTimer.clear();
        SwitchToVCamNoDelay(handle.Get(), blendTime);
      });
}

}  // namespace vantry::Game::Gameplay
