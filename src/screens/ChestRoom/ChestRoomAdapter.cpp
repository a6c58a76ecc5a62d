/*
 * Runs a chest room as a single shared instance: it draws up a shuffled list of rewards, hands
 * them out as chests are opened and reports back when the room closes. Show stores the close
 * callback, builds the list, fades the group in and lets the view open. CollectReward then takes
 * from the front of the list, the same entry that NextReward peeks at. The buttons either refill
 * the view's keys after a rewarded video or hide the room, which runs the callback.
 */
#include "screens/ChestRoom/ChestRoomAdapter.h"

#include "engine/core/GameObject.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiMethods.h"
#include "framework/Data/Persistence.h"
#include "framework/Extensions/ListExtensions.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Init/GameSystems.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "screens/ChestRoom/ChestRoomView.h"
#include "screens/Results/LevelResultSeams.h"
#include "screens/Rewards/RewardCalls.h"

ENGINE_REGISTER_COMPONENT(OmbrelPackages::Tech::ChestRoom::ChestRoomAdapter, "OmbrelPackages.Tech.ChestRoom.ChestRoomAdapter");

namespace OmbrelPackages::Tech::ChestRoom {

namespace {

// Registers the two click handlers by name during static initialisation; the constant itself is
// never read.
[[maybe_unused]] const bool kMethods = [] {
  engine::UiMethods::Register<ChestRoomAdapter>("OnRVClicked", &ChestRoomAdapter::OnRVClicked);
  engine::UiMethods::Register<ChestRoomAdapter>("OnNoThanksClicked", &ChestRoomAdapter::OnNoThanksClicked);
  return true;
}();

using vantry::Game::Gameplay::Fx::FxEventTypes;
using vantry::Game::UI::LevelResults::HapticImpactMedium;
using vantry::Game::UI::LevelResults::InvokeFx;
using vantry::ProjectInitializer::Init::GameSystems;
using ProductData = vantry::Commons::Store::Data::ProductData;

constexpr int kStickClass = 1;
constexpr int kRiderClass = 0;
constexpr int kBasicSubclass = 0;

void TraceChest(const std::string& text) {
  if (engine::Trace::Enabled()) engine::Trace::Line("chest", text);
}

}  // namespace

void ChestRoomAdapter::OnCreated() {
  // A second room destroys its own object and leaves the first one registered.
  if (ChestRoomAdapter* existing = _instance.Get(); existing != nullptr && existing != this) {
    engine::Destroy(&GetGameObject());
    return;
  }
  _instance.Reset(this);
  // Only a root object asks to be kept; a child depends on what happens to its parent.
  if (GetGameObject().Parent() == nullptr) engine::KeepAcrossLoads(GetGameObject());
  if (engine::CanvasGroup* group = canvasGroup.Get()) {
    group->alpha = 0.0f;
    group->interactable = false;
  }
  GetGameObject().SetActive(false);
}

void ChestRoomAdapter::OnDestroyed() {
  _buttonTweens.Kill();
  fadeTween.Kill();
  // The check stops a rejected duplicate from clearing the reference to the live room.
  if (_instance.Get() == this) _instance.Reset();
}

void ChestRoomAdapter::Show(std::function<void()> onClose) {
  _callback = std::move(onClose);
  // The rewards are drawn before the view's OnOpen, so NextReward already has an answer when the
  // view starts.
  InitRewards();
  GetGameObject().SetActive(true);
  if (engine::CanvasGroup* group = canvasGroup.Get()) {
    group->interactable = true;
    // An earlier fade is ended first so that two tweens never write alpha together. The new one
    // runs from the current alpha, which is 0 after a Hide, to 1 in half a second.
    fadeTween.Kill();
    // The getter and setter hold a raw pointer, so the link's check is what ties the tween to the
    // group's lifetime.
    fadeTween = engine::Tweens::To<float>([group] { return group->alpha; }, [group](const float& a) { group->alpha = a; }, 1.0f, 0.5f)
                    .SetTarget(group)
                    .SetLink([h = engine::Ref<engine::CanvasGroup>(group)] { return h.Get() != nullptr; });
  }
  // Both buttons stay hidden until ShowButtons is called.
  if (engine::GameObject* button = rvButton.Get()) button->SetActive(false);
  if (engine::GameObject* button = noThanksButton.Get()) button->SetActive(false);
  TraceChest("best reward " + (_bestReward.SkinData ? _bestReward.SkinData->Name() : std::to_string(_bestReward.Amount) + " coins"));
  if (ChestRoomView* view = chestRoomView.Get()) view->OnOpen();
}

void ChestRoomAdapter::Hide() {
  // The tweens end before the state is reset; a running fade would raise alpha again, and the
  // pending delayed call would bring the no-thanks button back.
  fadeTween.Kill();
  _buttonTweens.Kill();
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0.0f;
  GetGameObject().SetActive(false);
  TraceChest("room closed");
  if (_callback) {
    // The callback is moved out and cleared before it runs. It can therefore call Show with a new
    // callback without losing it, and a second Hide does not run the old one again.
    auto callback = std::move(_callback);
    _callback = {};
    callback();
  }
}

void ChestRoomAdapter::InitRewards() {
  if (std::optional<ProductData> product = GetNextSkinToUnlock()) {
    RewardInfo best;
    // A sprite that fails to load costs only the picture; the skin stays the best reward.
    try {
      if (!product->icon.empty()) best.Sprite = engine::UiAssets::LoadSprite(product->icon);
    } catch (const std::exception& error) {
      engine::Log::Warning(std::string("[ChestRoomAdapter] ") + error.what());
    }
    // CollectReward tells a skin from coins by SkinData, so this amount is never paid out as
    // coins.
    best.Amount = 1;
    best.SkinData = std::move(product);
    _bestReward = std::move(best);
  } else {
    _bestReward = defaultBestReward;
  }
  _rewardsLeft = defaultRewards;
  // The list holds one entry more than defaultRewards: eight defaults make nine rewards. Shuffling
  // after the best one is added lets it turn up behind any chest.
  _rewardsLeft.push_back(_bestReward);
  vantry::Commons::Extensions::ListExtensions::Shuffle(_rewardsLeft);
}

std::optional<ProductData> ChestRoomAdapter::GetNextSkinToUnlock() const {
  auto& store = GameSystems::StoreSystem;
  if (!store) return std::nullopt;
  try {
    // Stick skins are tried first, and rider skins only when no locked basic stick skin is found.
    // The product is copied into the result, so the caller does not depend on the store's own
    // data.
    for (int productClass : {kStickClass, kRiderClass}) {
      if (const ProductData* product = store->GetRandomLockedProductDataOfType(productClass, false, kBasicSubclass)) return *product;
    }
  } catch (const std::exception& error) {
    // A store without its catalogue has no skin to give: the room still opens, with its default prize.
    engine::Log::Warning(std::string("[ChestRoomAdapter] no skin for the best reward: ") + error.what());
  }
  return std::nullopt;
}

// The pointer refers into the list and is good only until CollectReward or InitRewards next
// changes it; null means that no reward is left.
const ChestRoomAdapter::RewardInfo* ChestRoomAdapter::NextReward() const {
  return _rewardsLeft.empty() ? nullptr : &_rewardsLeft.front();
}

void ChestRoomAdapter::CollectReward() {
  if (_rewardsLeft.empty()) {
    engine::Log::Warning("[ChestRoomAdapter] a chest opened with no reward left: the room has more chests than rewards");
  } else {
    // The reward is moved out before the erase, which shifts the next one to the front for
    // NextReward.
    RewardInfo reward = std::move(_rewardsLeft.front());
    _rewardsLeft.erase(_rewardsLeft.begin());
    if (reward.SkinData) {
      const ProductData& product = *reward.SkinData;
      if (auto& store = GameSystems::StoreSystem) {
        // The store is switched to the skin's class before the unlock and is left there
        // afterwards.
        store->SetCurrentStoreClass(product.productClass);
        store->UnlockSkin(product.name, "ChestRoom", false, false);
        store->ActivateProductRequest(product.name, false);
        store->SetToAutoOpenStoreOnNewLevelLoad(product.productClass, std::nullopt);
      }
      vantry::Game::Gameplay::GameplayEvents::TriggerFeverWingPoolRefreshRequest();
      InvokeFx(FxEventTypes::UI_NewProductUnlocked);
      TraceChest("chest opened reward skin " + product.name);
    } else {
      int owned = 0;
      // The bank's return value is used as the new total, which goes to the currency display and
      // the trace.
      if (auto& bank = GameSystems::CurrencySystem) owned = bank->AddSoftCurrency(reward.Amount, false);
      vantry::Game::UI::UIEvents::TriggerCurrencyAmountUpdated(owned);
      InvokeFx(FxEventTypes::Reward_Claim);
      TraceChest("chest opened reward " + std::to_string(reward.Amount) + " coins owned " + std::to_string(owned));
    }
    // Saving after each chest keeps the reward even if the game ends before the room is closed.
    SaveProgress();
  }
  // The view hears of every opening, including one that found no reward left.
  if (ChestRoomView* view = chestRoomView.Get()) view->OnChestOpened();
  HapticImpactMedium();
}

void ChestRoomAdapter::SaveProgress() {
  // A failure here is caught and logged, so the key-value store below is still saved.
  try {
    vantry::Commons::Data::Persistence::Instance().Save();
  } catch (const std::exception& error) {
    engine::Log::Warning(std::string("[ChestRoomAdapter] the chest's reward was not saved: ") + error.what());
  }
  engine::KeyValueStore::Save();
}

void ChestRoomAdapter::ShowButtons() {
  if (engine::GameObject* button = rvButton.Get()) button->SetActive(true);
  if (engine::GameObject* button = noThanksButton.Get()) button->SetActive(false);
  // Ending an earlier timer means that repeated calls leave one pending, and the no-thanks button
  // appears three seconds after the latest call.
  _buttonTweens.Kill();
  _buttonTweens = engine::Tweens::DelayedCall(
      3.0f,
      [self = engine::Ref<ChestRoomAdapter>(this)] {
        if (ChestRoomAdapter* room = self.Get()) {
          if (engine::GameObject* button = room->noThanksButton.Get()) button->SetActive(true);
        }
      },
      true);
}

void ChestRoomAdapter::HideButtons() {
  // The timer has to go too, or it would show the no-thanks button after both were hidden.
  _buttonTweens.Kill();
  if (engine::GameObject* button = rvButton.Get()) button->SetActive(false);
  if (engine::GameObject* button = noThanksButton.Get()) button->SetActive(false);
}

void ChestRoomAdapter::OnRVClicked() {
  HapticImpactMedium();
  InvokeFx(FxEventTypes::UINextButton);
  // The video can finish after the room is gone, so the callback holds a Ref. The result is logged
  // once either way: by OnRvWatched while the room exists, otherwise right here.
  vantry::Game::UI::Rewards::ShowRewardedVideo(
      [self = engine::Ref<ChestRoomAdapter>(this)](bool success) {
        if (ChestRoomAdapter* room = self.Get()) {
          room->OnRvWatched(success);
        } else {
          vantry::Game::UI::Rewards::LogRewardedVideoFinished(rvTypeName, success);
        }
      },
      rvTypeName);
}

void ChestRoomAdapter::OnRvWatched(bool success) {
  // An unsuccessful video changes nothing in the room, so the buttons stay up and the player can
  // try again or leave.
  if (success) {
    HideButtons();
    if (ChestRoomView* view = chestRoomView.Get()) view->FillUpKeys();
    TraceChest("keys refilled by video");
  }
  vantry::Game::UI::Rewards::LogRewardedVideoFinished(rvTypeName, success);
}

void ChestRoomAdapter::OnNoThanksClicked() {
  HapticImpactMedium();
  InvokeFx(FxEventTypes::UINextButton);
  Hide();
}

}  // namespace OmbrelPackages::Tech::ChestRoom
