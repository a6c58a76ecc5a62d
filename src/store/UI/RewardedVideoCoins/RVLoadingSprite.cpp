/*
 * Switches an image and its button between an available look and a spinning loading look. Enabling
 * the component, an availability event or RequestInteractivity puts the state back to Idle, and
 * UpdateState then asks the provider and lets ChangeState apply the answer. Idle means that
 * nothing is settled, so either answer causes a switch; Active and Deactive react to the opposite
 * answer alone.
 */
#include "store/UI/RewardedVideoCoins/RVLoadingSprite.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace vantry::Commons::Store::UI::RewardedVideoCoins {

ENGINE_REGISTER_COMPONENT(RVLoadingSprite, "vantry.Commons.Store.UI.RewardedVideoCoins.RVLoadingSprite");

void RVLoadingSprite::Unsubscribe() {
  if (subscribed && rewardedAdProvider != nullptr) {
    rewardedAdProvider->OnRewardedReady().Unsubscribe<&RVLoadingSprite::OnRvStateChanged>(this);
  }
  subscribed = false;
}

void RVLoadingSprite::Initialize(Store::Interfaces::IRewardedAdProvider* provider) {
  // Drops the old provider's subscription before the pointer is replaced; afterwards it could no
  // longer be reached. A null provider is accepted and shows as unavailable.
  Unsubscribe();
  rewardedAdProvider = provider;
  if (provider != nullptr) {
    provider->OnRewardedReady().Subscribe<&RVLoadingSprite::OnRvStateChanged>(this);
    subscribed = true;
  }
  UpdateState();
  isInitialized = true;
}

void RVLoadingSprite::OnEnabled() {
  if (!isInitialized) return;
  // OnDisabled killed the spin but left the state. Without Idle, a widget still in Deactive with
  // no video available would match neither switch and stay still.
  state = State::Idle;
  UpdateState();
}

void RVLoadingSprite::OnDisabled() { ResetState(); }

void RVLoadingSprite::OnRvStateChanged(bool /*isAvailable*/) {
  if (!isInitialized) return;
  state = State::Idle;
  UpdateState();
}

void RVLoadingSprite::UpdateState() {
  const bool available = rewardedAdProvider != nullptr && rewardedAdProvider->IsRewardedVideoAvailable();
  const bool switchOn = available && (state == State::Idle || state == State::Deactive);
  const bool switchOff = !available && (state == State::Idle || state == State::Active);
  if (switchOn || switchOff) ChangeState(available);
}

void RVLoadingSprite::ChangeState(bool isAvailable) {
  // The order matters: ResetState keeps the original sprite before SetState can replace it, and
  // SetState sets the state that the button update reads.
  ResetState();
  SetState(isAvailable);
  UpdateButtonInteractivity();
}

void RVLoadingSprite::ResetState() {
  _currentTween.Kill();
  engine::Image* image = DefaultImage.Get();
  if (image == nullptr) return;
  // Taken once, on the first reset. A later reset may find the loading sprite on the image and
  // would keep that as the default.
  if (!defaultsKept) {
    _defaultSprite = image->sprite;
    _defaultColor = image->color;
    defaultsKept = true;
  }
  // A killed spin leaves the image at whatever angle it had reached, so it is turned upright here.
  image->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void RVLoadingSprite::SetState(bool isActive) {
  engine::Image* image = DefaultImage.Get();
  if (isActive) {
    if (image != nullptr) {
      image->sprite = _defaultSprite;
      image->color = _defaultColor;
      image->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    state = State::Active;
    return;
  }
  if (image != nullptr) {
    image->sprite = LoadingSprite;
    image->color = glm::vec4(1.0f);
    // Each loop adds a full turn in half a second, so the icon spins twice a second until
    // ResetState kills the tween.
    _currentTween = engine::TransformTweens::LocalRotateTo(image->GetTransform(), glm::vec3(0.0f, 0.0f, 360.0f), 0.5f)
                        .SetRelative()
                        .SetEase(engine::Ease::Linear)
                        .SetLoops(-1, engine::LoopType::Incremental)
                        .SetDelay(0.1f);
  }
  state = State::Deactive;
}

void RVLoadingSprite::UpdateButtonInteractivity() {
  if (state == State::ButtonStateHandlingDisabled) return;
  engine::Button* button = RVButton.Get();
  if (handleInteractivity && button != nullptr) button->interactable = state == State::Active;
}

void RVLoadingSprite::RequestInteractivity() {
  if (state == State::ButtonStateHandlingDisabled) return;
  state = State::Idle;
  UpdateState();
}

void RVLoadingSprite::ForceEnableButton() {
  // Runs before handleInteractivity is cleared, so a button that is still handled gets enabled.
  // The cleared flag then keeps later availability events from touching the button, even though
  // they set the state back to Idle.
  ChangeState(true);
  state = State::ButtonStateHandlingDisabled;
  handleInteractivity = false;
}

void RVLoadingSprite::SetInteractivity(bool isActive) {
  if (engine::Button* button = RVButton.Get()) button->interactable = isActive;
}

}  // namespace vantry::Commons::Store::UI::RewardedVideoCoins
