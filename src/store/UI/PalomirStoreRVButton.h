// The game's free-coins button: large amounts shortened on the label (+12K), a haptic pulse on
// the press, the coin display refreshed on a reward, and every video's end reported to analytics.
#pragma once
#include <string>

#include "store/UI/RewardedVideoCoins/StoreRVButton.h"

namespace vantry::ProjectInitializer::Store {

class PalomirStoreRVButton : public Commons::Store::UI::RewardedVideoCoins::StoreRVButton {
 public:
  template <class F>
  static void Describe(F& f) {
    StoreRVButton::Describe(f);
  }

  // "+N" up to 9999, else "+" and the thousands rounded half to even, with "K".
  static std::string QuantityText(int amount);

  void Initialize(Commons::Store::Interfaces::IStoreLocalizationProvider* localization,
                  Commons::Store::Interfaces::IRewardedAdProvider* rewardedAd, std::function<void()> onUpdateUnlockCap) override;
  void OnFreeCoinsClicked() override;
  void OnFreeCoinRVDone(bool success) override;
};

}  // namespace vantry::ProjectInitializer::Store
