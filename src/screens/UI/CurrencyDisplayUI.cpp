/*
 * Shows an amount of soft currency and moves the number towards each new amount. Initialize
 * subscribes to UIEvents and takes the first value from the currency system; later amounts arrive
 * through the one-argument UpdateCurrencyAmount, which applies the default animation choice. Both
 * the immediate and the counted path end in ShowAmount, so currentCoins matches the number last
 * shown.
 */
#include "screens/UI/CurrencyDisplayUI.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Format.h"
#include "framework/Init/BaseGameSystems.h"
#include "framework/Shop/CurrencySystem.h"
#include "framework/UI/UIEvents/UIEvents.h"

namespace vantry::Game::UI {

ENGINE_REGISTER_COMPONENT(CurrencyDisplayUI, "vantry.Game.UI.CurrencyDisplayUI");

void CurrencyDisplayUI::OnStart() { Initialize(); }

void CurrencyDisplayUI::Initialize() {
  if (isInitialized) return;
  isInitialized = true;
  // The cast picks the int-only overload; Unsubscribe must name the same one.
  UIEvents::OnCurrencyAmountUpdated.Subscribe<static_cast<void (CurrencyDisplayUI::*)(int)>(
      &CurrencyDisplayUI::UpdateCurrencyAmount)>(this);
  const auto& bank = Commons::Init::BaseGameSystems::CurrencySystem;
  // Without a currency system the counter starts at 0.
  UpdateCurrencyAmount(bank ? bank->SoftCurrencyAmount() : 0, false);
}

void CurrencyDisplayUI::OnDestroyed() {
  currencyChangeTween.Kill();
  if (!isInitialized) return;
  UIEvents::OnCurrencyAmountUpdated.Unsubscribe<static_cast<void (CurrencyDisplayUI::*)(int)>(
      &CurrencyDisplayUI::UpdateCurrencyAmount)>(this);
}

void CurrencyDisplayUI::UpdateCurrencyAmount(int newAmount) { UpdateCurrencyAmount(newAmount, animateCurrencyTextDefault); }

void CurrencyDisplayUI::UpdateCurrencyAmount(int newAmount, bool isAnimated) {
  currencyChangeTween.Kill();
  if (!isAnimated) {
    ShowAmount(newAmount);
    return;
  }
  // With the defaults, 100 to 150 counts for 1.0 and 150 to 120 for 0.3. If 120 arrives while the
  // count stands at 130, the new count runs from 130.
  const float duration = currentCoins < newAmount ? gainAnimDurationDefault : spendAnimDurationDefault;
  currencyChangeTween = engine::Tweens::Int(currentCoins, newAmount, duration, [this](int value) { ShowAmount(value); });
  // The step callback holds a raw this, so the link reports whether the component still exists.
  currencyChangeTween.SetLink([alive = engine::Ref<CurrencyDisplayUI>(this)] { return alive.Get() != nullptr; })
      .OnComplete([this, newAmount] { ShowAmount(newAmount); });
}

void CurrencyDisplayUI::ShowAmount(int amount) {
  currentCoins = amount;
  if (engine::Text* text = currencyAmountTxt.Get()) text->SetText(engine::Format::N0(amount));
}

void CurrencyDisplayUI::Show() { GetGameObject().SetActive(true); }
void CurrencyDisplayUI::Hide() { GetGameObject().SetActive(false); }

}  // namespace vantry::Game::UI
