// The chest room's screen: this opening's rewards (the editor's chest contents plus a best
// reward, shuffled), the extra-keys video and no-thanks buttons, and the chest view it drives.
// A singleton kept across scene loads, on its own canvas above the screens' panel root.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAssets.h"
#include "store/Data/ProductData.h"

namespace OmbrelPackages::Tech::ChestRoom {

class ChestRoomView;

class ChestRoomAdapter : public engine::Component {
 public:
  static constexpr const char* rvTypeName = "RV_ChestRoomExtraKeys";

  // One chest's content: coins (Amount) or a skin (SkinData), with the picture shown in the chest.
  struct RewardInfo {
    engine::Sprite Sprite;
    int Amount = 0;
    std::optional<vantry::Commons::Store::Data::ProductData> SkinData;

    template <class F>
    static void Describe(F& f) {
      f.Field("Sprite", &RewardInfo::Sprite);
      f.Field("Amount", &RewardInfo::Amount);
    }
  };

  template <class F>
  static void Describe(F& f) {
    f.Field("canvasGroup", &ChestRoomAdapter::canvasGroup);
    f.Field("chestRoomView", &ChestRoomAdapter::chestRoomView);
    f.Field("rvButton", &ChestRoomAdapter::rvButton);
    f.Field("noThanksButton", &ChestRoomAdapter::noThanksButton);
    f.Field("defaultRewards", &ChestRoomAdapter::defaultRewards);
    f.Field("defaultBestReward", &ChestRoomAdapter::defaultBestReward);
    f.Field("bestPrizeTxt", &ChestRoomAdapter::bestPrizeTxt);
    f.Field("noThanksText", &ChestRoomAdapter::noThanksText);
  }

  // Singleton as the keys manager; kept across loads; transparent, not interactable, inactive.
  void OnCreated() override;
  void OnDestroyed() override;
  static ChestRoomAdapter* Instance() { return _instance.Get(); }

  void Show(std::function<void()> onClose);
  // Alpha 0, inactive, then the continuation, which is dropped first so that it runs once.
  void Hide();
  void InitRewards();
  // A random locked basic stick skin still in the store's random list, else a rider one, else none.
  std::optional<vantry::Commons::Store::Data::ProductData> GetNextSkinToUnlock() const;
  // The first reward not yet given, or none.
  const RewardInfo* NextReward() const;
  // Gives the first reward left and writes the save file, so a run that ends in the room keeps it.
  void CollectReward();
  void ShowButtons();
  void HideButtons();
  void OnRVClicked();
  void OnRvWatched(bool success);
  void OnNoThanksClicked();

  const RewardInfo& BestReward() const { return _bestReward; }
  const std::vector<RewardInfo>& RewardsLeft() const { return _rewardsLeft; }
  bool IsShown() const { return GetGameObject().ActiveSelf(); }

  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<ChestRoomView> chestRoomView;
  engine::Ref<engine::GameObject> rvButton;
  engine::Ref<engine::GameObject> noThanksButton;
  std::vector<RewardInfo> defaultRewards;
  RewardInfo defaultBestReward;
  engine::Ref<engine::Text> bestPrizeTxt;
  engine::Ref<engine::Text> noThanksText;

  static void ResetForTests() { _instance.Reset(); }

 private:
  static void SaveProgress();

  engine::Tween _buttonTweens;
  engine::Tween fadeTween;
  std::function<void()> _callback;
  RewardInfo _bestReward;
  std::vector<RewardInfo> _rewardsLeft;
  static inline engine::Ref<ChestRoomAdapter> _instance;
};

}  // namespace OmbrelPackages::Tech::ChestRoom
