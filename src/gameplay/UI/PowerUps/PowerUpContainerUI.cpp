/*
 * Keeps one card in step with its power-up. Initialize binds the power-up and subscribes to three
 * sources: level-ups refresh the texts, while affordability changes and loaded videos refresh the
 * button. A press on the button changes neither coins nor level here; it raises a purchase-attempt
 * event, and the card reacts once a level-up event comes back. Both refresh methods reread the
 * power-up's current state, so they can be called at any time and in any order.
 */
#include "gameplay/UI/PowerUps/PowerUpContainerUI.h"

#include "engine/platform/Trace.h"
#include "engine/ui/Format.h"
#include "gameplay/UI/UiIcon.h"
#include "engine/ui/UiMethods.h"
#include "framework/ABTest/ABTestConfig.h"
#include "framework/Gameplay/Fx/SelectiveHapticTrigger.h"
#include "framework/Gameplay/Systems/AdsControllerSystem.h"
#include "framework/Init/GameSystems.h"
#include "framework/UI/UIEvents/UIEvents.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::PowerUpContainerUI, "vantry.Game.UI.PowerUpContainerUI");

namespace vantry::Game::UI {

namespace {
// Initialising this constant runs the lambda, which registers the handler under its name before
// any call can look it up; the value itself is never read.
[[maybe_unused]] const bool kMethods = [] {
  engine::UiMethods::Register<PowerUpContainerUI>("TryBuyUpgrade", &PowerUpContainerUI::TryBuyUpgrade);
  return true;
}();

using ProjectInitializer::Init::GameSystems;
using Modifier = Gameplay::Systems::PowerUp::PowerUpValueModifier;

// Answers false while the A/B system or its configuration is absent or not yet initialised, so
// cards then use the coin price.
bool PowerUpRvEnabled() {
  const ABTest::ABTestConfig* config = GameSystems::ABTestSystem ? GameSystems::ABTestSystem->GetABTestConfig() : nullptr;
  return config != nullptr && ABTest::ABTestConfig::IsInitialized() && config->GetParameter<bool>("powerUpRvEnabled");
}

bool VideoAvailable() { return GameSystems::AdsControllerSystem && GameSystems::AdsControllerSystem->IsRewardedVideoAvailable(); }

// Does nothing when the reference is unset.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}
}  // namespace

const char* PowerUpContainerUI::Sign(Modifier modifier) {
  switch (modifier) {
    case Modifier::Plus: return "+";
    case Modifier::Minus: return "-";
    case Modifier::Divide: return "\xC3\xB7";  // ÷
    case Modifier::Multiply: return "x";
  }
  // Reached only by a value outside the enum.
  return "";
}

std::string PowerUpContainerUI::ValueText(Modifier modifier, float value, bool valueIsPercentage) {
  // A percentage is stored as a fraction: 0.15 with Plus is multiplied to 15 and shown as "+15%".
  if (valueIsPercentage) return std::string(Sign(modifier)) + engine::Format::Float(value * 100.0f) + "%";
  return std::string(Sign(modifier)) + engine::Format::Float(value);
}

void PowerUpContainerUI::Initialize(PowerUp* newPowerUp) {
  // Dropping earlier subscriptions first keeps a second call from registering the card twice.
  // Passing null therefore just detaches the card.
  Unsubscribe();
  powerUp = newPowerUp;
  if (powerUp == nullptr) return;
  subscribed = true;
  UIEvents::OnPowerUpLeveledUp.Subscribe<&PowerUpContainerUI::PowerUpLeveledUp>(this);
  if (GameSystems::AdsControllerSystem) {
    videoLoadedToken = GameSystems::AdsControllerSystem->SubscribeOnRewardedVideoLoaded(
        [alive = engine::Ref<PowerUpContainerUI>(this)](bool available) {
          // The callback holds a Ref instead of a bare pointer, so a call that arrives after the
          // card is gone does nothing.
          if (PowerUpContainerUI* card = alive.Get()) card->OnRewardedVideoLoaded(available);
        });
  }
  (void)powerUp->OnRefreshedAffordability.Subscribe([alive = engine::Ref<PowerUpContainerUI>(this)](bool canAfford) {
    if (PowerUpContainerUI* card = alive.Get()) card->OnPowerUpAffordabilityRefreshed(canAfford);
  });
  if (engine::Text* name = nameText.Get()) name->SetText(powerUp->Name());
  SetIconSprite(icon.Get(), powerUp->Icon(), "PowerUpContainerUI");
  UpdatePurchaseButtonState(CanAffordUpgrade());
  UpdatePowerUpLevelRelatedElements();
  // The check avoids building these strings when tracing is off.
  if (engine::Trace::Enabled()) {
    const int level = powerUp->CurrentLevel();
    const std::string next = level < powerUp->MaxLevel() ? engine::Format::N0(powerUp->CalculateCostAtLevel(level + 1)) : "MAX";
    const int coins = GameSystems::CurrencySystem ? GameSystems::CurrencySystem->SoftCurrencyAmount() : 0;
    engine::Trace::Line("card", powerUp->Name() + " at level " + std::to_string(level) + ", next " + next + ", coins " +
                                    std::to_string(coins));
  }
}

void PowerUpContainerUI::Unsubscribe() {
  if (!subscribed) return;
  // Clearing the flag lets both Initialize and OnDestroyed call this without unsubscribing twice.
  subscribed = false;
  UIEvents::OnPowerUpLeveledUp.Unsubscribe<&PowerUpContainerUI::PowerUpLeveledUp>(this);
  if (GameSystems::AdsControllerSystem) GameSystems::AdsControllerSystem->UnSubscribeOnRewardedVideoLoaded(videoLoadedToken);
  // The power-up's own event is left alone: the power-up may be gone already, and its handler
  // does nothing once this card is.
}

void PowerUpContainerUI::OnDestroyed() { Unsubscribe(); }

bool PowerUpContainerUI::CanAffordUpgrade() const {
  if (powerUp == nullptr) return false;
  const int coins = GameSystems::CurrencySystem ? GameSystems::CurrencySystem->SoftCurrencyAmount() : 0;
  // The call requires a cost argument, but only its yes or no answer is used here.
  int cost = 0;
  return powerUp->CanPlayerAffordUpgrade(coins, cost);
}

// Coins and level may have changed since the card was last shown, so both the button and the texts
// are worked out again.
void PowerUpContainerUI::PrepareForLevel() {
  UpdatePurchaseButtonState(CanAffordUpgrade());
  UpdatePowerUpLevelRelatedElements();
}

// The same conditions under which UpdatePurchaseButtonState shows the overlay, whether or not a
// video is ready.
bool PowerUpContainerUI::IsFreeRvState() const {
  return powerUp != nullptr && powerUp->CurrentLevel() < powerUp->MaxLevel() && PowerUpRvEnabled() && powerUp->FreeRvEnabled();
}

void PowerUpContainerUI::TryBuyUpgrade() {
  SelectiveHapticTrigger::Instance().Trigger(HapticKind::ImpactMedium);
  if (powerUp == nullptr) return;
  // Recorded before the event, because the level may rise while it is handled. At level 3 the
  // price paid is that of level 4; read afterwards, the same expression would give level 5.
  pendingPurchase = IsFreeRvState() ? std::string("video") : engine::Format::N0(powerUp->CalculateCostAtLevel(powerUp->CurrentLevel() + 1));
  UIEvents::TriggerPowerUpUpgradePurchaseAttempted(powerUp);
}

void PowerUpContainerUI::PowerUpLeveledUp(PowerUp* leveled) {
  // The event reaches every subscribed card, so the GUID picks out the one whose power-up changed.
  if (leveled == nullptr || powerUp == nullptr || leveled->GUID() != powerUp->GUID()) return;
  // Empty when the level-up did not follow a press on this card; then no line is traced.
  if (pendingPurchase) {
    engine::Trace::Line("card", powerUp->Name() + " upgraded to level " + std::to_string(powerUp->CurrentLevel()) + " for " +
                                    *pendingPurchase);
    pendingPurchase.reset();
  }
  UpdatePowerUpLevelRelatedElements();
}

void PowerUpContainerUI::OnPowerUpAffordabilityRefreshed(bool canAfford) { UpdatePurchaseButtonState(canAfford); }

void PowerUpContainerUI::OnRewardedVideoLoaded(bool isRewardedVideoAvailable) {
  // Only a video becoming available matters here, and only to a power-up in its free-video state.
  if (isRewardedVideoAvailable && powerUp != nullptr && powerUp->FreeRvEnabled()) UpdatePurchaseButtonState(CanAffordUpgrade());
}

void PowerUpContainerUI::UpdatePurchaseButtonState(bool canAfford) {
  engine::Button* button = purchaseUpgradeButton.Get();
  // Tested first, so a power-up at its maximum never offers a free video.
  if (powerUp == nullptr || powerUp->CurrentLevel() >= powerUp->MaxLevel()) {
    SetActive(freeRvOverlay, false);
    if (button != nullptr) button->interactable = false;
    return;
  }
  // canAfford is ignored in this state: the button depends on a video being ready, not on coins.
  if (PowerUpRvEnabled() && powerUp->FreeRvEnabled()) {
    SetActive(freeRvOverlay, true);
    const bool available = VideoAvailable();
    SetActive(freeRvAdIcon, available);
    SetActive(freeRvLoadingIcon, !available);
    if (button != nullptr) button->interactable = available;
    return;
  }
  // The overlay may still be showing from an earlier free-video state.
  SetActive(freeRvOverlay, false);
  if (button != nullptr) button->interactable = canAfford;
}

void PowerUpContainerUI::UpdatePowerUpLevelRelatedElements() {
  if (powerUp == nullptr) return;
  const int level = powerUp->CurrentLevel();
  if (engine::Text* value = valueText.Get()) {
    value->SetText(ValueText(powerUp->ValueModifier(), powerUp->CalculateValueAtLevel(level), powerUp->ValueIsPercentage()));
  }
  if (engine::Text* cost = costText.Get()) {
    // The value above is for the current level, but the price is for the next one; at the maximum
    // there is no next level to price.
    cost->SetText(level < powerUp->MaxLevel() ? engine::Format::N0(powerUp->CalculateCostAtLevel(level + 1)) : std::string("MAX"));
  }
}

}  // namespace vantry::Game::UI
