// The level success screen: on a completed level it shows the level-end rewards, banks the
// level's coins once (collect button, multiplier-bar video or owned-coins video), drains the
// counter, then closes and asks for the next level, through the chest room when it is on. Created
// by the panel window from "LevelSuccessPanel" and stacked while open.
#pragma once
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "screens/GamifiedRVMultiplier/GamifiedRvMultiplier.h"
#include "screens/GamifiedRVMultiplier/GamifiedRvRewardType.h"
#include "screens/Results/LevelResultSeams.h"
#include "screens/Results/PopupPanelSkinUnlocked.h"
#include "screens/Rewards/CurrencyCollectAnimatorUI.h"
#include "screens/Rewards/CurrencyCollectedInLevelPanelUI.h"
#include "screens/Rewards/MultiplyOwnedCurrencyRV.h"
#include "screens/Rewards/ZoneLevelsPanel.h"
#include "screens/UI/Panel.h"

namespace vantry::Game::UI {

class LevelSuccessPanel : public ProjectInitializer::UI::Panel {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("currencyCollectAnimator", &LevelSuccessPanel::currencyCollectAnimator);
    f.Field("currencyCollectedInLevelPanel", &LevelSuccessPanel::currencyCollectedInLevelPanel);
    f.Field("zoneLevelsPanel", &LevelSuccessPanel::zoneLevelsPanel);
    f.Field("gamifiedRvMultiplier", &LevelSuccessPanel::gamifiedRvMultiplier);
    f.Field("multiplyOwnedCurrencyRv", &LevelSuccessPanel::multiplyOwnedCurrencyRv);
    f.Field("popupPanelSkinUnlocked", &LevelSuccessPanel::popupPanelSkinUnlocked);
    f.Field("specialOfferRVTxt", &LevelSuccessPanel::specialOfferRVTxt);
    f.Field("coinCollectionFlowEndDelay", &LevelSuccessPanel::coinCollectionFlowEndDelay);
    f.Field("gamifiedRvMultiplicationToCollectionDelay", &LevelSuccessPanel::gamifiedRvMultiplicationToCollectionDelay);
    f.Field("coinCollectionDrainDuration", &LevelSuccessPanel::coinCollectionDrainDuration);
  }

  // Base initialisation; listens to the level results and the reward widgets' video results.
  void Initialize(Panel* previous, ProjectInitializer::UI::IWindow* window) override;
  // Stacked and shown; the interstitial unless it comes when the player leaves; the rewards.
  void Open() override;
  // Popped and hidden; pending delays are dropped.
  void Close() override;
  void OnDestroyed() override;

  void PreparePanel();
  void HandlePanelOpenedActions();
  // A locked basic rider skin, else a locked basic stick skin, else none; left in the store.
  std::optional<LockedSkin> GetRandomLockedSkin() const;

  // Bound to the collect controls (the bar's no-thanks and continue).
  void CoinCollectButtonPressed();
  // For a next button a template may carry; the result flow does not use one.
  void NextButtonPressed();

  void LevelResulted(int level, bool success);
  void OnGamifiedRVWatched(bool completed, int multiplier, GamifiedRvRewardType rewardType);
  void OnMultiplyOwnedCurrencyRvWatched(bool completed, float multiplier);
  void OnPartialSkinPopupClosed(bool isSkinClaimed);
  void OnRvCoinMultiplicationComplete(int multiplier);
  void OnCoinCollectionFlowComplete();
  void OnCoinUIAnimationEnded() {}

  bool IsCoinCollectionHappening() const { return isCoinCollectionHappening; }
  // The level's coins have been banked (or a bank path has begun) since the screen was prepared.
  bool CoinsBanked() const { return coinsBanked; }
  const std::string& FlowEndDelayId() const { return coinCollectionFlowEndDelayId; }

  float coinCollectionFlowEndDelay = 0.5f;
  float gamifiedRvMultiplicationToCollectionDelay = 0.3f;
  float coinCollectionDrainDuration = 1.0f;

 private:
  // A callback that calls method on this panel while it exists.
  template <auto Method, class... Args>
  auto WhileAlive();
  bool PartialUnlockDisplays() const;
  void DrainCoins(LevelResultSeams::Callback onCoinsLanded);
  // Counts the shown coins down to 0, then the flow ends.
  void DrainCounter();
  void LeaveToNextLevel();

  // Banks multiplier x the level's payout, with a "reward bank" line.
  static void BankLevelCoins(int multiplier);

  engine::Ref<CurrencyCollectAnimatorUI> currencyCollectAnimator;
  engine::Ref<CurrencyCollectedInLevelPanelUI> currencyCollectedInLevelPanel;
  engine::Ref<ZoneLevelsPanel> zoneLevelsPanel;
  engine::Ref<GamifiedRvMultiplier> gamifiedRvMultiplier;
  engine::Ref<MultiplyOwnedCurrencyRV> multiplyOwnedCurrencyRv;
  engine::Ref<PopupPanelSkinUnlocked> popupPanelSkinUnlocked;
  engine::Ref<engine::GameObject> specialOfferRVTxt;
  bool isCoinCollectionHappening = false;
  // One flag for every bank path: set when one begins, cleared only when the screen is prepared
  // again, so nothing banks twice on one screen (a bar video after the collect, a collect under
  // the partial-unlock pop-up, a late video result).
  bool coinsBanked = false;
  std::string gamifiedRvMultiplicationToCollectionDelayId;
  std::string coinCollectionFlowEndDelayId;
  bool subscribed = false;
};

}  // namespace vantry::Game::UI
