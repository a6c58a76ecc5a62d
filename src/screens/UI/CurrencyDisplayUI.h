// The owned-coin counter of the HUD: shows the bank and counts to each new amount (up over
// gainAnimDurationDefault, down over spendAnimDurationDefault).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace vantry::Game::UI {

class CurrencyDisplayUI : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("currencyAmountTxt", &CurrencyDisplayUI::currencyAmountTxt);
    f.Field("animateCurrencyTextDefault", &CurrencyDisplayUI::animateCurrencyTextDefault);
    f.Field("gainAnimDurationDefault", &CurrencyDisplayUI::gainAnimDurationDefault);
    f.Field("spendAnimDurationDefault", &CurrencyDisplayUI::spendAnimDurationDefault);
  }

  void OnStart() override;
  void OnDestroyed() override;

  // Once: listens for bank changes and shows the bank without a count.
  void Initialize();
  void UpdateCurrencyAmount(int newAmount);
  // Restarts the count from the number shown; not animated sets it at once.
  void UpdateCurrencyAmount(int newAmount, bool isAnimated);
  void Show();
  void Hide();
  int CurrentCoins() const { return currentCoins; }

  bool animateCurrencyTextDefault = true;
  float gainAnimDurationDefault = 1.0f;
  float spendAnimDurationDefault = 0.3f;

 private:
  void ShowAmount(int amount);

  engine::Ref<engine::Text> currencyAmountTxt;
  bool isInitialized = false;
  engine::Tween currencyChangeTween;
  int currentCoins = 0;
};

}  // namespace vantry::Game::UI
