/*
 * Runs the free-coins button from press to payout. Initialize stores the providers and the
 * callback, fills in the texts and starts the loading sprite. A press asks the ad provider for a
 * video, whose result arrives in OnFreeCoinRVDone; a success adds the coins, saves and notifies
 * the owner, in that order. Derived buttons reuse the protected helpers.
 */
#include "store/UI/RewardedVideoCoins/StoreRVButton.h"

#include "engine/ui/UiMethods.h"
#include "framework/Data/Persistence.h"
#include "framework/Init/BaseGameSystems.h"

namespace vantry::Commons::Store::UI::RewardedVideoCoins {

ENGINE_REGISTER_COMPONENT(StoreRVButton, "vantry.Commons.Store.UI.RewardedVideoCoins.StoreRVButton");

namespace {
// Runs during static initialisation and makes the handler known by name. The method is virtual, so
// a call through this pointer on a derived button reaches that button's override.
[[maybe_unused]] const bool g_methods = [] {
  engine::UiMethods::Register<StoreRVButton>("OnFreeCoinsClicked", &StoreRVButton::OnFreeCoinsClicked);
  return true;
}();
}  // namespace

void StoreRVButton::InitializeCommon(Store::Interfaces::IStoreLocalizationProvider* localizationProvider,
                                     Store::Interfaces::IRewardedAdProvider* rewardedAdProvider, std::function<void()> onUpdate) {
  // Both providers are kept as plain pointers and not owned. Either may be null: the label then
  // shows its text id, and a press does nothing.
  localization = localizationProvider;
  rewardedAd = rewardedAdProvider;
  if (engine::Text* label = labelTxt.Get()) {
    label->SetText(localization != nullptr ? localization->GetTranslationText("free_coins_button") : "free_coins_button");
  }
  onUpdateUnlockCap = std::move(onUpdate);
  if (RVLoadingSprite* sprite = loadingSprite.Get()) sprite->Initialize(rewardedAd);
}

void StoreRVButton::ShowQuantity(const std::string& text) {
  if (engine::Text* quantity = quantityText.Get()) quantity->SetText(text);
}

void StoreRVButton::NotifyUnlockCap() const {
  if (onUpdateUnlockCap) onUpdateUnlockCap();
}

void StoreRVButton::Initialize(Store::Interfaces::IStoreLocalizationProvider* localizationProvider,
                               Store::Interfaces::IRewardedAdProvider* rewardedAdProvider, std::function<void()> onUpdate) {
  InitializeCommon(localizationProvider, rewardedAdProvider, std::move(onUpdate));
  ShowQuantity("+" + std::to_string(amount));
}

void StoreRVButton::OnFreeCoinsClicked() {
  if (rewardedAd == nullptr) return;
  // The result can arrive after the button is destroyed, so the callback holds a Ref and drops the
  // result if the button is gone.
  rewardedAd->ShowRewardedVideo(
      [alive = engine::Ref<StoreRVButton>(this)](bool success) {
        if (StoreRVButton* button = alive.Get()) button->OnFreeCoinRVDone(success);
      },
      kRewardedType);
}

void StoreRVButton::OnFreeCoinRVDone(bool success) {
  if (!success) return;
  if (auto& bank = Init::BaseGameSystems::CurrencySystem) bank->AddSoftCurrency(amount, false);
  // Saved after the coins are added so that they are in the save, and before the callback, which
  // can then read the new balance.
  Commons::Data::Persistence::Instance().Save();
  NotifyUnlockCap();
}

}  // namespace vantry::Commons::Store::UI::RewardedVideoCoins
