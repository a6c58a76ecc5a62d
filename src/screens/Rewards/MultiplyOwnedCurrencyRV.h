// The owned-coins offer that takes the multiplier bar's place after every twelfth level (with the
// A/B flag "meaningfulLevelEndRvEnabled"): a rewarded video adds (multiplier - 1) x the coins the
// player owns, with a coin fly to the counter.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Events/Event.h"

namespace vantry::Game::UI {

class MultiplyOwnedCurrencyRV : public engine::Component {
 public:
  static constexpr const char* kRewardedType = "RV_MultiplyOwnedCurrency";

  struct Settings {
    float multiplier = 2.0f;
    float noThanksButtonEnableDelay = 2.0f;
    int rvShowLevelInterval = 12;
    int animatedCoinCollectionCount = 20;

    template <class F>
    static void Describe(F& f) {
      f.Field("multiplier", &Settings::multiplier);
      f.Field("noThanksButtonEnableDelay", &Settings::noThanksButtonEnableDelay);
      f.Field("rvShowLevelInterval", &Settings::rvShowLevelInterval);
      f.Field("animatedCoinCollectionCount", &Settings::animatedCoinCollectionCount);
    }
  };

  template <class F>
  static void Describe(F& f) {
    f.Field("currencyToAddText", &MultiplyOwnedCurrencyRV::currencyToAddText);
    f.Field("watchRvIcon", &MultiplyOwnedCurrencyRV::watchRvIcon);
    f.Field("rvLoadingIcon", &MultiplyOwnedCurrencyRV::rvLoadingIcon);
    f.Field("rvButton", &MultiplyOwnedCurrencyRV::rvButton);
    f.Field("noThanksButton", &MultiplyOwnedCurrencyRV::noThanksButton);
    f.Field("coinAnimOrigin", &MultiplyOwnedCurrencyRV::coinAnimOrigin);
    f.Field("coinAnimDestination", &MultiplyOwnedCurrencyRV::coinAnimDestination);
    f.Field("settings", &MultiplyOwnedCurrencyRV::settings);
  }

  // (watched to the end, multiplier), after every video attempt.
  Commons::Events::Event<bool, float> OnRvWatched;

  void Initialize();
  // After the finished level index: every rvShowLevelInterval-th level (false for an interval of 0).
  bool ShouldRvBeShown(int levelIndex) const;
  void Show();
  // Hides the offer and drops a pending no-thanks button.
  void Hide();
  void UpdateRvButtonState();
  void ToggleNoThanksButton(bool isEnabled, float delay);
  void OnRvButtonPressed();
  void OnNoThanksButtonPressed();
  void OnDestroyed() override;

  // round-half-even((multiplier - 1) x owned), worked wide and held to the 32-bit coin range.
  static int OwnedCurrencyBonus(float multiplier, int owned);

  Settings settings;

 private:
  void OnVideoResult(bool hasFinishedWatching);
  engine::Routine NoThanksAfter(bool isEnabled, float delay);

  engine::Ref<engine::Text> currencyToAddText;
  engine::Ref<engine::GameObject> watchRvIcon;
  engine::Ref<engine::GameObject> rvLoadingIcon;
  engine::Ref<engine::Button> rvButton;
  engine::Ref<engine::Button> noThanksButton;
  engine::Ref<engine::RectTransform> coinAnimOrigin;
  engine::Ref<engine::RectTransform> coinAnimDestination;
  engine::RoutineHandle noThanksButtonDelayRoutine;
  bool isInitialized = false;
  Commons::Events::EventToken videoLoadedToken;
};

}  // namespace vantry::Game::UI
