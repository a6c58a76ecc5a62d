// Shows whether a rewarded video can be watched: the image's own icon and an enabled button when
// one is available, a spinning loading icon and a disabled button when not. The free-coins
// button and the video-claimable tiles carry one; the store screen initialises it with the
// store's rewarded-ad provider.
#pragma once
#include <span>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "store/Interfaces/IRewardedAdProvider.h"

namespace vantry::Commons::Store::UI::RewardedVideoCoins {

class RVLoadingSprite : public engine::Component {
 public:
  // ButtonStateHandlingDisabled: forced on; the button no longer follows availability.
  enum class State { Idle = 0, Active = 1, Deactive = 2, ButtonStateHandlingDisabled = 3 };

  template <class F>
  static void Describe(F& f) {
    f.Field("LoadingSprite", &RVLoadingSprite::LoadingSprite);
    f.Field("DefaultImage", &RVLoadingSprite::DefaultImage);
    f.Field("RVButton", &RVLoadingSprite::RVButton);
    f.Field("handleInteractivity", &RVLoadingSprite::handleInteractivity);
  }

  void OnEnabled() override;
  void OnDisabled() override;

  // The subscription holds a handle to this component, so a destroyed widget is never called and
  // need not unsubscribe (the provider may be gone first).
  void Initialize(Store::Interfaces::IRewardedAdProvider* rewardedAdProvider);
  // Asks the provider and switches when its answer differs from what is shown.
  void UpdateState();
  void ChangeState(bool isAvailable);
  void ResetState();
  void SetState(bool isActive);
  void UpdateButtonInteractivity();
  // The provider's availability event; the value is not used, availability is asked anew.
  void OnRvStateChanged(bool isAvailable);
  void RequestInteractivity();
  void ForceEnableButton();
  void SetInteractivity(bool isActive);

  State CurrentState() const { return state; }
  bool HandlesInteractivity() const { return handleInteractivity; }
  bool IsSpinning() const { return _currentTween.IsActive(); }

  engine::Sprite LoadingSprite;
  engine::Ref<engine::Image> DefaultImage;
  engine::Ref<engine::Button> RVButton;
  bool handleInteractivity = true;

 private:
  void Unsubscribe();

  engine::Tween _currentTween;
  engine::Sprite _defaultSprite;
  glm::vec4 _defaultColor{1.0f};
  bool defaultsKept = false;
  Store::Interfaces::IRewardedAdProvider* rewardedAdProvider = nullptr;
  bool isInitialized = false;
  State state = State::Idle;
  bool subscribed = false;
};

}  // namespace vantry::Commons::Store::UI::RewardedVideoCoins
