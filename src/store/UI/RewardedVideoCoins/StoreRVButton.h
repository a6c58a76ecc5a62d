// The store's free-coins button: plays a rewarded video and, when it rewards, adds a fixed
// amount of coins and saves. The store screen initialises it with the store's providers and a
// callback that refreshes what the new balance can buy.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "store/Interfaces/IRewardedAdProvider.h"
#include "store/Interfaces/IStoreLocalizationProvider.h"
#include "store/UI/RewardedVideoCoins/RVLoadingSprite.h"

namespace vantry::Commons::Store::UI::RewardedVideoCoins {

class StoreRVButton : public engine::Component {
 public:
  static constexpr const char* kRewardedType = "RV_Store_Additional_Coin";

  template <class F>
  static void Describe(F& f) {
    f.Field("originTransform", &StoreRVButton::originTransform);
    f.Field("coinAnimOrigin", &StoreRVButton::coinAnimOrigin);
    f.Field("coinAnimDest", &StoreRVButton::coinAnimDest);
    f.Field("quantityText", &StoreRVButton::quantityText);
    f.Field("labelTxt", &StoreRVButton::labelTxt);
    f.Field("amount", &StoreRVButton::amount);
    f.Field("loadingSprite", &StoreRVButton::loadingSprite);
  }

  virtual void Initialize(Store::Interfaces::IStoreLocalizationProvider* localization, Store::Interfaces::IRewardedAdProvider* rewardedAd,
                          std::function<void()> onUpdateUnlockCap);
  // Bound to the button.
  virtual void OnFreeCoinsClicked();
  virtual void OnFreeCoinRVDone(bool success);

  engine::Ref<engine::GameObject> originTransform;
  engine::Ref<engine::RectTransform> coinAnimOrigin;
  engine::Ref<engine::RectTransform> coinAnimDest;
  engine::Ref<engine::Text> quantityText;
  engine::Ref<engine::Text> labelTxt;
  int amount = 0;
  engine::Ref<RVLoadingSprite> loadingSprite;

 protected:
  // The label and the video widget, shared by the game's button.
  void InitializeCommon(Store::Interfaces::IStoreLocalizationProvider* localization, Store::Interfaces::IRewardedAdProvider* rewardedAd,
                        std::function<void()> onUpdateUnlockCap);
  void ShowQuantity(const std::string& text);
  void NotifyUnlockCap() const;

  Store::Interfaces::IStoreLocalizationProvider* localization = nullptr;
  Store::Interfaces::IRewardedAdProvider* rewardedAd = nullptr;
  std::function<void()> onUpdateUnlockCap;
};

}  // namespace vantry::Commons::Store::UI::RewardedVideoCoins
