#include "screens/Results/LevelSuccessPanel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/UiMethods.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Init/GameSystems.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/Levels/LevelSystem.h"
#include "framework/Shop/CurrencySystem.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "framework/Utility/Timer/TimerUtility.h"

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

void StartNextLevel() {
  if (GameSystems::LevelSystem) GameSystems::LevelSystem->StartNextLevel(true);
}

}  // namespace

template <auto Method, class... Args>
auto LevelSuccessPanel::WhileAlive() {
  return [self = engine::Ref<LevelSuccessPanel>(this)](Args... args) {
    if (LevelSuccessPanel* panel = self.Get()) (panel->*Method)(args...);
  };
}

void LevelSuccessPanel::Initialize(Panel* previous, ProjectInitializer::UI::IWindow* window) {
  Panel::Initialize(previous, window);
  LevelEvents::OnLevelResulted.Subscribe<&LevelSuccessPanel::LevelResulted>(this);
  LevelResultSeams::OnGamifiedRvWatched.Subscribe<&LevelSuccessPanel::OnGamifiedRVWatched>(this);
  LevelResultSeams::OnMultiplyOwnedCurrencyRvWatched.Subscribe<&LevelSuccessPanel::OnMultiplyOwnedCurrencyRvWatched>(this);
  LevelResultSeams::OnPartialSkinPopupClosed.Subscribe<&LevelSuccessPanel::OnPartialSkinPopupClosed>(this);
  subscribed = true;
  const LevelResultSeams& seams = LevelResultSeams::Get();
  CallIfSet(seams.worldRankSetup);
  CallIfSet(seams.collectAnimatorInitialize);
}

void LevelSuccessPanel::OnDestroyed() {
  if (subscribed) {
    LevelEvents::OnLevelResulted.Unsubscribe<&LevelSuccessPanel::LevelResulted>(this);
    LevelResultSeams::OnGamifiedRvWatched.Unsubscribe<&LevelSuccessPanel::OnGamifiedRVWatched>(this);
    LevelResultSeams::OnMultiplyOwnedCurrencyRvWatched.Unsubscribe<&LevelSuccessPanel::OnMultiplyOwnedCurrencyRvWatched>(this);
    LevelResultSeams::OnPartialSkinPopupClosed.Unsubscribe<&LevelSuccessPanel::OnPartialSkinPopupClosed>(this);
    subscribed = false;
  }
  Panel::OnDestroyed();
}

void LevelSuccessPanel::LevelResulted(int /*level*/, bool success) {
  if (!success) return;
  PreparePanel();
  Open();
}

bool LevelSuccessPanel::PartialUnlockDisplays() const {
  const auto& willDisplay = LevelResultSeams::Get().partialUnlockPanelWillDisplayPartialSkin;
  return LevelResults::AbSwitch("skinPartialUnlockEnabled") && willDisplay && willDisplay();
}

void LevelSuccessPanel::PreparePanel() {
  isCoinCollectionHappening = false;
  coinsBanked = false;
  const LevelResultSeams& seams = LevelResultSeams::Get();
  CallIfSet(seams.zoneLevelsPanelPrepareForLevel, LevelResults::LevelIndex() - 1);
  CallIfSet(seams.coinsPanelResetPanel);
  CallIfSet(seams.coinsPanelAnimateMultiplierSequence);
  if (LevelResults::AbSwitch("skinPartialUnlockEnabled")) {
    CallIfSet(seams.partialUnlockPanelPreparePanel);
    if (PartialUnlockDisplays()) return;
  }
  CallIfSet(seams.worldRankResetVisibility);
}

void LevelSuccessPanel::Open() {
  Panel::Open();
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
    const int score = seams.coinsCollectedInLevelWithMultipliers ? seams.coinsCollectedInLevelWithMultipliers() : 0;
    CallIfSet(seams.worldRankPlay, score, LevelResultSeams::Callback{});
  }
  bool isSpecialOffer = false;
  bool isUnlockableSkinAvailable = false;
  if (LevelResults::AbSwitch("meaningfulLevelEndRvEnabled")) {
    const int finished = std::max(LevelResults::LevelIndex() - 1, 0);
    if (seams.multiplyOwnedCurrencyRvShouldBeShown && seams.multiplyOwnedCurrencyRvShouldBeShown(finished)) {
      CallIfSet(seams.multiplyOwnedCurrencyRvShow);
      if (engine::GameObject* caption = specialOfferRVTxt.Get()) caption->SetActive(false);
      CallIfSet(seams.gamifiedRvMultiplierSetActive, false);
      return;
    }
    CallIfSet(seams.multiplyOwnedCurrencyRvHide);
    const int zoneLevelCount = seams.zoneLevelCount ? seams.zoneLevelCount() : 0;
    isSpecialOffer = zoneLevelCount > 0 && (finished + 1) % zoneLevelCount == 0;
    std::optional<LockedSkin> skin;
    if (isSpecialOffer) skin = GetRandomLockedSkin();
    isUnlockableSkinAvailable = skin.has_value();
    if (PopupPanelSkinUnlocked* popup = popupPanelSkinUnlocked.Get()) popup->Setup(std::move(skin));
    if (engine::GameObject* caption = specialOfferRVTxt.Get()) caption->SetActive(isSpecialOffer);
  }
  // The owned-coins offer of an earlier screen switched the bar off; this screen uses it again.
  CallIfSet(seams.gamifiedRvMultiplierSetActive, true);
  CallIfSet(seams.gamifiedRvMultiplierSetup, isSpecialOffer, isUnlockableSkinAvailable);
  CallIfSet(seams.gamifiedRvMultiplierShow);
}

std::optional<LockedSkin> LevelSuccessPanel::GetRandomLockedSkin() const {
  const auto& pick = LevelResultSeams::Get().storeGetRandomLockedProductDataOfType;
  if (!pick) return std::nullopt;
  if (std::optional<LockedSkin> rider = pick(0, false, 0)) return rider;
  return pick(1, false, 0);
}

void LevelSuccessPanel::DrainCoins(LevelResultSeams::Callback onCoinsLanded) {
  const auto& animate = LevelResultSeams::Get().collectAnimatorAnimateCurrencyImages;
  if (animate) {
    animate(std::move(onCoinsLanded), coinCollectionDrainDuration, kDelayBetweenCoinSpawns, kCoinMoveDuration);
  } else {
    onCoinsLanded();
  }
}

void LevelSuccessPanel::CoinCollectButtonPressed() {
  if (isCoinCollectionHappening || coinsBanked) return;
  isCoinCollectionHappening = true;
  coinsBanked = true;
  const LevelResultSeams& seams = LevelResultSeams::Get();
  // The bar stays on screen during the drain; its video must not pay on top of this collect.
  CallIfSet(seams.gamifiedRvMultiplierStop);
  UIEvents::TriggerCollectCoinButtonPressed(1);
  LevelResults::InvokeFx(FxEventTypes::UINextButton);
  LevelResults::HapticImpactMedium();
  DrainCoins(WhileAlive<&LevelSuccessPanel::OnCoinUIAnimationEnded>());
  CallOrContinue(seams.coinsPanelUpdateCoinsCollectedInLevelText, WhileAlive<&LevelSuccessPanel::OnCoinCollectionFlowComplete>(), 0,
                 coinCollectionDrainDuration);
}

void LevelSuccessPanel::OnGamifiedRVWatched(bool completed, int multiplier, GamifiedRvRewardType rewardType) {
  if (!completed) return;
  // A result after a collect, or one that arrives when the screen has gone, pays nothing.
  if (isCoinCollectionHappening || coinsBanked || !isOpen) return;
  if (rewardType == GamifiedRvRewardType::FreeSkin) {
    PopupPanelSkinUnlocked* popup = popupPanelSkinUnlocked.Get();
    if (popup != nullptr && popup->TryUnlockSelectedSkin()) {
      popup->Open(0.0f);
      return;
    }
  } else if (rewardType != GamifiedRvRewardType::Multiplier) {
    return;
  }
  isCoinCollectionHappening = true;
  coinsBanked = true;
  auto done = [self = engine::Ref<LevelSuccessPanel>(this), multiplier] {
    if (LevelSuccessPanel* panel = self.Get()) panel->OnRvCoinMultiplicationComplete(multiplier);
  };
  CallOrContinue(LevelResultSeams::Get().coinsPanelAnimateRvWatchedSequence, std::move(done), multiplier);
}

void LevelSuccessPanel::OnRvCoinMultiplicationComplete(int multiplier) {
  auto expired = [self = engine::Ref<LevelSuccessPanel>(this), multiplier](const std::string& id) {
    LevelSuccessPanel* panel = self.Get();
    if (panel == nullptr || id != panel->gamifiedRvMultiplicationToCollectionDelayId) return;
    const LevelResultSeams& seams = LevelResultSeams::Get();
    CallOrContinue(seams.coinsPanelUpdateCoinsCollectedInLevelText,
                   panel->WhileAlive<&LevelSuccessPanel::OnCoinCollectionFlowComplete>(), 0, panel->coinCollectionDrainDuration);
    panel->DrainCoins(panel->WhileAlive<&LevelSuccessPanel::OnCoinUIAnimationEnded>());
    UIEvents::TriggerCollectCoinButtonPressed(multiplier);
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
    // The coins owned before this level's are banked, in single precision, half to even.
    const float product = (multiplier - 1.0f) * static_cast<float>(GameSystems::CurrencySystem->SoftCurrencyAmount());
    const float limit = static_cast<float>(std::numeric_limits<int>::max());
    const int bonus = static_cast<int>(std::nearbyint(std::clamp(product, -limit, limit)));
    GameSystems::CurrencySystem->AddSoftCurrency(bonus, false);
  }
  DrainCoins(WhileAlive<&LevelSuccessPanel::OnCoinCollectionFlowComplete>());
  UIEvents::TriggerCollectCoinButtonPressed(1);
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
      if (const std::optional<float> perc = seams.storePartialProductStatePerc(); perc && *perc >= 1.0f) {
        CallIfSet(seams.partialUnlockPopUpSetup);
        CallIfSet(seams.partialUnlockPopUpOpen, 0.0f);
        return;
      }
    }
    if (LevelResults::AbSwitch("fsAfterNoThanks")) {
      LevelResults::ShowInterstitial(LevelResults::LevelIndex() + 1, "Level_Succeeded");
    }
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
  CallIfSet(LevelResultSeams::Get().storeSetToAutoOpenStoreOnNewLevelLoad);
  Close();
  LeaveToNextLevel();
}

void LevelSuccessPanel::LeaveToNextLevel() {
  if (LevelResults::AbSwitch("chestroomEnabled")) {
    LevelResults::TryOpenChestRoom(&StartNextLevel);
  } else {
    StartNextLevel();
  }
}

void LevelSuccessPanel::Close() {
  Panel::Close();
  const LevelResultSeams& seams = LevelResultSeams::Get();
  CallIfSet(seams.collectAnimatorResetAnimator);
  if (!PartialUnlockDisplays()) CallIfSet(seams.worldRankResetVisibility);
  gamifiedRvMultiplicationToCollectionDelayId.clear();
  coinCollectionFlowEndDelayId.clear();
}

void LevelSuccessPanel::NextButtonPressed() {
  StartNextLevel();
  LevelResults::InvokeFx(FxEventTypes::UINextButton);
  Close();
}

}  // namespace vantry::Game::UI
