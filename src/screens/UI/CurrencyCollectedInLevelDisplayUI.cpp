/*
 * Keeps a text in step with the amount collected in the current level: once Initialize has
 * subscribed, each amount raised through UIEvents reaches UpdateAmount, which writes the number
 * and replays the tween. OnDestroyed drops the subscription again.
 */
#include "screens/UI/CurrencyCollectedInLevelDisplayUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Format.h"
#include "framework/UI/UIEvents/UIEvents.h"

namespace vantry::Game::UI {

ENGINE_REGISTER_COMPONENT(CurrencyCollectedInLevelDisplayUI, "vantry.Game.UI.CurrencyCollectedInLevelDisplayUI");

void CurrencyCollectedInLevelDisplayUI::OnStart() { Initialize(); }

void CurrencyCollectedInLevelDisplayUI::Initialize() {
  // Another object may call this before OnStart does; the flag keeps the handler from being
  // subscribed twice.
  if (isInitialized) return;
  isInitialized = true;
  UIEvents::OnCurrencyAmountCollectedInLevelUpdated.Subscribe<&CurrencyCollectedInLevelDisplayUI::UpdateAmount>(this);
}

void CurrencyCollectedInLevelDisplayUI::OnDestroyed() {
  if (isInitialized) UIEvents::OnCurrencyAmountCollectedInLevelUpdated.Unsubscribe<&CurrencyCollectedInLevelDisplayUI::UpdateAmount>(this);
  isInitialized = false;
}

void CurrencyCollectedInLevelDisplayUI::UpdateAmount(int amount) {
  if (engine::Text* text = currencyAmountTxt.Get()) text->SetText(engine::Format::N0(amount));
  if (engine::TweenAnimationComponent* tween = collectTween.Get()) {
    // Rewinding first makes an amount that arrives mid-play start the tween over from its
    // beginning.
    tween->Rewind();
    tween->Play();
  }
}

void CurrencyCollectedInLevelDisplayUI::Show() { GetGameObject().SetActive(true); }
void CurrencyCollectedInLevelDisplayUI::Hide() { GetGameObject().SetActive(false); }

}  // namespace vantry::Game::UI
