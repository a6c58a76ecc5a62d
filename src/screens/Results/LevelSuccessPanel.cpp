/*
 * Runs the success screen from a won level to the start of the next one. LevelResulted prepares
 * and opens the panel; the collect button, the multiplier bar or the owned-coins offer then starts
 * a payout. A payout leads through the coin and counter animations to
 * OnCoinCollectionFlowComplete, which after a delay opens the skin pop-up or leaves. Two flags
 * shared by these paths keep a level from being paid twice, and the two stored timer ids tell late
 * callbacks whether they still count.
 */
#include "screens/Results/LevelSuccessPanel.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/platform/Trace.h"
#include "engine/ui/Format.h"
#include "engine/ui/UiMethods.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Init/GameSystems.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/Levels/LevelSystem.h"
#include "framework/Shop/CurrencySystem.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "framework/Utility/Timer/TimerUtility.h"
#include "gameplay/Systems/ZoneSystem.h"
#include "screens/Rewards/RewardCalls.h"
#include "store/StoreSystem.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::LevelSuccessPanel, "vantry.Game.UI.LevelSuccessPanel");

namespace vantry::Game::UI {

namespace {

[[maybe_unused]] const bool kMethods = [] {
  engine::UiMethods::Register<LevelSuccessPanel>("CoinCollectButtonPressed", &LevelSuccessPanel::CoinCollectButtonPressed);
  engine::UiMethods::Register<LevelSuccessPanel>("NextButtonPressed", &LevelSuccessPanel::NextButtonPressed);
  return true;
}();

using Commons::Levels::LevelEvents;
using Commons::Utility::Timer::CountdownScope;
using Commons::Utility::Timer::TimerUtility;
using Gameplay::Fx::FxEventTypes;
using LevelResults::CallIfSet;
using LevelResults::CallOrContinue;
using ProjectInitializer::Init::GameSystems;

constexpr float kDelayBetweenCoinSpawns = 0.1f;
constexpr float kCoinMoveDuration = 0.4f;

// Uses no panel, so it can serve as the chest room's callback after the success panel has closed
// or gone.
void StartNextLevel() {
  if (GameSystems::LevelSystem) GameSystems::LevelSystem->StartNextLevel(true);
}

// The store's calls of the skin won on the bar go to the registry's store, unless set already.
void FillStoreSlots() {
  // Without a store the slots stay empty, and the code that calls them skips an empty slot.
  if (!GameSystems::StoreSystem) return;
  LevelResultSeams& seams = LevelResultSeams::Get();
  if (!seams.storeGetRandomLockedProductDataOfType) {
    seams.storeGetRandomLockedProductDataOfType = [](int productClass, bool remove, int subclass) -> std::optional<LockedSkin> {
      // The slot can outlive the moment it was filled, so the store is looked up again on each
      // call.
      if (!GameSystems::StoreSystem || !Commons::Store::StoreSystem::IsInitialized) return std::nullopt;
      const auto* product = GameSystems::StoreSystem->GetRandomLockedProductDataOfType(productClass, remove, subclass);
      if (product == nullptr) return std::nullopt;
      // A product whose icon is not drawn yet shows the pop-up's own picture.
      const bool drawn = !product->icon.empty() && engine::Assets::Exists(product->icon + ".png");
      return LockedSkin{product->name, product->productClass, drawn ? product->icon : std::string()};
    };
  }
  if (!seams.storeSetCurrentStoreClass) {
    seams.storeSetCurrentStoreClass = [](int productClass) {
      if (GameSystems::StoreSystem) GameSystems::StoreSystem->SetCurrentStoreClass(productClass);
    };
  }
  if (!seams.storeUnlockSkin) {
    seams.storeUnlockSkin = [](const std::string& id, const std::string& type, bool bypass, bool unclaimed) {
      if (GameSystems::StoreSystem) GameSystems::StoreSystem->UnlockSkin(id, type, bypass, unclaimed);
    };
  }
  if (!seams.storeActivateProductRequest) {
    seams.storeActivateProductRequest = [](const std::string& name, bool withAd) {
      if (GameSystems::StoreSystem) GameSystems::StoreSystem->ActivateProductRequest(name, withAd);
    };
  }
}

}  // namespace

template <auto Method, class... Args>
auto LevelSuccessPanel::WhileAlive() {
  // Wraps a method as a callback that holds a Ref instead of a bare this: if the panel is
  // destroyed before an animation ends, the call does nothing.
  return [self = engine::Ref<LevelSuccessPanel>(this)](Args... args) {
    if (LevelSuccessPanel* panel = self.Get()) (panel->*Method)(args...);
  };
}

void LevelSuccessPanel::Initialize(Panel* previous, ProjectInitializer::UI::IWindow* window) {
  Panel::Initialize(previous, window);
  // Slots that were set earlier are kept, so this can run again for a new panel.
  FillStoreSlots();
  LevelEvents::OnLevelResulted.Subscribe<&LevelSuccessPanel::LevelResulted>(this);
  if (GamifiedRvMultiplier* bar = gamifiedRvMultiplier.Get()) bar->OnRvWatched.Subscribe<&LevelSuccessPanel::OnGamifiedRVWatched>(this);
  if (MultiplyOwnedCurrencyRV* offer = multiplyOwnedCurrencyRv.Get()) {
    offer->OnRvWatched.Subscribe<&LevelSuccessPanel::OnMultiplyOwnedCurrencyRvWatched>(this);
  }
  LevelResultSeams::OnPartialSkinPopupClosed.Subscribe<&LevelSuccessPanel::OnPartialSkinPopupClosed>(this);
  subscribed = true;
  const LevelResultSeams& seams = LevelResultSeams::Get();
  CallIfSet(seams.worldRankSetup);
  if (CurrencyCollectAnimatorUI* animator = currencyCollectAnimator.Get()) animator->Initialize();
}

void LevelSuccessPanel::OnDestroyed() {
  // Mirrors Initialize; the flag prevents unsubscribing handlers that were not subscribed.
  if (subscribed) {
    LevelEvents::OnLevelResulted.Unsubscribe<&LevelSuccessPanel::LevelResulted>(this);
    if (GamifiedRvMultiplier* bar = gamifiedRvMultiplier.Get()) bar->OnRvWatched.Unsubscribe<&LevelSuccessPanel::OnGamifiedRVWatched>(this);
    if (MultiplyOwnedCurrencyRV* offer = multiplyOwnedCurrencyRv.Get()) {
      offer->OnRvWatched.Unsubscribe<&LevelSuccessPanel::OnMultiplyOwnedCurrencyRvWatched>(this);
    }
    LevelResultSeams::OnPartialSkinPopupClosed.Unsubscribe<&LevelSuccessPanel::OnPartialSkinPopupClosed>(this);
    subscribed = false;
  }
  Panel::OnDestroyed();
}

void LevelSuccessPanel::LevelResulted(int /*level*/, bool success) {
  if (!success) return;
  // Preparing comes first because Open asks whether the partial-unlock bar displays, and that
  // answer is set while preparing.
  PreparePanel();
  Open();
}

bool LevelSuccessPanel::PartialUnlockDisplays() const {
  const auto& willDisplay = LevelResultSeams::Get().partialUnlockPanelWillDisplayPartialSkin;
  return LevelResults::AbSwitch("skinPartialUnlockEnabled") && willDisplay && willDisplay();
}

void LevelSuccessPanel::PreparePanel() {
  isCoinCollectionHappening = false;
  // Both payout guards are cleared here, which makes the new level's coins collectable.
  coinsBanked = false;
  const LevelResultSeams& seams = LevelResultSeams::Get();
  // On a win the stored index already points at the next level, so the one just finished is one
  // lower: index 5 means level index 4 was finished.
  if (ZoneLevelsPanel* strip = zoneLevelsPanel.Get()) strip->PrepareForLevel(LevelResults::LevelIndex() - 1);
  if (CurrencyCollectedInLevelPanelUI* coins = currencyCollectedInLevelPanel.Get()) {
    coins->ResetPanel();
    coins->AnimateMultiplierSequence();
  }
  if (LevelResults::AbSwitch("skinPartialUnlockEnabled")) {
    CallIfSet(seams.partialUnlockPanelPreparePanel);
    // The bar and the world rank are alternatives; when the bar displays, the world rank is not
    // reset for showing.
    if (PartialUnlockDisplays()) return;
  }
  CallIfSet(seams.worldRankResetVisibility);
}

void LevelSuccessPanel::Open() {
  Panel::Open();
  if (engine::Trace::Enabled() && GameSystems::CurrencySystem) {
    Rewards::Trace("screen owned " + std::to_string(GameSystems::CurrencySystem->SoftCurrencyAmount()) + " level " +
                   std::to_string(Rewards::CoinsCollectedInLevelWithMultipliers()));
  }
  // With the switch on, the interstitial waits until the player leaves, after the coin flow or
  // after the skin pop-up closes.
  if (!LevelResults::AbSwitch("fsAfterNoThanks")) {
    LevelResults::ShowInterstitial(LevelResults::LevelIndex() + 1, "Level_Succeeded");
  }
  HandlePanelOpenedActions();
}

void LevelSuccessPanel::HandlePanelOpenedActions() {
  const LevelResultSeams& seams = LevelResultSeams::Get();
  if (PartialUnlockDisplays()) {
    const float delay = seams.partialUnlockPanelAnimationDefaultDelay ? seams.partialUnlockPanelAnimationDefaultDelay() : 1.0f;
    CallIfSet(seams.partialUnlockPanelAnimateAfterDelay, delay);
  } else {
    // The empty callback means nothing here waits for the rank animation to end.
    CallIfSet(seams.worldRankPlay, Rewards::CoinsCollectedInLevelWithMultipliers(), LevelResultSeams::Callback{});
  }
  bool isSpecialOffer = false;
  bool isUnlockableSkinAvailable = false;
  if (LevelResults::AbSwitch("meaningfulLevelEndRvEnabled")) {
    // At index 0 the subtraction would give -1, so it is held at 0.
    const int finished = std::max(LevelResults::LevelIndex() - 1, 0);
    MultiplyOwnedCurrencyRV* offer = multiplyOwnedCurrencyRv.Get();
    // The owned-coins offer takes precedence: the caption and multiplier bar are hidden and the
    // rest of the setup is skipped.
    if (offer != nullptr && offer->ShouldRvBeShown(finished)) {
      offer->Show();
      if (engine::GameObject* caption = specialOfferRVTxt.Get()) caption->SetActive(false);
      if (GamifiedRvMultiplier* bar = gamifiedRvMultiplier.Get()) bar->GetGameObject().SetActive(false);
      return;
    }
    if (offer != nullptr) offer->Hide();
    const int zoneLevelCount = GameSystems::ZoneSystem ? GameSystems::ZoneSystem->ZoneLevelCount() : 0;
    // The last level of a zone is special. With five levels in a zone, finished index 4 gives 5 %
    // 5 = 0 and qualifies, while index 3 gives 4 and does not. The first test also avoids a
    // division by zero.
    isSpecialOffer = zoneLevelCount > 0 && (finished + 1) % zoneLevelCount == 0;
    std::optional<LockedSkin> skin;
    if (isSpecialOffer) skin = GetRandomLockedSkin();
    isUnlockableSkinAvailable = skin.has_value();
    // Setup is called with an empty optional too, so the pop-up is told when this level offers no
    // skin.
    if (PopupPanelSkinUnlocked* popup = popupPanelSkinUnlocked.Get()) popup->Setup(std::move(skin));
    if (engine::GameObject* caption = specialOfferRVTxt.Get()) caption->SetActive(isSpecialOffer);
  }
  if (GamifiedRvMultiplier* bar = gamifiedRvMultiplier.Get()) {
    // With the meaningfulLevelEndRvEnabled switch off both values are still false, and the bar
    // runs as an ordinary multiplier.
    bar->Setup(isSpecialOffer, isUnlockableSkinAvailable);
    bar->Show();
  }
}

std::optional<LockedSkin> LevelSuccessPanel::GetRandomLockedSkin() const {
  const auto& pick = LevelResultSeams::Get().storeGetRandomLockedProductDataOfType;
  if (!pick) return std::nullopt;
  // Class 0 is tried first and class 1 is the fallback; false asks the store to leave the pick in
  // its lists.
  if (std::optional<LockedSkin> rider = pick(0, false, 0)) return rider;
  return pick(1, false, 0);
}

void LevelSuccessPanel::DrainCoins(LevelResultSeams::Callback onCoinsLanded) {
  if (CurrencyCollectAnimatorUI* animator = currencyCollectAnimator.Get()) {
    animator->AnimateCurrencyImages(std::move(onCoinsLanded), coinCollectionDrainDuration, kDelayBetweenCoinSpawns, kCoinMoveDuration);
  } else {
    // Without an animator the coins count as landed at once, so the flow does not stall. The
    // callback must not be empty, since calling an empty std::function throws.
    onCoinsLanded();
  }
}

void LevelSuccessPanel::DrainCounter() {
  // The end of the counter, not of the flying coins, completes the flow for the collect button and
  // the multiplier bar.
  auto done = WhileAlive<&LevelSuccessPanel::OnCoinCollectionFlowComplete>();
  if (CurrencyCollectedInLevelPanelUI* coins = currencyCollectedInLevelPanel.Get()) {
    coins->UpdateCoinsCollectedInLevelText(0, coinCollectionDrainDuration, std::move(done));
  } else {
    done();
  }
}

void LevelSuccessPanel::BankLevelCoins(int multiplier) {
  if (engine::Trace::Enabled()) {
    // Widened before multiplying: 500,000,000 coins times 5 is 2,500,000,000, more than a 32-bit
    // int holds.
    const long long amount = static_cast<long long>(multiplier) * Rewards::CoinsCollectedInLevelWithMultipliers();
    Rewards::Trace("bank " + std::to_string(amount) + " x" + std::to_string(multiplier));
  }
  // Passes on the multiplier, not an amount; the panel itself adds nothing to the currency here.
  UIEvents::TriggerCollectCoinButtonPressed(multiplier);
}

void LevelSuccessPanel::CoinCollectButtonPressed() {
  // The first flag ends with the animations, the second lasts until the next PreparePanel, so a
  // press while the skin pop-up is open pays nothing more.
  if (isCoinCollectionHappening || coinsBanked) return;
  isCoinCollectionHappening = true;
  coinsBanked = true;
  // The bar stays on screen during the drain; its video must not pay on top of this collect.
  if (GamifiedRvMultiplier* bar = gamifiedRvMultiplier.Get()) bar->Stop();
  BankLevelCoins(1);
  LevelResults::InvokeFx(FxEventTypes::UINextButton);
  LevelResults::HapticImpactMedium();
  DrainCoins(WhileAlive<&LevelSuccessPanel::OnCoinUIAnimationEnded>());
  DrainCounter();
}

void LevelSuccessPanel::OnGamifiedRVWatched(bool completed, int multiplier, GamifiedRvRewardType rewardType) {
  if (!completed) return;
  // A result after a collect, or one that arrives when the screen has gone, pays nothing.
  if (isCoinCollectionHappening || coinsBanked || !isOpen) return;
  if (rewardType == GamifiedRvRewardType::FreeSkin) {
    PopupPanelSkinUnlocked* popup = popupPanelSkinUnlocked.Get();
    // A successful unlock opens the pop-up and leaves the coins unbanked, so they can still be
    // collected. If the unlock fails, the code goes on to pay the coins with the multiplier
    // instead.
    if (popup != nullptr && popup->TryUnlockSelectedSkin()) {
      popup->Open(0.0f);
      return;
    }
  } else if (rewardType != GamifiedRvRewardType::Multiplier) {
    return;
  }
  isCoinCollectionHappening = true;
  // Set before the animation starts, so a collect press during the sequence is refused.
  coinsBanked = true;
  auto done = [self = engine::Ref<LevelSuccessPanel>(this), multiplier] {
    if (LevelSuccessPanel* panel = self.Get()) panel->OnRvCoinMultiplicationComplete(multiplier);
  };
  if (CurrencyCollectedInLevelPanelUI* coins = currencyCollectedInLevelPanel.Get()) {
    coins->AnimateRvWatchedSequence(multiplier, std::move(done));
  } else {
    done();
  }
}

void LevelSuccessPanel::OnRvCoinMultiplicationComplete(int multiplier) {
  auto expired = [self = engine::Ref<LevelSuccessPanel>(this), multiplier](const std::string& id) {
    LevelSuccessPanel* panel = self.Get();
    // Close clears the stored id, so a timer that expires afterwards stops here.
    if (panel == nullptr || id != panel->gamifiedRvMultiplicationToCollectionDelayId) return;
    panel->DrainCounter();
    panel->DrainCoins(panel->WhileAlive<&LevelSuccessPanel::OnCoinUIAnimationEnded>());
    BankLevelCoins(multiplier);
  };
  gamifiedRvMultiplicationToCollectionDelayId =
      TimerUtility::RequiredInstance().RegisterTimer(gamifiedRvMultiplicationToCollectionDelay, CountdownScope::Game, std::move(expired));
}

void LevelSuccessPanel::OnMultiplyOwnedCurrencyRvWatched(bool completed, float multiplier) {
  if (!completed) return;
  if (isCoinCollectionHappening || coinsBanked || !isOpen) return;
  isCoinCollectionHappening = true;
  coinsBanked = true;
  if (GameSystems::CurrencySystem) {
    // The bonus is on the coins owned before this level's are banked; the bank saturates.
    const int bonus = MultiplyOwnedCurrencyRV::OwnedCurrencyBonus(multiplier, GameSystems::CurrencySystem->SoftCurrencyAmount());
    Rewards::Trace("bank " + std::to_string(bonus) + " owned coins x" + engine::Format::Float(multiplier));
    GameSystems::CurrencySystem->AddSoftCurrency(bonus, false);
  }
  // No counter drain runs on this path, so the landing of the coins completes the flow.
  DrainCoins(WhileAlive<&LevelSuccessPanel::OnCoinCollectionFlowComplete>());
  // The level's own coins are paid once; the video's multiplier went into the bonus on owned
  // coins.
  BankLevelCoins(1);
}

void LevelSuccessPanel::OnCoinCollectionFlowComplete() {
  Gameplay::GameplayEvents::TriggerOnLevelEndConfettiStopRequest();
  LevelResults::InvokeFx(FxEventTypes::LevelDestroying);
  auto expired = [self = engine::Ref<LevelSuccessPanel>(this)](const std::string& id) {
    LevelSuccessPanel* panel = self.Get();
    if (panel == nullptr || id != panel->coinCollectionFlowEndDelayId) return;
    panel->isCoinCollectionHappening = false;
    const LevelResultSeams& seams = LevelResultSeams::Get();
    if (LevelResults::AbSwitch("skinPartialUnlockEnabled") && seams.storePartialProductStatePerc) {
      // A full bar hands over to the skin pop-up and leaves this panel open;
      // OnPartialSkinPopupClosed later does the closing and leaving. At 0.99 the panel leaves
      // straight away.
      if (const std::optional<float> perc = seams.storePartialProductStatePerc(); perc && *perc >= 1.0f) {
        CallIfSet(seams.partialUnlockPopUpSetup);
        CallIfSet(seams.partialUnlockPopUpOpen, 0.0f);
        return;
      }
    }
    if (LevelResults::AbSwitch("fsAfterNoThanks")) {
      LevelResults::ShowInterstitial(LevelResults::LevelIndex() + 1, "Level_Succeeded");
    }
    // Closing comes before leaving, because without a chest room the next level starts inside the
    // second call.
    panel->Close();
    panel->LeaveToNextLevel();
  };
  coinCollectionFlowEndDelayId =
      TimerUtility::RequiredInstance().RegisterTimer(coinCollectionFlowEndDelay, CountdownScope::Game, std::move(expired));
}

void LevelSuccessPanel::OnPartialSkinPopupClosed(bool /*isSkinClaimed*/) {
  if (LevelResults::AbSwitch("fsAfterNoThanks")) {
    LevelResults::ShowInterstitial(LevelResults::LevelIndex() + 1, "Level_Succeeded");
  }
  // Requested for claimed and refused skins alike, and before leaving, since it concerns the load
  // of the next level.
  CallIfSet(LevelResultSeams::Get().storeSetToAutoOpenStoreOnNewLevelLoad);
  Close();
  LeaveToNextLevel();
}

void LevelSuccessPanel::LeaveToNextLevel() {
  if (LevelResults::AbSwitch("chestroomEnabled")) {
    // StartNextLevel runs when the room closes, or at once if the chest room slot is empty.
    LevelResults::TryOpenChestRoom(&StartNextLevel);
  } else {
    StartNextLevel();
  }
}

void LevelSuccessPanel::Close() {
  Panel::Close();
  const LevelResultSeams& seams = LevelResultSeams::Get();
  if (CurrencyCollectAnimatorUI* animator = currencyCollectAnimator.Get()) animator->ResetAnimator();
  if (!PartialUnlockDisplays()) CallIfSet(seams.worldRankResetVisibility);
  // Clearing the ids does not cancel the timers; it makes pending callbacks fail their id check,
  // so a closed panel neither banks coins nor leaves again.
  gamifiedRvMultiplicationToCollectionDelayId.clear();
  coinCollectionFlowEndDelayId.clear();
}

// Goes straight to the next level, without a payout, the skin pop-up or the chest room.
void LevelSuccessPanel::NextButtonPressed() {
  StartNextLevel();
  LevelResults::InvokeFx(FxEventTypes::UINextButton);
  Close();
}

}  // namespace vantry::Game::UI
