/*
 * Adapts the shared free-coins button to the game by replacing its label, press and reward steps.
 * Initialize reuses the base class's common set-up and then writes a shortened amount. A press
 * goes through the base class, which plays the video and later calls OnFreeCoinRVDone with the
 * result. That override credits the coins, tells the UI, saves and reports the result.
 */
#include "store/UI/PalomirStoreRVButton.h"

#include <cmath>

#include "engine/platform/Trace.h"
#include "framework/Analytics/Analytics.h"
#include "framework/Analytics/GameAnalyticsParameter.h"
#include "framework/Data/Persistence.h"
#include "framework/Gameplay/Fx/SelectiveHapticTrigger.h"
#include "framework/Init/GameSystems.h"
#include "framework/UI/UIEvents/UIEvents.h"

namespace vantry::ProjectInitializer::Store {

ENGINE_REGISTER_COMPONENT(PalomirStoreRVButton, "vantry.ProjectInitializer.Store.PalomirStoreRVButton");

using Init::GameSystems;

std::string PalomirStoreRVButton::QuantityText(int amount) {
  // 9999 gives "+9999" and 10000 gives "+10K". There is no larger unit, so 999500 gives "+1000K".
  if (amount <= 9999) return "+" + std::to_string(amount);
  // nearbyint rounds halves to even in the default rounding mode: 12500 -> 12K, 13500 -> 14K.
  const long thousands = std::lround(std::nearbyint(static_cast<double>(amount) / 1000.0));
  return "+" + std::to_string(thousands) + "K";
}

void PalomirStoreRVButton::Initialize(Commons::Store::Interfaces::IStoreLocalizationProvider* localizationProvider,
                                      Commons::Store::Interfaces::IRewardedAdProvider* rewardedAdProvider,
                                      std::function<void()> onUpdate) {
  // The base Initialize is passed over because it would write the full number to the label; only
  // the common part is wanted.
  InitializeCommon(localizationProvider, rewardedAdProvider, std::move(onUpdate));
  ShowQuantity(QuantityText(amount));
}

void PalomirStoreRVButton::OnFreeCoinsClicked() {
  StoreRVButton::OnFreeCoinsClicked();
  SelectiveHapticTrigger::Instance().Trigger(engine::HapticKind::ImpactMedium);
}

// Does not call the base version, which would add the coins a second time.
void PalomirStoreRVButton::OnFreeCoinRVDone(bool success) {
  if (success) {
    if (auto& bank = GameSystems::CurrencySystem) {
      bank->AddSoftCurrency(amount, false);
      // Raised after the coins are added, so listeners receive the new balance.
      Game::UI::UIEvents::TriggerCurrencyAmountUpdated(bank->SoftCurrencyAmount());
      engine::Trace::Line("store", "free coins " + std::to_string(amount) + " balance " +
                                       std::to_string(bank->SoftCurrencyAmount()));
    }
    Commons::Data::Persistence::Instance().Save();
    NotifyUnlockCap();
  }
  // Outside the success branch, so a video that gave no reward is reported too, with the flag
  // false.
  if (GameSystems::AnalyticsSystem) {
    GameSystems::AnalyticsSystem->LogEvent(
        "REWARDED_VIDEO_FINISHED", 0,
        {Game::Support::AnalyticsParametersGameSpecific::Parse("Rewarded_Type", std::string(kRewardedType)),
         Game::Support::AnalyticsParametersGameSpecific::Parse("Has_Finished_Watching", success)});
  }
}

}  // namespace vantry::ProjectInitializer::Store
