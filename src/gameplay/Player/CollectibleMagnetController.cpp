#include "gameplay/Player/CollectibleMagnetController.h"

#include "engine/core/GameObject.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "gameplay/Player/RiderServices.h"

namespace vantry::Game::Gameplay::Player {

using Game::UI::UIEvents;

CollectibleMagnetController::~CollectibleMagnetController() { CleanUp(); }

void CollectibleMagnetController::Initialize(const Settings& magnetSettings, engine::GameObject* magnetObject) {
  settings = magnetSettings;
  magnet.Reset(magnetObject);
  if (!subscribed) GameplayEvents::OnMagnetActivationRequested.Subscribe<&CollectibleMagnetController::OnMagnetActivationRequested>(this);
  subscribed = true;
}

void CollectibleMagnetController::CleanUp() {
  if (!subscribed) return;
  subscribed = false;
  GameplayEvents::OnMagnetActivationRequested.Unsubscribe<&CollectibleMagnetController::OnMagnetActivationRequested>(this);
}

void CollectibleMagnetController::PrepareForLevel() {
  if (isMagnetActive) ToggleMagnetVisuals(true, false);
}

void CollectibleMagnetController::Update(float deltaTime) {
  if (!isMagnetActive || isTimerPaused) return;
  remainingMagnetDuration -= deltaTime;
  if (remainingMagnetDuration <= 0.0f) {
    DisableMagnet();
    return;
  }
  UIEvents::TriggerMagnetTimerUpdated(remainingMagnetDuration);
}

void CollectibleMagnetController::EnableMagnet(float duration, bool pauseMagnetImmediately, bool isSpawning) {
  remainingMagnetDuration += duration;
  isMagnetActive = true;
  ToggleMagnetVisuals(true, isSpawning);
  UIEvents::TriggerMagnetActiveStateChanged(true);
  UIEvents::TriggerMagnetTimerUpdated(remainingMagnetDuration);
  if (pauseMagnetImmediately) {
    isTimerPaused = true;
    UIEvents::TriggerMagnetPauseStateChanged(true);
  }
}

void CollectibleMagnetController::ToggleTimerPauseState(bool isPaused) {
  isTimerPaused = isPaused;
  if (isMagnetActive) UIEvents::TriggerMagnetPauseStateChanged(isPaused);
}

void CollectibleMagnetController::ToggleMagnetVisuals(bool isVisible, bool isSpawning) {
  engine::GameObject* visual = magnet.Get();
  if (visual == nullptr || visual->ActiveSelf() == isVisible) return;
  visual->SetActive(isVisible);
  if (isVisible && isSpawning) RiderServices::InvokeFx(Fx::FxEventTypes::Magnet_Activation);
}

void CollectibleMagnetController::DisableMagnet() {
  remainingMagnetDuration = 0.0f;
  isMagnetActive = false;
  ToggleMagnetVisuals(false, false);
  UIEvents::TriggerMagnetActiveStateChanged(false);
}

void CollectibleMagnetController::OnMagnetActivationRequested(int duration, bool pauseMagnetImmediately) {
  EnableMagnet(static_cast<float>(duration), pauseMagnetImmediately, true);
}

}  // namespace vantry::Game::Gameplay::Player
