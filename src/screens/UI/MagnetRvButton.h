// The pre-run button that buys a collectible magnet for a rewarded video. Shown from
// levelNumberAtButtonStartsShowing on, while no magnet is active and none was bought this level.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "framework/Events/Event.h"

namespace vantry::Game::UI {

// Ties a button, its two icons and the ad system together. Each reference is checked before use,
// so a template may leave one unset.
class MagnetRvButton : public engine::Component {
 public:
  static constexpr const char* kRewardedType = "RV_CollectibleMagnet";

  template <class F>
  static void Describe(F& f) {
    // The quoted names are the keys the fields are exposed under, so renaming one also means
    // updating the data that uses it.
    f.Field("magnetDuration", &MagnetRvButton::magnetDuration);
    f.Field("levelNumberAtButtonStartsShowing", &MagnetRvButton::levelNumberAtButtonStartsShowing);
    f.Field("magnetRvButton", &MagnetRvButton::magnetRvButton);
    f.Field("freeRvAdIcon", &MagnetRvButton::freeRvAdIcon);
    f.Field("freeRvLoadingIcon", &MagnetRvButton::freeRvLoadingIcon);
  }

  void Initialize();
  void PrepareForLevel(int levelIndex);
  // The second argument matters only while the offer stands and no video is available: true hides
  // the button, false shows it loading.
  void UpdateButton(bool isRewardedVideoAvailable, bool deactivateButtonIfNoRvAvailable);
  void OnRvButtonPressed();
  void OnLevelInitiated();
  void OnDestroyed() override;

  // Handed unchanged to the magnet activation request once a video has been watched.
  int magnetDuration = 90;
  int levelNumberAtButtonStartsShowing = 2;

 private:
  void OnMagnetActiveStateChanged(bool isActive);
  void OnRewardedVideoLoaded(bool available);
  void RewardedVideoResult(bool watched);
  engine::GameObject* ButtonObject() const;

  engine::Ref<engine::Button> magnetRvButton;
  engine::Ref<engine::GameObject> freeRvAdIcon;
  engine::Ref<engine::GameObject> freeRvLoadingIcon;
  bool hasMagnetActivatedForCurrentLevel = false;
  bool isMagnetActive = false;
  // Makes a repeated Initialize harmless and lets OnDestroyed skip subscriptions that were never
  // made.
  bool isInitialized = false;
  Commons::Events::EventToken videoLoadedToken;
};

}  // namespace vantry::Game::UI
